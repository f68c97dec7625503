// The frame every puzzle shares, played through a small puzzle of its own in
// place of the water rings' module: its class identity, timers, the win's
// exit that waits until the exits take it, items picked from the bar, the
// game-over pop-up and the chances counter.
#include <algorithm>

#include "PuzzlesFixture.h"

#include "bwlib/xml.h"
#include "modules/HudPanel.h"
#include "puzzles/frame/GameOverPopup.h"
#include "puzzles/frame/PuzzleExit.h"
#include "puzzles/frame/PuzzleTimer.h"
#include "puzzles/frame/PuzzleWindow.h"
#include "toolkit/Render2dScope.h"

namespace {

// Puts a minimal PuzzleWindow in the place of a real module and lets the tests reach into it. The
// fixture registers its factory, opens the module and takes the window from the static pointer
// that the constructor sets. Each frame feeds the elapsed time to the pop-up and the exit, and
// messages pass through the base class and the pop-up before they are recorded. Tests then work
// the exit, the pop-up and the pick rule directly, or click through the harness. The timer test
// alone needs no window.
class FrameTestPuzzle : public PuzzleWindow {
    PUZZLE_WINDOW_CLASS(FrameTestPuzzle)

public:
    FrameTestPuzzle()
    {
        TXmlNode document;
        LoadModuleData(document);
        last = this;
    }
    ~FrameTestPuzzle() override
    {
        // Cleared only while it still points here, so destroying an older window does not wipe the
        // pointer to a newer one.
        if (last == this) last = nullptr;
    }

    void Init(TWindowStyle& style) override
    {
        ModuleContainer::Init(style);
        popup.Init("HiddenObject/Script/gameover.lua");
        exit.Init("TLuaParticleEffects/levelenddust.lua", "HiddenObject/Audio/Sfx/levelend.ogg");
        // The button is added before SetChancesLabel writes its text. The order of the two
        // AddHudButton calls is also the order in which the tests index the extra buttons.
        AddHudButton("numChances", TVec2(700, 530), "numChances", 0);
        SetChancesLabel(3);
        AddHudButton("help", TVec2(0, 530), "help", 1);
    }
    bool OnTaskAnimate() override
    {
        ModuleContainer::OnTaskAnimate();
        popup.Update(dt);
        // Called on every frame, which is how an exit that was refused gets to ask again.
        exit.Update(dt, *this);
        return true;
    }
    bool OnMouseDown(const TPoint& point) override
    {
        // The base class goes first because its handling of the press can pick an item from the
        // bar; the rule chosen below then acts on that same press.
        ModuleContainer::OnMouseDown(point);
        if (returnPicks)
            ReturnPickedItem();
        else
            ApplyCarriedItemRule();
        return false;
    }
    void OnGameMessage(str message) override
    {
        ModuleContainer::OnGameMessage(message);
        popup.OnGameMessage(message);
        // Kept in order of arrival and never cleared, so a test can also count how often a message
        // came.
        heard.push_back(message);
    }
    void Draw() override
    {
        // Lives until the end of the method, so everything below is drawn inside the one 2D pass.
        Render2dScope pass;
        PreDraw();
        DrawObjects();
        ModuleContainer::Draw();
        // Drawn last so that the pop-up lies over the puzzle and its HUD.
        popup.Draw();
    }
    bool Heard(const str& message) const
    {
        for (const str& m : heard)
            if (m == message) return true;
        return false;
    }

    // The manager creates the window itself, so this is how the fixture gets a typed pointer to
    // it. It owns nothing.
    static FrameTestPuzzle* last;
    // Chooses what a press does with a picked item: true sends it back at once, false applies the
    // frame's usual carrying rule.
    bool returnPicks = false;
    PuzzleExit exit;
    GameOverPopup popup;
    std::vector<str> heard;
};
FrameTestPuzzle* FrameTestPuzzle::last = nullptr;

// Never opened; it only lends a second factory to compare class identities with.
class OtherTestPuzzle : public PuzzleWindow {
    PUZZLE_WINDOW_CLASS(OtherTestPuzzle)
};

class PuzzleFrameTest : public PuzzlesFixture {
protected:
    void SetUp() override
    {
        Boot("frame");
        // The type must be known to the manager before Open, which creates the module's window.
        // The window on top still goes by the module's name, not by the class's.
        h->Manager()->AddWindowType("FrameTestPuzzle", FrameTestPuzzle::GetFactory());
        Open("WaterRingPuzzle");
        ASSERT_EQ(h->TopName(), "WaterRingPuzzle");
        p = FrameTestPuzzle::last;
        ASSERT_TRUE(p != nullptr);
    }
    FrameTestPuzzle* p = nullptr;
};

}  // namespace

TEST_F(PuzzleFrameTest, APuzzleIsKindOfItsOwnFactoryAndOfTWindowOnly)
{
    EXPECT_EQ(p->GetTypeName(), "FrameTestPuzzle");
    EXPECT_TRUE(p->IsKindOf(FrameTestPuzzle::GetFactory()));
    EXPECT_TRUE(p->IsKindOf(TWindow::ClassId()));
    // Both classes derive from PuzzleWindow, so this fails if the identity were shared through the
    // base instead of held by each class.
    EXPECT_FALSE(p->IsKindOf(OtherTestPuzzle::GetFactory()));
    EXPECT_FALSE(p->IsKindOf(TModalWindow::ClassId()));
}

TEST(PuzzleTimer, RunsItsActionOnceWhenItsThresholdIsReachedOrPassed)
{
    struct Case {
        bool moreThan;
        // With 100 ms steps the total is 300 at step 3, enough when reaching the threshold counts;
        // when it must be passed, 400 at step 4 is the first that does.
        int firesAtStep;  // 100 ms steps, threshold 300
    };
    for (Case c : {Case{false, 3}, Case{true, 4}}) {
        PuzzleTimer timer;
        // These 1000 ms must not be counted either, or the timer would fire on the first step
        // after Start.
        EXPECT_FALSE(timer.Advance(1000, 300, c.moreThan)) << "a stopped timer never runs";
        timer.Start();
        int fired = 0, at = 0;
        // Eight steps go on far enough to show a second firing, which a timer that began again
        // would give at step 6 or step 8.
        for (int step = 1; step <= 8; ++step)
            if (timer.Advance(100, 300, c.moreThan)) {
                ++fired;
                at = step;
            }
        EXPECT_EQ(fired, 1);
        EXPECT_EQ(at, c.firesAtStep);
        EXPECT_FALSE(timer.IsRunning());
    }
}

TEST_F(PuzzleFrameTest, AWonPuzzleLeavesOnceTheExitsTakeTheSwitch)
{
    p->exit.Win("WaterRingPuzzle", "DesertOasisSinkholeScene", 2500);
    EXPECT_TRUE(ModuleRegistry::GetInstance().IsCompleted("WaterRingPuzzle"));
    ASSERT_TRUE(Module()->GetChatBubbles().Show("frameTest_bubble"));  // the exits are disabled under it
    // Longer than the 2500 ms given to Win, so the switch has been due for a while and was refused
    // under the bubble.
    h->Advance(4000);
    EXPECT_EQ(h->TopName(), "WaterRingPuzzle");
    EXPECT_TRUE(p->exit.IsPending()) << "the refused switch is asked for again";
    CloseBubbles();
    h->Advance(1500);
    EXPECT_EQ(h->TopName(), "DesertOasisSinkholeScene");
}

TEST_F(PuzzleFrameTest, AnItemPickedInAPuzzleThatTakesNoneGoesStraightBackWhole)
{
    GiveItem("ropeHook");
    const TPoint slot = SlotOf("ropeHook");
    // A negative x means that the item has no slot in the bar, and the click below would miss.
    ASSERT_GE(slot.x, 0);
    p->returnPicks = true;
    h->Click(slot.x, slot.y);
    h->Advance(100);
    EXPECT_FALSE(VeCursorMgr::GetInstance()->HasObject());
    ASSERT_EQ(Bar()->GetGroups().size(), 1u);
    LunInventoryItem* item = Bar()->GetGroups()[0]->head;
    // Each name, path and text is compared, since an item put back with one of them lost would
    // still look present in the bar.
    EXPECT_EQ(item->GetName(), "ropeHook");
    EXPECT_EQ(item->GetAltImagePath(), "Modules/Chapter1/Items/ropeHook");
    EXPECT_EQ(item->GetHogObjCategory(), "ropeHookCategory");
    EXPECT_EQ(item->GetImagePath(), "Modules/Chapter1/Items/ropeHook");
    EXPECT_EQ(item->GetInventoryCatType(), "ropeHookType");
    EXPECT_EQ(item->GetLabelText(), "ropeHookScroll");

    // The frame's rule: the item goes onto the cursor and back with the next press.
    p->returnPicks = false;
    h->Click(slot.x, slot.y);
    h->Advance(100);
    EXPECT_TRUE(VeCursorMgr::GetInstance()->HasObject());
    // A press away from the bar; the item returns there without being dropped on its slot.
    h->Click(400, 200);
    h->Advance(100);
    EXPECT_FALSE(VeCursorMgr::GetInstance()->HasObject());
    EXPECT_TRUE(Bar()->HasItem("ropeHook"));
}

TEST_F(PuzzleFrameTest, TheGameOverPopUpClosesTheExitsAndItsScriptAnswersReset)
{
    p->popup.Open();
    // The exits close as soon as the pop-up opens, before its zoom has ended and its script is on
    // top.
    EXPECT_TRUE(Module()->GetNavigation().IsDisabled());
    h->Advance(1000);
    ASSERT_EQ(h->TopName(), "gameover") << "the pop-up opens its script once zoomed in";
    h->Click(320, 350);  // "Try again"
    h->Advance(500);
    EXPECT_EQ(h->TopName(), "WaterRingPuzzle");
    // The script's answer arrives as an ordinary game message, which the puzzle hears as well as
    // the pop-up.
    EXPECT_TRUE(p->Heard("reset"));
    EXPECT_FALSE(Module()->GetNavigation().IsDisabled());
    // The exits are already open again while the pop-up is still on its way out.
    EXPECT_TRUE(p->popup.GetPopup().IsClosing());
}

TEST_F(PuzzleFrameTest, TheChancesCounterReadsTheStringTableTextAndTheCount)
{
    HudPanel* hud = Module()->GetHud();
    ASSERT_TRUE(hud != nullptr);
    // Asserted first because the lines below index both buttons.
    ASSERT_EQ(hud->GetExtraButtons().size(), 2u);
    EXPECT_EQ(hud->GetExtraButtons()[0]->GetName(), "numChances");
    // The count of 3 comes from the SetChancesLabel call in Init, the words before it from the
    // string table.
    EXPECT_EQ(hud->GetExtraButtons()[0]->GetLabelText(), "Tries: 3");
    EXPECT_EQ(hud->GetExtraButtons()[1]->GetLabelText(), "Help");
}

// The puzzle's buttons stand on the strip's ends in place of what the HUD has
// there: its own help and pause are neither drawn nor clicked, so a click on
// the puzzle's Help is heard once and never pauses the game.
TEST_F(PuzzleFrameTest, ThePuzzlesButtonsStandInForTheHudsOwnAtTheStripsEnds)
{
    HudPanel* hud = Module()->GetHud();
    ASSERT_TRUE(hud != nullptr);
    EXPECT_FALSE(hud->PauseShown());
    EXPECT_FALSE(hud->HelpShown());
    h->Click(50, 575);  // where the HUD's pause button lies, under the puzzle's Help
    h->Advance(100);
    // Counted rather than just looked for: if the HUD's own help answered the click too, the
    // message would be there twice.
    EXPECT_EQ(std::count(p->heard.begin(), p->heard.end(), str("help")), 1);
    EXPECT_FALSE(p->Heard("pause"));
}
