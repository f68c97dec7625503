/*
 * Checks how SaveGameData keeps a profile's progress in the preference store: the exact key names
 * and byte layouts, and what comes back on loading. Most tests fill the record in memory through
 * save(), store it, read the raw rows back, then restart or clear the record and load it again.
 * The raw checks matter because a round trip alone would still pass if saving and loading changed
 * their format together, which would orphan existing saved games. Others plant damaged rows or a
 * garbage store file and expect defaults or the part that is still whole.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "CoreProfiles.h"
#include "core/SaveGameData.h"

namespace {

// Starts from the selected profile "Amira" and adds readers that go straight to the store, past
// SaveGameData, so a test sees the rows as they are written.
class SaveGameDataTest : public CoreSavedGame {
protected:

    // The buffer starts as 0xAA, a value no expected block contains, so a byte the store did not
    // fill cannot pass for a stored 0 or 1.
    std::vector<uint8_t> Block(const str& key, int size)
    {
        std::vector<uint8_t> bytes(static_cast<size_t>(size), 0xAA);
        prefs().GetBinary(key, bytes.data(), size, users->GetCurrentUser());
        return bytes;
    }
    int Int(const str& key, int def = -99) { return prefs().GetInt(key, def, users->GetCurrentUser()); }
    str Str(const str& key) { return prefs().GetStr(key, "<none>", users->GetCurrentUser()); }
};

// Serves both as the input of a save and as the expected result of a load. Each count must equal
// the length of its list, and the lengths and patterns vary so that mixed-up keys show.
void FillScene(ScreenStateRecord& r)
{
    r.screenHiddenObj = {};
    r.screenHiddenObjCount = 0;
    r.interactiveObj = {true, false, true};
    r.interactiveObjCount = 3;
    r.imageObj = {false, true};
    r.imageObjCount = 2;
    r.buttonObj = {true};
    r.buttonObjCount = 1;
    r.hogObj = {7, -1};
    r.hogObjCount = 2;
    r.hogCompObjActiv = {false, false, true, true};
    r.hogCompObjActivCount = 4;
    r.hogSubCompTargReach = {true, false};
    r.hogSubCompTargReachCount = 2;
    r.currentScreenName = "TombEntranceScene";
    r.currentScreenNum = 2;
}

}  // namespace

TEST_F(SaveGameDataTest, SceneStateIsStoredAsTheByteLayout)
{
    FillScene(save().ScreenObjectStatus());
    save().SaveScreenState("Tomb");

    EXPECT_EQ(3, Int("Tomb_interactiveObjAvailSize"));
    EXPECT_EQ((std::vector<uint8_t>{1, 0, 1}), Block("Tomb_interactiveObjStatus", 3));
    EXPECT_EQ(2, Int("Tomb_hogObjAvailSize"));
    // Each entry takes four bytes, lowest first: 7 becomes 07 00 00 00 and -1 becomes four FF
    // bytes. Flags take one byte each, so three flags make a block of 3.
    EXPECT_EQ((std::vector<uint8_t>{7, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF}), Block("Tomb_hogObjStatus", 8));
    // The size key says "imagesObj" while the block key says "imageObj", and the
    // hogSubCompTargReach size key keeps "Status". These spellings are part of the stored format,
    // so evening them out would lose the rows of earlier saves.
    EXPECT_EQ(2, Int("Tomb_imagesObjAvailSize"));
    EXPECT_EQ((std::vector<uint8_t>{0, 1}), Block("Tomb_imageObjStatus", 2));
    EXPECT_EQ(1, Int("Tomb_buttonObjAvailSize"));
    EXPECT_EQ(4, Int("Tomb_hogCompObjActivAvailSize"));
    EXPECT_EQ((std::vector<uint8_t>{0, 0, 1, 1}), Block("Tomb_hogCompObjActivStatus", 4));
    EXPECT_EQ(2, Int("Tomb_hogSubCompTargReachStatusSize"));
    EXPECT_EQ(0, Int("Tomb_screenHiddenObjSize"));
    // The current screen's name and number carry no scene prefix: there is one pair per profile,
    // not one per scene.
    EXPECT_EQ(str("TombEntranceScene"), Str("currentScreenName"));
    EXPECT_EQ(2, Int("currentScreenNum"));

    // Loading after a restart gives the same record back.
    Restart();
    // Restart only reopens the store; the record lives in SaveGameData. Without this clearing, the
    // values compared below could be leftovers in memory.
    save().ClearScreenState();
    save().LoadScreenState("Tomb");
    const ScreenStateRecord& r = save().ScreenObjectStatus();
    ScreenStateRecord want;
    FillScene(want);
    EXPECT_EQ(want.interactiveObj, r.interactiveObj);
    EXPECT_EQ(want.imageObj, r.imageObj);
    EXPECT_EQ(want.buttonObj, r.buttonObj);
    EXPECT_EQ(want.hogObj, r.hogObj);
    EXPECT_EQ(want.hogCompObjActiv, r.hogCompObjActiv);
    EXPECT_EQ(want.hogSubCompTargReach, r.hogSubCompTargReach);
    EXPECT_TRUE(r.screenHiddenObj.empty());
    EXPECT_EQ(3, r.interactiveObjCount);
    EXPECT_EQ(2, r.hogObjCount);
    EXPECT_EQ(str("TombEntranceScene"), r.currentScreenName);
    EXPECT_EQ(2, r.currentScreenNum);

    // Another scene name keeps its own keys.
    save().LoadScreenState("Oasis");
    // Loading a scene that was never saved must empty the record, not leave Tomb's flags in it.
    EXPECT_TRUE(save().ScreenObjectStatus().interactiveObj.empty());
    EXPECT_EQ(0, save().ScreenObjectStatus().interactiveObjCount);
}

// The size key decides what a load returns. Saving an empty list writes size 0 and leaves the
// earlier bytes in place, so a loader that trusted the block would bring back the two old image
// flags.
TEST_F(SaveGameDataTest, AnEmptyArrayKeepsTheOldBlockAndReadsNothing)
{
    ScreenStateRecord& r = save().ScreenObjectStatus();
    FillScene(r);
    save().SaveScreenState("Tomb");
    r.imageObj.clear();
    r.imageObjCount = 0;
    save().SaveScreenState("Tomb");
    EXPECT_EQ(0, Int("Tomb_imagesObjAvailSize"));
    EXPECT_EQ((std::vector<uint8_t>{0, 1}), Block("Tomb_imageObjStatus", 2));
    save().LoadScreenState("Tomb");
    EXPECT_TRUE(save().ScreenObjectStatus().imageObj.empty());
}

TEST_F(SaveGameDataTest, DamagedCountsAndBlocksReadSafely)
{
    const int user = users->GetCurrentUser();
    // A block shorter than its count: only what it holds is read.
    prefs().SetInt("Tomb_interactiveObjAvailSize", 5, user);
    // The count says 5 but the block holds 2 bytes, so the load gives two flags and corrects the
    // count to 2.
    const uint8_t two[2] = {1, 1};
    prefs().SetBinary("Tomb_interactiveObjStatus", two, 2, user);
    // Counts nobody could have written, without a block.
    prefs().SetInt("Tomb_hogObjAvailSize", -4, user);
    prefs().SetInt("Tomb_imagesObjAvailSize", 2000000000, user);
    // A status key holding a text instead of a block.
    prefs().SetInt("Tomb_buttonObjAvailSize", 2, user);
    prefs().SetStr("Tomb_buttonObjStatus", "garbage", user);

    save().LoadScreenState("Tomb");
    const ScreenStateRecord& r = save().ScreenObjectStatus();
    EXPECT_EQ((std::vector<bool>{true, true}), r.interactiveObj);
    EXPECT_EQ(2, r.interactiveObjCount);
    EXPECT_TRUE(r.hogObj.empty());
    EXPECT_EQ(0, r.hogObjCount);
    EXPECT_TRUE(r.imageObj.empty());
    EXPECT_TRUE(r.buttonObj.empty());

    // No item rows exist here, so the negative size ends up as 0 items.
    prefs().SetInt("inventory_inventorySize", -3, user);
    save().LoadInventory();
    EXPECT_EQ(0, save().Inventory().count);
    EXPECT_TRUE(save().Inventory().itemPath.empty());
}

TEST_F(SaveGameDataTest, FreshProfileReadsTheDefaults)
{
    EXPECT_TRUE(save().IsNewUser());
    EXPECT_FALSE(save().IsGameCompleted());
    EXPECT_EQ(75, save().GetHintFrameNum());
    EXPECT_EQ(0, save().GetScore(users->GetCurrentUser()));
    EXPECT_EQ(0, save().GetScarabCount(users->GetCurrentUser()));
    save().LoadInventory();
    EXPECT_EQ(0, save().Inventory().count);
    std::vector<bool> flags;
    save().LoadAllModulesCompleted(flags);
    EXPECT_TRUE(flags.empty());
    // All three start as true, so the false values below prove that the loads write their outputs
    // even when the keys are missing.
    bool scroll = true, over = true, tiles = true;
    save().LoadScrollGameOver(&scroll, &over, "WallLampPuzzle");
    save().LoadTilesPlaced(&tiles, "PatternMatching");
    EXPECT_FALSE(scroll);
    EXPECT_FALSE(over);
    EXPECT_FALSE(tiles);
}

TEST_F(SaveGameDataTest, ProgressNumbersAndFlagsRoundTrip)
{
    const int me = users->GetCurrentUser();
    save().SetNotNewUser();
    save().SetGameCompleted(1);
    save().SaveScore(340);
    save().SaveScarabCount(12);
    save().SetHintFrameNum(30);
    std::vector<bool> done = {true, false, false, true, true};
    save().SaveAllModulesCompleted(done);
    bool t = true, f = false;
    save().SaveScrollGameOver(&t, &f, "WallLamp");
    save().SaveTilesPlaced(&t, "Pattern");
    save().SetCurrentScreenName("DesertHillScene");
    save().SetCurrentScreenNum(3);
    // The number reaches the record only through a load.
    EXPECT_EQ(str("DesertHillScene"), save().CurrentScreenName());
    EXPECT_NE(3, save().CurrentScreenNum());

    Restart();
    // The selection must survive the restart too, since the reads below go to the current profile
    // or to index me.
    ASSERT_EQ(me, users->GetCurrentUser());
    EXPECT_FALSE(save().IsNewUser());
    EXPECT_TRUE(save().IsGameCompleted());
    EXPECT_EQ(340, save().GetScore(me));
    EXPECT_EQ(12, save().GetScarabCount(me));
    EXPECT_EQ(30, save().GetHintFrameNum());
    std::vector<bool> flags;
    save().LoadAllModulesCompleted(flags);
    EXPECT_EQ(done, flags);
    // Each variable starts as the opposite of what was saved, so a load that left one untouched
    // would fail.
    bool scroll = false, over = true, tiles = false;
    save().LoadScrollGameOver(&scroll, &over, "WallLamp");
    save().LoadTilesPlaced(&tiles, "Pattern");
    EXPECT_TRUE(scroll);
    EXPECT_FALSE(over);
    EXPECT_TRUE(tiles);
    save().LoadCurrentScreen();
    EXPECT_EQ(str("DesertHillScene"), save().CurrentScreenName());
    EXPECT_EQ(3, save().CurrentScreenNum());

    // Another profile has its own saved game.
    users->CreateNewUser("Bek", false);
    // Creating Bek also selects him, so IsNewUser now answers for his empty saved game and no
    // longer for Amira's.
    EXPECT_TRUE(save().IsNewUser());
    EXPECT_EQ(0, save().GetScore(users->GetCurrentUser()));
}

TEST_F(SaveGameDataTest, InventoryKeysAndRoundTrip)
{
    InventoryRecord& inv = save().Inventory();
    // One row per item, with columns in the order of lists below; the two must change together.
    // The empty texts and the apostrophes check that values reach the store and return unaltered.
    const char* items[3][6] = {
        {"Items/key", "key", "tools", "Inv/key", "cat1", ""},
        {"Items/scroll", "Scroll1", "scrolls", "Inv/scroll", "", "The sun rises"},
        {"Items/o'neil", "o'neil", "", "", "", "quote's"},
    };
    std::vector<str>* lists[6] = {&inv.itemPath,         &inv.itemName,         &inv.hogObjCategory,
                                  &inv.inventoryImgPath, &inv.inventoryCatType, &inv.scrollName};
    for (auto& item : items)
        for (int l = 0; l < 6; ++l) lists[l]->push_back(item[l]);
    inv.count = 3;
    save().SaveInventory();

    EXPECT_EQ(3, Int("inventory_inventorySize"));
    EXPECT_EQ(str("Items/key"), Str("inventory_itemPathList0"));
    EXPECT_EQ(str("Items/o'neil"), Str("inventory_itemPathList2"));
    EXPECT_EQ(str("Scroll1"), Str("inventory_itemNameList1"));
    EXPECT_EQ(str("scrolls"), Str("inventory_hogObjCategoryList1"));
    EXPECT_EQ(str("Inv/scroll"), Str("inventory_inventoryImgPathList1"));
    EXPECT_EQ(str("cat1"), Str("inventory_inventoryCatTypeList0"));
    EXPECT_EQ(str("The sun rises"), Str("inventory_scrollNamesList1"));

    Restart();
    save().ClearInventory();
    save().LoadInventory();
    // Stops the test on a wrong count, because the loop below indexes every list up to 3.
    ASSERT_EQ(3, save().Inventory().count);
    InventoryRecord& back = save().Inventory();
    std::vector<str>* got[6] = {&back.itemPath,         &back.itemName,         &back.hogObjCategory,
                                &back.inventoryImgPath, &back.inventoryCatType, &back.scrollName};
    for (int i = 0; i < 3; ++i)
        for (int l = 0; l < 6; ++l) EXPECT_EQ(str(items[i][l]), (*got[l])[i]) << i << "/" << l;
}

TEST_F(SaveGameDataTest, ASaveInsideATransactionReachesTheFileInOneCommit)
{
    const int user = users->GetCurrentUser();
    save().SaveInventory();  // an empty bar, on disk
    InventoryRecord& inv = save().Inventory();
    std::vector<str>* lists[6] = {&inv.itemPath,         &inv.itemName,         &inv.hogObjCategory,
                                  &inv.inventoryImgPath, &inv.inventoryCatType, &inv.scrollName};
    for (std::vector<str>* list : lists) list->push_back("dates");
    inv.count = 1;
    {
        // Transactions nest: the end of inner commits nothing, and the save reaches the file when
        // outer ends.
        SaveGameData::Transaction outer;
        {
            SaveGameData::Transaction inner;
            save().SaveInventory();
        }
        // What a game killed now would find: the whole previous save.
        TPrefs onDisk;
        // The second store object sees committed data only, so it still reads size 0 while outer
        // is open. Being declared after outer, it is closed before outer commits.
        EXPECT_EQ(0, onDisk.GetInt("inventory_inventorySize", -1, user));
        EXPECT_EQ(str(""), onDisk.GetStr("inventory_itemPathList0", "<none>", user)) << "the empty bar's end";
    }
    TPrefs onDisk;
    EXPECT_EQ(1, onDisk.GetInt("inventory_inventorySize", -1, user));
    EXPECT_EQ(str("dates"), onDisk.GetStr("inventory_itemPathList0", "<none>", user));
}

TEST_F(SaveGameDataTest, RockRecordAndWallFlags)
{
    save().SaveRockInventory({"redRock", "blueRock"}, true);
    // Eight bytes: the number of items as a four-byte integer, lowest byte first (2), then the
    // flag as 1 and three zeros.
    EXPECT_EQ((std::vector<uint8_t>{2, 0, 0, 0, 1, 0, 0, 0}), Block("rockInventoryDatanumberOfItems", 8));
    EXPECT_EQ(str("redRock"), Str("rockInventoryDataitemNames0"));
    // The second name's key ends in "01", not "1"; this too is the stored format.
    EXPECT_EQ(str("blueRock"), Str("rockInventoryDataitemNames01"));
    save().SaveRockInventory({}, false);
    EXPECT_EQ((std::vector<uint8_t>{0, 0, 0, 0, 0, 0, 0, 0}), Block("rockInventoryDatanumberOfItems", 8));

    // Written only at a new game, from the flags a reset clears.
    save().Reset();
    save().StoreWallPuzzleFlags();
    EXPECT_EQ(0, Int("wallPuzzle_isAllGemsFixed"));
    EXPECT_EQ(0, Int("wallPuzzle_isCageOpened"));
    // Changes one flag in the store behind SaveGameData, so the true read back can only come from
    // the load.
    prefs().SetInt("wallPuzzle_isAllGemsFixed", 1, users->GetCurrentUser());
    save().LoadWallPuzzleFlags();
    bool gems = false, cage = true;
    save().GetWallPuzzleFlags(gems, cage);
    EXPECT_TRUE(gems);
    EXPECT_FALSE(cage);
}

TEST_F(SaveGameDataTest, ResetZeroesTheCounts)
{
    ScreenStateRecord& r = save().ScreenObjectStatus();
    FillScene(r);
    save().Inventory().count = 4;
    // r still refers to the live record, so the zeros below are seen through it without fetching
    // it again.
    save().Reset();
    EXPECT_EQ(0, r.interactiveObjCount);
    EXPECT_EQ(0, r.hogObjCount);
    EXPECT_EQ(0, r.hogSubCompTargReachCount);
    EXPECT_EQ(0, save().Inventory().count);
}

// Uses plain TEST because the broken file must be in place before the store first opens; the
// fixture would already have opened one. Each fill gets a home folder of its own.
TEST(SaveGameDataStore, AGarbageStoreLoadsAsDefaults)
{
    for (const char* fill : {"garbage", "SQLite format 3\0truncated"}) {
        CoreTestHome::Scoped home;
        {
            std::ofstream out(home.path + "/prefs.db", std::ios::binary);
            out << fill << std::string(300, '\x5A');
        }
        UserManager* users = UserManager::CreateInstance();
        EXPECT_EQ(0, users->GetNumUsers());
        // With no profile the selection is -1, and the getters below must still answer with their
        // defaults.
        EXPECT_EQ(-1, users->GetCurrentUser());
        EXPECT_TRUE(SaveGameData::GetInstance().IsNewUser());
        EXPECT_EQ(75, SaveGameData::GetInstance().GetHintFrameNum());
        users->CreateNewUser("Amira", false);
        // The store must also accept writes after the bad file, not just read as empty.
        EXPECT_EQ(1, users->GetNumUsers());
        // Closes the store before home goes out of scope and deletes the folder, and lets the next
        // turn open a new one.
        UserManager::DestroyInstance();
    }
}
