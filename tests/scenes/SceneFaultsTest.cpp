// What a scene must never lose or leave dangling: an item picked by a press
// that also leaves, an item's results when the scene is saved before they
// show, the fade under a late dialog, progress after an end without "quit",
// the script binding, the pause dialog after the stack dropped it, the exits
// after a placing whose bubble never showed.
#include "ScenesFixture.h"

#include <filesystem>

#include "bwlib/event.h"
#include "bwlib/prefs.h"
#include "bwlib/xml.h"
#include "modules/ChatBubbleMgr.h"

namespace {

const TPoint kCamel(610, 385);
const TPoint kTentFlap(230, 300);

class SceneFaultsTest : public ScenesFixture {
protected:
    void TearDown() override
    {
        ScenesFixture::TearDown();
        std::error_code ignored;
        if (!keptHome.empty()) std::filesystem::remove_all(keptHome, ignored);
    }
    void FeedTheCamel()
    {
        PickUp("dates");
        h->Click(kCamel.x, kCamel.y);
        ASSERT_FALSE(Bar()->HasItem("dates"));
    }
    std::string keptHome;
};

TEST_F(SceneFaultsTest, AnItemPickedByAPressThatLeavesGoesBackToTheBar)
{
    ShutDown();
    Boot("", "faults");  // the dune top's exit lies over the bar
    GiveItem("dates");
    Open("DesertHillScene");
    CloseBubbles();
    PickUp("dates");
    h->Advance(1200);
    ASSERT_EQ(h->TopName(), "DesertPathForkScene");
    EXPECT_TRUE(Bar()->HasItem("dates"));
    EXPECT_FALSE(VeCursorMgr::GetInstance()->HasObject());
}

TEST_F(SceneFaultsTest, LeavingBeforeAnItemsResultsShowKeepsThem)
{
    GiveItem("dates");
    Open("CampWideViewScene");
    CloseBubbles();
    FeedTheCamel();
    h->Click(kTentFlap.x, kTentFlap.y);  // at once, before the camel's delay ends
    h->Advance(1200);
    ASSERT_EQ(h->TopName(), "TentInterior2Scene");
    EXPECT_TRUE(ModuleRegistry::GetInstance().IsCompleted("CampWideViewScene"));
    SaveGameData::GetInstance().LoadScreenState("CampWideViewScene");
    EXPECT_EQ(SaveGameData::GetInstance().ScreenObjectStatus().interactiveObj, std::vector<bool>({false}));
    EXPECT_EQ(SaveGameData::GetInstance().ScreenObjectStatus().imageObj, std::vector<bool>({true}))
        << "the camel took the dates but never moved aside";
}

TEST_F(SceneFaultsTest, ASecondPlacingKeepsTheFirstOnesResults)
{
    ShutDown();
    Boot("", "faults");  // the dunes hold two objects with long delays
    GiveItem("dates");
    GiveItem("spareKey");
    Open("DesertPath2Scene");
    CloseBubbles();
    for (const char* item : {"dates", "spareKey"}) {
        PickUp(item);
        const TPoint at = std::string(item) == "dates" ? TPoint(250, 330) : TPoint(550, 330);
        h->Click(at.x, at.y);
        EXPECT_FALSE(Bar()->HasItem(item));
    }
    h->Advance(5100);
    for (ModuleImg* image : Module()->GetImages().GetImages()) EXPECT_TRUE(image->IsVisible()) << image->GetName().c_str();
    EXPECT_FALSE(Module()->GetInteractiveObjects().AnyActive());
}

TEST_F(SceneFaultsTest, ABubbleOpenedDuringTheFadeIsShownAndTheFadeEnds)
{
    Open("DesertPathForkScene");
    CloseBubbles();
    h->Click(400, 40);  // the exit up to the dune top
    h->Advance(100);
    h->RunLua("SendGameMessage('help')");
    ASSERT_FALSE(Dialogs()->IsEmpty());
    h->Advance(200);
    const unsigned argb = h->Pixel(300, 260);  // inside the bubble's parchment
    // Under the fade alone this pixel would be at most 40 % bright by now.
    EXPECT_GT((argb >> 16) & 0xFF, 0xA0u) << "the bubble is not drawn over the fade";
    h->Advance(1500);
    EXPECT_EQ(h->TopName(), "DesertHillScene") << "the fade stalled under the bubble";
}

TEST_F(SceneFaultsTest, ProgressSurvivesAnEndWithoutQuit)
{
    ShutDown();
    keptHome = BwHarness::MakeTempHome();
    Boot(keptHome);
    GiveItem("dates");
    GiveItem("spareKey");
    Open("CampWideViewScene");
    CloseBubbles();
    FeedTheCamel();
    h->Advance(700);
    CloseBubbles();
    h->Click(760, 300);
    h->Advance(1200);
    ASSERT_EQ(h->TopName(), "DesertPathForkScene");
    ShutDown();  // the process ends here: no "quit"

    Boot(keptHome);
    EXPECT_TRUE(ModuleRegistry::GetInstance().IsCompleted("CampWideViewScene"));
    SaveGameData::GetInstance().LoadInventory();
    InventoryBar::GetInstance()->RestoreFrom(SaveGameData::GetInstance().Inventory());
    EXPECT_TRUE(Bar()->HasItem("spareKey"));
    EXPECT_FALSE(Bar()->HasItem("dates"));
}

TEST_F(SceneFaultsTest, SendGameMessageNeverReachesAGoneScene)
{
    Open("CampWideViewScene");
    CloseBubbles();
    ASSERT_TRUE(h->RunLua("PopModal()"));
    h->Advance(50);
    ASSERT_EQ(h->TopName(), "_screen_");
    EXPECT_TRUE(h->RunLua("SendGameMessage('quit'); SendGameMessage('pause')"));
    h->Advance(50);
    EXPECT_TRUE(Dialogs()->IsEmpty());
}

TEST_F(SceneFaultsTest, APauseDialogTheStackDroppedIsForgotten)
{
    Open("DesertPathForkScene");
    CloseBubbles();
    h->Key(TEvent::kEscape);
    h->Advance(100);
    ASSERT_TRUE(Module()->GetPauseDialog() != nullptr);
    Dialogs()->CloseAll();  // as the main-menu button does: no pop-out message
    h->Advance(100);
    EXPECT_TRUE(Module()->GetPauseDialog() == nullptr);
    h->Key(TEvent::kEscape);
    h->Advance(100);
    EXPECT_TRUE(dynamic_cast<PauseDialog*>(Dialogs()->GetTop()) != nullptr) << "no new pause dialog";
}

TEST_F(SceneFaultsTest, TheExitsComeBackWhenThePlacedBubbleIsNotShown)
{
    // The player has seen the completion bubble before: it is refused.
    UserManager::GetInstance()->GetPrefs()->SetInt(
        ChatBubbleMgr::SeenKey("CampWideViewScene_intObj_completed", 0), 1, 0, true);
    GiveItem("dates");
    Open("CampWideViewScene");
    CloseBubbles();
    FeedTheCamel();
    EXPECT_TRUE(Module()->GetNavigation().GetRegions().empty());
    h->Advance(700);
    EXPECT_TRUE(Dialogs()->IsEmpty());
    ASSERT_EQ(Module()->GetNavigation().GetRegions().size(), 1u);
    EXPECT_FALSE(Module()->GetNavigation().GetRegions()[0].isLocked);
    h->Click(760, 300);
    h->Advance(1200);
    EXPECT_EQ(h->TopName(), "DesertPathForkScene");
}

TEST_F(SceneFaultsTest, TheExitCursorGoesWithTheExits)
{
    Open("DesertPathForkScene");
    CloseBubbles();
    NavigationMgr& nav = Module()->GetNavigation();
    h->MouseMove(400, 40);
    h->Advance(50);
    ASSERT_TRUE(nav.GetCurrent() != nullptr);
    nav.Clear();
    EXPECT_TRUE(nav.GetCurrent() == nullptr);
    h->Advance(100);  // the pulse runs on nothing
    nav.Restore();
    EXPECT_TRUE(nav.GetCurrent() == nullptr);
    EXPECT_EQ(nav.GetRegions().size(), 2u);
    h->MouseMove(40, 300);
    h->Advance(50);
    EXPECT_TRUE(nav.GetCurrent() != nullptr);
}

TEST(NavigationRegions, TheFirstOpenRegionUnderThePointWins)
{
    BwHarness h({DUNEHOLD_TEST_DATA_DIR "/scenes", DUNEHOLD_DATA_DIR, DUNEHOLD_GEN_DIR});
    TXmlNode document;
    ASSERT_TRUE(document.ParseFile("Levels/regions.xml"));
    NavigationMgr nav;
    nav.Load(document.GetChild("Level"));
    struct Case {
        int x, y;
        const char* target;  // "" for no region
        int chapter;
    } cases[] = {
        {10, 10, "A", -1},       // only the first
        {60, 60, "A", -1},       // both: the earlier in the file
        {120, 120, "B", 0},      // "0" counts as a chapter
        {99, 10, "A", -1},       // the right edge is outside
        {100, 10, "", -1},
        {10, 100, "", -1},       // and so is the bottom edge
        {350, 50, "Below", 3},   // the locked one is passed over
        {500, 50, "", -1},       // a region of width 0
    };
    for (const Case& c : cases) {
        str target;
        int chapter = -1, index = -1;
        nav.HitTest(TPoint(c.x, c.y), target, chapter, index);
        EXPECT_EQ(target, c.target) << c.x << "," << c.y;
        EXPECT_EQ(chapter, c.chapter) << c.x << "," << c.y;
    }
    nav.UnlockAll();
    str target;
    int chapter = -1, index = -1;
    nav.HitTest(TPoint(350, 50), target, chapter, index);
    EXPECT_EQ(target, "Locked");
    nav.Restore();  // the regions as loaded, locks included
    target = "";
    nav.HitTest(TPoint(350, 50), target, chapter, index);
    EXPECT_EQ(target, "Below");
}

}  // namespace
