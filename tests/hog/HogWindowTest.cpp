// The hidden-object window around the level: its Lua global, the inventory
// button's label, the exits around the level-end bubble, and the chapter
// preload of the level pictures.
#include "HogFixture.h"

#include <algorithm>

#include "bwlib/script.h"
#include "hog/HogLevelAssetCollector.h"
#include "hog/HogLevelLoader.h"

namespace {

class HogWindowTest : public HogFixture {
protected:
    // The shuffle is set through a static call and would outlast the test that set it, so an empty
    // one is put back here for the tests that follow.
    void TearDown() override
    {
        HogLevelLoader::SetCutShuffle(HogLevelLoader::CutShuffle());
        HogFixture::TearDown();
    }
    static InventoryBar* Bar() { return InventoryBar::GetInstance(); }
    // The button keeps the name "inventory" for the lookup while its text switches between
    // "inventory" and "list".
    str InventoryLabel() const { return Panel()->FindButton("inventory")->GetLabelText(); }
};

TEST_F(HogWindowTest, OnKeyDownAnswersWhileTheWindowLivesAndReachesAStubOnceItIsGone)
{
    Open("ScoreHOG");
    ASSERT_TRUE(h->RunLua("answer = OnKeyDown(65, 0)"));
    EXPECT_TRUE(h->Script()->GetGlobalBool("answer"));

    // The scene's Lua name is set before the swap, and the top window is checked after the fade,
    // so the second OnKeyDown call surely comes when the hidden-object window is no longer on top.
    ModuleRegistry::GetInstance().SetLuaGameName("CampWideViewScene");
    ASSERT_TRUE(h->RunLua("SwapToModal('" + ModuleRegistry::GetInstance().GetLuaPath("CampWideViewScene") + "')"));
    h->Advance(600);
    ASSERT_EQ(h->TopName(), "CampWideViewScene");
    // RunLua has to succeed here too: the global must still be callable, and only its answer turns
    // false. A new variable keeps the earlier true from being read again.
    EXPECT_TRUE(h->RunLua("later = OnKeyDown(65, 0)"));
    EXPECT_FALSE(h->Script()->GetGlobalBool("later", false)) << "a window that is gone answered";
}

TEST_F(HogWindowTest, TheInventoryLabelFollowsTheBarEvenWhenAClickComesWhileItSlides)
{
    Open("ScoreHOG");
    EXPECT_EQ(InventoryLabel(), "inventory");
    ASSERT_TRUE(h->RunLua("SendGameMessage('inventory')"));
    EXPECT_TRUE(Bar()->IsShown());
    EXPECT_EQ(InventoryLabel(), "list");
    // The bar refuses this one while it slides in; the label stays true to it.
    ASSERT_TRUE(h->RunLua("SendGameMessage('inventory')"));
    EXPECT_TRUE(Bar()->IsShown());
    EXPECT_EQ(InventoryLabel(), "list");
    // Long enough for the slide to end, so that the bar accepts the next message and closes.
    h->Advance(1500);
    ASSERT_TRUE(h->RunLua("SendGameMessage('inventory')"));
    EXPECT_FALSE(Bar()->IsShown());
    EXPECT_EQ(InventoryLabel(), "inventory");
    EXPECT_TRUE(Window()->IsListShown());
}

TEST_F(HogWindowTest, TheExitsComeBackAfterTheLevelEndBubbleAndWhenItIsAlreadySeen)
{
    // A shuffle that leaves the order alone gives both rounds the same cut.
    HogLevelLoader::SetCutShuffle([](std::vector<int>&) {});
    for (bool seen : {false, true}) {
        SCOPED_TRACE(seen ? "bubble seen before" : "bubble shown");
        // Completion has to be cleared for the second round: FinishLevel loops only while the
        // scene is not completed, so with the first round's mark still set it would click nothing
        // and pass.
        ModuleRegistry::GetInstance().ClearAllCompleted();
        ModuleRegistry::GetInstance().SelectChapter(1);
        // A fresh visit: the first round's finds were saved as they were made.
        SaveGameData::GetInstance().Reset();
        SaveGameData::GetInstance().ClearScreenState();
        SaveGameData::GetInstance().SaveScreenState("GardenHOG");
        Open("GardenHOG");
        // Set on the open window, so after Open, and before the level ends, when the mark decides
        // whether the bubble comes. It is written in both rounds, 0 as well as 1, so neither
        // depends on what an earlier round left.
        Window()->GetChatBubbles().MarkBubbleShown("GardenHOG_levelEnd", seen ? 1 : 0);
        FinishLevel();
        // The level-end object took the exits away when it was clicked.
        EXPECT_TRUE(Window()->GetNavigation().GetRegions().empty());
        // The bubble comes some time after the last find; in the round where it was already seen,
        // the exits must be back by the end of this same wait.
        h->Advance(2100);
        if (!seen) {
            ASSERT_FALSE(VeDialogMgr::GetInstance()->IsEmpty()) << "no level-end bubble";
            EXPECT_TRUE(Window()->GetNavigation().GetRegions().empty()) << "the exits wait for the bubble";
            CloseBubbles();
        }
        const std::vector<NavRegion>& exits = Window()->GetNavigation().GetRegions();
        ASSERT_EQ(exits.size(), 1u);
        EXPECT_FALSE(exits[0].isLocked);
    }
}

TEST_F(HogWindowTest, ALaterVisitsLevelEndBubbleLeavesAUsedObjectUsedAndTheExitsOpen)
{
    Open("RelicHOG");
    // The cup is all this level needs: the completion assert below holds after this one find.
    Find("Cup");
    h->Advance(2100);
    CloseBubbles();
    ASSERT_TRUE(ModuleRegistry::GetInstance().IsCompleted("RelicHOG"));
    // The chest is used up (as by its item) and the scene saved.
    Window()->GetInteractiveObjects().GetObjects()[0]->SetActive(false);
    // Saved after the chest is switched off, so that the second visit starts from a state in which
    // it is used. The first bubble is closed by then and cannot touch the chest again.
    ASSERT_TRUE(h->RunLua("SendGameMessage('save')"));

    Open("RelicHOG");  // the finished scene: its bubble comes again after the fade-in
    h->Advance(300);
    ASSERT_FALSE(VeDialogMgr::GetInstance()->IsEmpty()) << "no level-end bubble";
    CloseBubbles();
    EXPECT_FALSE(Window()->GetInteractiveObjects().GetObjects()[0]->IsActive()) << "the used chest came back";
    const std::vector<NavRegion>& exits = Window()->GetNavigation().GetRegions();
    ASSERT_EQ(exits.size(), 1u);
    EXPECT_FALSE(exits[0].isLocked);
}

TEST_F(HogWindowTest, TheChapterPreloadListsEveryObjectPathOfItsLevels)
{
    // The collector is installed before PrepareChapterLoad, which builds the list read below.
    HogLevelAssetCollector::Install(VeAssetMgr::GetInstance());
    VeAssetMgr::GetInstance()->PrepareChapterLoad();
    std::vector<str> paths;
    for (const TextureEntry& entry : VeAssetMgr::GetInstance()->GetTextureEntries()) {
        paths.push_back(entry.path);
        EXPECT_FALSE(entry.isPermanent);
    }
    // Only presence is checked, so the list may hold more and in any order. The sample mixes
    // pictures, an animation file and a particle script, some of them from another scene's folder
    // than the level's own.
    for (const char* path : {"Modules/Chapter1/TentInterior2Scene/Image/bg", "Modules/Chapter1/Items/spareKey",
                             "HiddenObject/Anim/HintAnim", "Modules/Chapter1/GardenHOG/Anim/walker.xml",
                             "TLuaParticleEffects/fire.lua", "Modules/Chapter1/TentInterior2Scene/Image/chest"})
        EXPECT_NE(std::find(paths.begin(), paths.end(), str(path)), paths.end()) << path;
}

}  // namespace
