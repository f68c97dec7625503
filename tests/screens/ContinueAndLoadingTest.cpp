#include "ScreensFixture.h"

#include <algorithm>

#include "screens/LoadingBar.h"
#include "screens/TMainMenu.h"
#include "toolkit/UiButton.h"

namespace {

// Every asset the chapter's lists name is in the cache.
bool AllChapterAssetsCached()
{
    VeAssetMgr* cache = VeAssetMgr::GetInstance();
    for (const TextureEntry& e : cache->GetTextureEntries())
        if (!cache->Contains(e.path)) return false;
    for (const SoundEntry& e : cache->GetSoundEntries())
        if (!cache->Contains(e.path)) return false;
    return true;
}

}  // namespace

using ContinueAndLoadingTest = ScreensFixture;

// The loading screen loads nothing while it fades in, then one asset a frame,
// swallows clicks, and hands over only once everything is in.
TEST_F(ContinueAndLoadingTest, LoadingScreenLoadsEveryAssetBeforeItHandsOver)
{
    Boot();
    ModuleRegistry::GetInstance().SetStartModule("CampWideViewScene");
    ASSERT_TRUE(h->RunLua("SwapToModal(" "'HiddenObject/Script/loadingbar.lua')"));
    ASSERT_EQ(h->TopName(), "LoadingBarWindow");
    EXPECT_FALSE(SaveGameData::GetInstance().IsNewUser()) << "a player who reached the loading screen has a game";

    VeAssetMgr* cache = VeAssetMgr::GetInstance();
    const int total = cache->GetTextureEntryCount() + cache->GetSoundEntryCount();
    ASSERT_GT(total, 0);

    h->Advance(800);
    h->Click(400, 300);
    EXPECT_EQ(cache->GetTexturesLoaded() + cache->GetSoundsLoaded(), 0) << "nothing loads during the fade";

    int loaded = 0;
    for (int frame = 0; frame < 2000 && h->TopName() == "LoadingBarWindow"; ++frame) {
        h->Advance(16);
        const int now = cache->GetTexturesLoaded() + cache->GetSoundsLoaded();
        EXPECT_LE(now - loaded, 1) << "one asset a frame";
        loaded = now;
        if (h->TopName() != "LoadingBarWindow") {
            EXPECT_TRUE(AllChapterAssetsCached());
        }
    }
    EXPECT_EQ(loaded, total);
    EXPECT_EQ(h->TopName(), "CampWideViewScene");
}

// "continue" restores where the player was: chapter, scene, inventory and the
// scene's state, and reaches the scene through the loading screen.
TEST_F(ContinueAndLoadingTest, ContinueRestoresTheSavedGameThroughTheLoadingScreen)
{
    const std::string home = KeptHome();
    Boot("Amira", "", home);
    SaveGameData& save = SaveGameData::GetInstance();
    save.SetNotNewUser();
    save.SetCurrentScreenName("DesertHillScene");
    save.SetCurrentScreenNum(1);
    InventoryBar::GetInstance()->AddItem("Modules/Chapter1/Items/dates", "dates", "dates",
                                         "Modules/Chapter1/Items/dates", "", "");
    InventoryBar::GetInstance()->SaveTo(save.Inventory());
    save.SaveInventory();
    ScreenStateRecord& record = save.ScreenObjectStatus();
    record.interactiveObj = {true, false, true};
    record.interactiveObjCount = 3;
    save.SaveScreenState("DesertHillScene");

    // Another start of the game on the same store, then the menu.
    ShutDown();
    Boot("Amira", "", home);
    OpenMenu();
    InventoryBar::GetInstance()->RemoveAllItems();
    save.ScreenObjectStatus().interactiveObj.clear();

    ASSERT_EQ(Find<TMainMenu>("menu")->FindButton("continue")->GetState(), 0);
    h->Click(400, 285);  // Continue
    ASSERT_TRUE(AdvanceUntilTop("LoadingBarWindow", 500));
    EXPECT_EQ(VeAssetMgr::GetInstance()->GetChapter(), 1);
    EXPECT_TRUE(InventoryBar::GetInstance()->HasItem("dates"));
    const std::vector<bool> expected = {true, false, true};
    EXPECT_EQ(save.ScreenObjectStatus().interactiveObj, expected);

    ASSERT_TRUE(AdvanceUntilTop("DesertHillScene", 20000));
    EXPECT_TRUE(InventoryBar::GetInstance()->HasItem("dates"));
}

// Continue opens the chapter the store names; a store that names a scene but
// no chapter (never a valid chapter 0) continues in the first chapter instead
// of leaving the player on the loading screen.
TEST_F(ContinueAndLoadingTest, ContinueOpensTheSavedChapter)
{
    struct Case {
        const char* screen;
        int storedChapter;  // 0: none stored
        int chapter;        // the chapter the loading screen loads
    };
    const Case cases[] = {
        {"TombMaze36", 2, 2},
        {"CampWideViewScene", 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screen);
        Boot();
        SaveGameData& save = SaveGameData::GetInstance();
        save.SetNotNewUser();
        save.SetCurrentScreenName(c.screen);
        if (c.storedChapter) save.SetCurrentScreenNum(c.storedChapter);
        OpenMenu();
        ASSERT_TRUE(h->RunLua("SendGameMessage('continue')"));
        ASSERT_TRUE(AdvanceUntilTop("LoadingBarWindow", 500));
        EXPECT_EQ(VeAssetMgr::GetInstance()->GetChapter(), c.chapter);
        EXPECT_EQ(ModuleRegistry::GetInstance().GetStartModule(), c.screen);
        if (c.chapter == 1) {
            EXPECT_TRUE(AdvanceUntilTop(c.screen, 20000));
        }
        ShutDown();
    }
}
