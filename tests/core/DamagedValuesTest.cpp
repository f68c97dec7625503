// Saved games whose store was damaged in one value: a size key that disagrees
// with the list it counts, a number beyond int, a flag of the wrong kind. What
// the store still holds whole is read and kept; nothing is invented or lost at
// the next save.
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <climits>
#include <string>
#include <vector>

#include "CoreProfiles.h"
#include "core/SaveGameData.h"
#include "core/ScoreKeeper.h"

namespace {

class DamagedValuesTest : public CoreSavedGame {
protected:

    // Writes one row of profile 0 as a damaged store would hold it (value is SQL:
    // a number of any size, or a quoted text), then opens the store again.
    void Damage(const std::string& key, const std::string& value)
    {
        UserManager::DestroyInstance();
        sqlite3* db = nullptr;
        ASSERT_EQ(SQLITE_OK, sqlite3_open((home + "/prefs.db").c_str(), &db));
        const bool text = !value.empty() && value[0] == '\'';
        const std::string sql = "INSERT OR REPLACE INTO prefs VALUES (0, '" + key + "', " + (text ? "1" : "0") + ", " +
                                value + ")";
        EXPECT_EQ(SQLITE_OK, sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr)) << sql;
        sqlite3_close(db);
        users = UserManager::CreateInstance();
        users->SetCurrentUser(0, false);
    }
    // Deletes the rows of profile 0 whose keys are LIKE pattern.
    void Forget(const std::string& pattern)
    {
        UserManager::DestroyInstance();
        sqlite3* db = nullptr;
        ASSERT_EQ(SQLITE_OK, sqlite3_open((home + "/prefs.db").c_str(), &db));
        const std::string sql = "DELETE FROM prefs WHERE user = 0 AND key LIKE '" + pattern + "'";
        EXPECT_EQ(SQLITE_OK, sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr));
        sqlite3_close(db);
        users = UserManager::CreateInstance();
        users->SetCurrentUser(0, false);
    }
};

// What each damaged size key reads as, over a whole stored list of 3 entries.
struct SizeCase {
    const char* size;  // SQL value of the size key; "" for none
    int read;
};
const SizeCase kSizes[] = {
    {"1099511627776", 3},  // 2^40
    {"-1", 3},
    {"59", 3},
    {"'three'", 3},  // a text
    {"", 3},         // the size lost, the list whole
    {"2147483647", 3},
    {"3", 3},
    {"2", 2},  // fewer than stored: bounded already
    {"0", 0},  // an emptied list keeps its old block: empty is what it means
};

}  // namespace

TEST_F(DamagedValuesTest, ASceneSizeThatDisagreesWithItsListReadsWhatIsStored)
{
    for (const SizeCase& c : kSizes) {
        SCOPED_TRACE(std::string("size ") + c.size);
        ScreenStateRecord& r = save().ScreenObjectStatus();
        r = ScreenStateRecord();
        r.hogObj = {2, 1, 0};
        r.hogObjCount = 3;
        r.interactiveObj = {true, false, true};
        r.interactiveObjCount = 3;
        save().SaveScreenState("Chamber");
        if (*c.size) {
            Damage("Chamber_hogObjAvailSize", c.size);
            Damage("Chamber_interactiveObjAvailSize", c.size);
        } else {
            Forget("Chamber_%Size");
        }
        save().LoadScreenState("Chamber");
        const ScreenStateRecord& loaded = save().ScreenObjectStatus();
        EXPECT_EQ(c.read, loaded.hogObjCount);
        ASSERT_EQ(c.read, static_cast<int>(loaded.hogObj.size()));
        for (int i = 0; i < c.read && i < static_cast<int>(loaded.hogObj.size()); ++i)
            EXPECT_EQ((std::vector<int>{2, 1, 0})[i], loaded.hogObj[i]) << i;
        EXPECT_EQ(c.read, static_cast<int>(loaded.interactiveObj.size()));
    }
}

TEST_F(DamagedValuesTest, DamagedCompletionSizesKeepEveryFlagThroughTheNextSave)
{
    // 24 completion flags, every third one set.
    std::vector<bool> flags;
    for (int i = 0; i < 24; ++i) flags.push_back(i % 3 == 0);
    for (const char* size : {"59", "1099511627776", "-1", "'x'"}) {
        SCOPED_TRACE(std::string("size ") + size);
        save().SaveAllModulesCompleted(flags);
        Damage("_allModulesCompletedStatusSize", size);
        std::vector<bool> loaded;
        save().LoadAllModulesCompleted(loaded);
        EXPECT_EQ(flags, loaded);
        // The next save writes what was read: the flags, not zeros in their place.
        save().SaveAllModulesCompleted(loaded);
        Restart();
        std::vector<bool> again;
        save().LoadAllModulesCompleted(again);
        EXPECT_EQ(flags, again);
    }
}

TEST_F(DamagedValuesTest, ADamagedInventorySizeReadsTheItemsTheStoreHolds)
{
    InventoryRecord& inv = save().Inventory();
    for (const char* name : {"key", "scroll", "torch"}) {
        inv.itemPath.push_back(str("Modules/Chapter4/Items/") + name);
        inv.itemName.push_back(name);
        inv.hogObjCategory.push_back(name);
        inv.inventoryImgPath.push_back(str("Modules/Chapter4/Items/") + name);
        inv.inventoryCatType.push_back("");
        inv.scrollName.push_back("");
    }
    inv.count = 3;
    save().SaveInventory();
    // A bar that held more once: what lies beyond its end is not an item any more.
    for (const char* size : {"1099511627776", "-1", "7", "'x'", "3"}) {
        SCOPED_TRACE(std::string("size ") + size);
        Damage("inventory_itemPathList4", "'Modules/Chapter4/Items/old'");
        Damage("inventory_inventorySize", size);
        save().LoadInventory();
        ASSERT_EQ(3, save().Inventory().count);
        EXPECT_EQ((std::vector<str>{"key", "scroll", "torch"}), save().Inventory().itemName);
    }
}

TEST_F(DamagedValuesTest, ASavedGameIsKnownByWhatItHoldsNotByItsFlagAlone)
{
    const struct {
        const char* newUser;  // SQL value; "" for none
        bool scene;           // the store names a scene to continue in
        bool isNew;
    } cases[] = {
        {"", false, true},  {"0", false, true},  {"1", false, false},           {"1", true, false},
        {"", true, false},  {"0", true, false},  {"1099511627776", true, false}, {"'yes'", true, false},
        {"-1", true, false}, {"4294967296", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("newUser ") + c.newUser + (c.scene ? " with a scene" : " without a scene"));
        Forget("newUser");
        Forget("currentScreen%");
        if (c.scene) {
            save().SetCurrentScreenName("SphinxPassageScene");
            save().SetCurrentScreenNum(4);
        }
        if (*c.newUser) Damage("newUser", c.newUser);
        EXPECT_EQ(c.isNew, save().IsNewUser());
    }
}

TEST_F(DamagedValuesTest, AStoredScoreOrCountAtTheEndOfIntStaysThere)
{
    ScoreKeeper& keeper = ScoreKeeper::GetInstance();
    const struct {
        const char* score;
        const char* scarabs;
        int found, scarabFinds, penalties;
        int wantScore, wantScarabs;
    } cases[] = {
        {"2147483647", "0", 1, 0, 0, INT_MAX, 0},
        {"2147483640", "0", 1, 0, 0, INT_MAX, 0},
        {"2147483647", "2147483647", 0, 1, 0, INT_MAX, INT_MAX},
        {"1099511627776", "1099511627776", 1, 1, 0, INT_MAX, INT_MAX},
        {"-2147483648", "0", 0, 0, 1, INT_MIN, 0},
        {"100", "3", 1, 1, 1, 120, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("score ") + c.score + ", scarabs " + c.scarabs);
        Damage("highScore", c.score);
        Damage("bonusScarabCount", c.scarabs);
        keeper.LoadScore();
        keeper.LoadScarabs();
        for (int i = 0; i < c.found; ++i) keeper.Add(20);
        for (int i = 0; i < c.scarabFinds; ++i) keeper.AddBonusScarab();
        for (int i = 0; i < c.penalties; ++i) keeper.Subtract(10);
        EXPECT_EQ(c.wantScore, keeper.GetScore());
        EXPECT_EQ(c.wantScarabs, keeper.GetScarabs());
        EXPECT_EQ(c.wantScore, save().GetScore(0));
        EXPECT_EQ(c.wantScarabs, save().GetScarabCount(0));
    }
}
