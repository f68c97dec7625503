// How a scene routes presses, keys and the pause dialog: a dialog takes every
// press, a fade drops them, a carried item keeps the HUD and the exits out of a press, and
// Escape pauses except while the scene fades or is being left.
#include "ScenesFixture.h"

#include "bwlib/event.h"
#include "modules/ChatBubbleDialog.h"
#include "modules/HudPanel.h"

namespace {

const TPoint kTentFlap(230, 300);     // the camp's scene button into the tent
const TPoint kBubbleButton(607, 367);  // "more" / "ok" of a bubble at (400, 300)
const TPoint kHudPause(58, 580);       // the HUD's pause button
const TPoint kResume(400, 233);        // the pause dialog's buttons
const TPoint kMainMenu(400, 388);
const TPoint kYes(300, 405);           // the save question's buttons
const TPoint kNo(500, 405);

class SceneRoutingTest : public ScenesFixture {
protected:
    // Looks at the top of the stack only, so a pause dialog that lies under another dialog does
    // not count.
    bool Paused() { return dynamic_cast<PauseDialog*>(Dialogs()->GetTop()) != nullptr; }
};

TEST_F(SceneRoutingTest, PressesDuringTheFadeAreDroppedAndAnOpenDialogTakesThemAll)
{
    // 100 ms instead of Open's usual 600 leaves the scene in the middle of its fade, before the
    // opening bubble is up; that is why the stack can be expected to be empty below.
    Open("CampWideViewScene", 100);  // still fading in
    ASSERT_TRUE(Module()->GetFader().IsFading());
    h->Click(kTentFlap.x, kTentFlap.y);
    h->Key(TEvent::kEscape);
    EXPECT_TRUE(Dialogs()->IsEmpty()) << "Escape during the fade opened a dialog";
    EXPECT_FALSE(Module()->GetSceneButtons().IsSwitching());

    h->Advance(600);  // faded in: the opening bubble is up
    ChatBubbleDialog* bubble = dynamic_cast<ChatBubbleDialog*>(Dialogs()->GetTop());
    ASSERT_TRUE(bubble != nullptr);
    h->Advance(1100);
    h->Click(kTentFlap.x, kTentFlap.y);
    // Waits longer than the 1500 ms that the same press is given at the end of the test, so a
    // switch started behind the bubble would have shown by now.
    h->Advance(2000);
    EXPECT_EQ(h->TopName(), "CampWideViewScene") << "the press went past the bubble to the scene button";
    EXPECT_FALSE(Module()->GetSceneButtons().IsSwitching());
    // One press on the bubble's button turns one page. Page 1 therefore also shows that the
    // earlier press on the tent flap turned none.
    h->Click(kBubbleButton.x, kBubbleButton.y);
    h->Advance(100);
    EXPECT_EQ(bubble->GetPage(), 1) << "the bubble did not get the press";

    CloseBubbles();
    // The same press at the same point now works, which proves that it was the bubble that held it
    // back before.
    h->Click(kTentFlap.x, kTentFlap.y);
    h->Advance(1500);
    EXPECT_EQ(h->TopName(), "TentInterior2Scene");
}

TEST_F(SceneRoutingTest, ACarriedItemKeepsTheHudOutOfThePress)
{
    struct Case {
        bool carrying;
        // Both rounds play in one scene. The empty-handed one opens the pause dialog and must
        // close it again before the carrying one starts.
        bool pauses;
    } cases[] = {{false, true}, {true, false}};
    GiveItem("dates");
    Open("CampWideViewScene");
    CloseBubbles();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.carrying ? "carrying" : "empty-handed");
        if (c.carrying) PickUp("dates");
        ASSERT_EQ(VeCursorMgr::GetInstance()->HasObject(), c.carrying);
        h->Click(kHudPause.x, kHudPause.y);
        h->Advance(100);
        EXPECT_EQ(Paused(), c.pauses);
        EXPECT_TRUE(Bar()->HasItem("dates")) << "the item did not go back to the bar";
        EXPECT_FALSE(VeCursorMgr::GetInstance()->HasObject());
        // Escape closes the dialog and 600 ms cover its pop-out. The check after it makes sure
        // that the next round's press can reach the HUD.
        if (Paused()) {
            h->Key(TEvent::kEscape);
            h->Advance(600);
        }
        ASSERT_TRUE(Dialogs()->IsEmpty());
    }
}

TEST_F(SceneRoutingTest, ACarriedItemNeverLeavesThroughAnExit)
{
    struct Case {
        bool carrying;
        // The carrying case must come first, because the empty-handed one leaves the scene that
        // both cases use.
        const char* after;
    } cases[] = {{true, "DesertPathForkScene"}, {false, "DesertHillScene"}};
    GiveItem("dates");
    Open("DesertPathForkScene");
    CloseBubbles();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.carrying ? "carrying" : "empty-handed");
        if (c.carrying) PickUp("dates");
        h->MouseMove(400, 40);  // the exit up to the dune top
        h->Advance(50);
        // The exit is already out of reach on hovering: while an item is carried, navigation has
        // no current region, so the click that follows has nothing to follow.
        EXPECT_EQ(Module()->GetNavigation().GetCurrent() != nullptr, !c.carrying) << "the exit cursor";
        h->Click(400, 40);
        h->Advance(1200);
        EXPECT_EQ(h->TopName(), c.after);
        EXPECT_TRUE(Bar()->HasItem("dates")) << "the item did not go back to the bar";
        EXPECT_FALSE(VeCursorMgr::GetInstance()->HasObject());
    }
}

TEST_F(SceneRoutingTest, EscapePausesExceptWhileFadingOrLeaving)
{
    Open("DesertPathForkScene", 100);
    h->Key(TEvent::kEscape);
    EXPECT_FALSE(Paused()) << "while fading in";

    h->Advance(600);
    CloseBubbles();
    h->Key(TEvent::kEscape);
    h->Advance(50);
    ASSERT_TRUE(Paused()) << "in a running scene";
    // Pausing sets two things, the module's own pause and the lock on its exits. Both have to be
    // undone when the pause ends.
    EXPECT_TRUE(Module()->IsPaused());
    EXPECT_TRUE(Module()->GetNavigation().IsDisabled());

    // Escape reaches the open pause dialog, which pops out.
    h->Key(TEvent::kEscape);
    h->Advance(600);
    EXPECT_TRUE(Dialogs()->IsEmpty());
    EXPECT_TRUE(Module()->GetPauseDialog() == nullptr);

    h->Click(400, 40);  // the exit up to the dune top
    // No time passes between the click and this check: the press itself marks the scene as
    // leaving, so Escape comes while the old scene is still on top.
    ASSERT_TRUE(Module()->IsLeaving());
    h->Key(TEvent::kEscape);
    h->Advance(50);
    EXPECT_FALSE(Paused()) << "while leaving";
}

TEST_F(SceneRoutingTest, ResumeGoesBackToTheScene)
{
    Open("DesertPathForkScene");
    CloseBubbles();
    h->Click(kHudPause.x, kHudPause.y);  // the HUD's pause button sends "pause" on release
    h->Advance(1100);
    ASSERT_TRUE(Paused());
    h->Click(kResume.x, kResume.y);
    h->Advance(600);
    EXPECT_TRUE(Dialogs()->IsEmpty());
    EXPECT_TRUE(Module()->GetPauseDialog() == nullptr);
    EXPECT_FALSE(Module()->IsPaused());
    EXPECT_FALSE(Module()->GetNavigation().IsDisabled());
    // The pointer has to move and a frame has to pass before navigation picks its current region
    // again, so the flags alone would not show that the exits work.
    h->MouseMove(400, 40);
    h->Advance(50);
    EXPECT_TRUE(Module()->GetNavigation().GetCurrent() != nullptr) << "the exits did not come back";
    h->Click(400, 40);
    h->Advance(1500);
    EXPECT_EQ(h->TopName(), "DesertHillScene");
}

TEST_F(SceneRoutingTest, TheResumeMessageEndsThePauseToo)
{
    Open("DesertPathForkScene");
    CloseBubbles();
    h->Key(TEvent::kEscape);
    h->Advance(1100);
    ASSERT_TRUE(Module()->IsPaused());
    ASSERT_TRUE(Module()->GetNavigation().IsDisabled());
    // The message is sent without a press on the dialog and without advancing the clock, so both
    // flags must be cleared while it is being handled.
    EXPECT_TRUE(h->RunLua("SendGameMessage('resume')"));
    EXPECT_FALSE(Module()->IsPaused());
    EXPECT_FALSE(Module()->GetNavigation().IsDisabled());
}

TEST_F(SceneRoutingTest, TheMainMenuButtonSavesAndLeaves)
{
    // Each case presses its buttons in the pause dialog of a fresh visit.
    struct Case {
        const char* what;
        bool prompt;               // the player's save prompt
        // Pressed in this order, with 1100 ms after each one, so that the save question has popped
        // in before its own buttons are pressed.
        std::vector<TPoint> presses;
        bool leaves;
        // Differs from prompt only in the last case, where the press on the box at (266, 326)
        // turns the prompt off before yes is pressed.
        bool promptAfter;
    } cases[] = {
        {"prompt off", false, {kMainMenu}, true, false},
        {"prompt on, no", true, {kMainMenu, kNo}, false, true},
        {"prompt on, yes", true, {kMainMenu, kYes}, true, true},
        {"prompt on, box pressed, yes", true, {kMainMenu, TPoint(266, 326), kYes}, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        UserManager* users = UserManager::GetInstance();
        // A non-empty GetGame means that the prompt is on. The setting carries over from case to
        // case and can only be toggled, so it is toggled just when it differs from what the case
        // wants: empty with a prompt wanted, or set with none wanted.
        if (users->GetGame().empty() == c.prompt) users->ToggleSaveInfo();
        Open("DesertPathForkScene");
        CloseBubbles();
        h->Key(TEvent::kEscape);
        h->Advance(1100);
        for (const TPoint& p : c.presses) {
            h->Click(p.x, p.y);
            h->Advance(1100);
        }
        EXPECT_EQ(h->TopName() == "mainmenu", c.leaves) << h->TopName().c_str();
        EXPECT_EQ(!users->GetGame().empty(), c.promptAfter);
        if (c.leaves) {
            // Every dialog goes at the stack's next update.
            int step = 16;
            Dialogs()->Update(&step);
            EXPECT_TRUE(Dialogs()->IsEmpty());
            // The save must name the scene that was left, although the menu is on top by now.
            EXPECT_EQ(SaveGameData::GetInstance().ScreenObjectStatus().currentScreenName, "DesertPathForkScene");
        } else {
            EXPECT_TRUE(Paused()) << "the pause dialog should stay after no";
            // After no the dialog is still open; it is closed here so that the next case opens its
            // scene on an empty stack.
            h->Key(TEvent::kEscape);
            h->Advance(600);
        }
    }
}

// 500 ms is the longest step that still counts. In unsigned arithmetic 900 - 1000 becomes a huge
// number, far over that limit, while 8 - 0xFFFFFFF0 wraps round to 24, so a clock that passes its
// maximum still gives an ordinary step.
TEST_F(SceneRoutingTest, FrameStepsOverHalfASecondOrBackwardsCountAsNothing)
{
    struct Case {
        unsigned last, now, step;
    } cases[] = {{1000, 1016, 16}, {1000, 1500, 500}, {1000, 1600, 0}, {1000, 900, 0}, {0xFFFFFFF0u, 8, 24}};
    for (const Case& c : cases)
        EXPECT_EQ(ModuleContainer::StepBetween(c.last, c.now), c.step) << c.last << " -> " << c.now;
}

}  // namespace
