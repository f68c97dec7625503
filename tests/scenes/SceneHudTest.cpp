// The HUD's score and buttons, the green cursor of scene buttons, the pause
// menu's help, the puzzle reward's flight, and the rock record every final
// save writes.
#include "ScenesFixture.h"

#include "bwlib/event.h"
#include "bwlib/prefs.h"
#include "modules/ChatBubbleDialog.h"
#include "modules/CollectedItemEffect.h"
#include "modules/HudPanel.h"

namespace {

class SceneHudTest : public ScenesFixture {};

TEST_F(SceneHudTest, TheHudShowsTheSavedScore)
{
    Open("DesertPathForkScene");
    CloseBubbles();
    HudPanel* hud = Module()->GetHud();
    ASSERT_TRUE(hud != nullptr);
    EXPECT_EQ(hud->GetScoreLabel().GetText(), "SCORE: 0");
    // Only ScoreKeeper is changed and the HUD is told nothing, so the new text after 20 ms shows
    // that the panel follows the total without help from the test.
    ScoreKeeper::GetInstance().Add(30);
    h->Advance(20);
    EXPECT_EQ(hud->GetScoreLabel().GetText(), "SCORE: 30");
}

TEST_F(SceneHudTest, TheHudPauseButtonActsOnReleaseOverIt)
{
    Open("DesertPathForkScene");
    CloseBubbles();
    struct Case {
        TPoint down, up;
        // Both cases press on the button and differ only in where they release. The pausing case
        // has to come last, because its dialog stays open and the next round would fail the check
        // for an empty dialog stack.
        bool pauses;
    } cases[] = {{TPoint(58, 580), TPoint(400, 300), false}, {TPoint(58, 580), TPoint(58, 580), true}};
    for (const Case& c : cases) {
        h->MouseMove(c.down.x, c.down.y);
        h->MouseDown(c.down.x, c.down.y);
        h->Advance(50);
        EXPECT_TRUE(Dialogs()->IsEmpty()) << "paused on the press";
        h->MouseMove(c.up.x, c.up.y);
        h->MouseUp(c.up.x, c.up.y);
        h->Advance(50);
        EXPECT_EQ(dynamic_cast<PauseDialog*>(Dialogs()->GetTop()) != nullptr, c.pauses);
    }
}

TEST_F(SceneHudTest, TheGreenCursorFollowsActiveButtonsUnlessAnItemIsCarried)
{
    // The bar is process-wide and not part of a scene, so an item given before Open is still there
    // in the camp.
    GiveItem("dates");
    Open("CampWideViewScene");
    CloseBubbles();
    SceneButtonMgr& buttons = Module()->GetSceneButtons();
    h->MouseMove(230, 300);  // over the tent flap
    EXPECT_TRUE(buttons.IsGreenCursorSet());
    // A second move within the same button must keep the green cursor, not switch it off again.
    h->MouseMove(232, 302);  // still over it
    EXPECT_TRUE(buttons.IsGreenCursorSet());
    h->MouseMove(400, 450);  // off every button
    EXPECT_FALSE(buttons.IsGreenCursorSet());

    PickUp("dates");
    h->MouseMove(230, 300);
    EXPECT_FALSE(buttons.IsGreenCursorSet()) << "green cursor while carrying";
    // The item must not be lost when a press made while carrying it changes the scene, hence the
    // check of the bar after the switch.
    h->Click(230, 300);  // the press still leads into the tent
    h->Advance(1200);
    EXPECT_EQ(h->TopName(), "TentInterior2Scene");
    EXPECT_TRUE(Bar()->HasItem("dates"));
}

TEST_F(SceneHudTest, ThePauseMenuHelpShowsItsBubble)
{
    Open("DesertPathForkScene");
    CloseBubbles();
    h->Key(TEvent::kEscape);
    // The pause dialog gets the same 1100 ms for its pop-in that CloseBubbles gives a bubble, so
    // that the click meets a finished dialog.
    h->Advance(1100);
    PauseDialog* pause = dynamic_cast<PauseDialog*>(Dialogs()->GetTop());
    ASSERT_TRUE(pause != nullptr);
    h->Click(400, 336);  // help
    h->Advance(50);
    ChatBubbleDialog* help = dynamic_cast<ChatBubbleDialog*>(Dialogs()->GetTop());
    ASSERT_TRUE(help != nullptr);
    EXPECT_EQ(help->GetName(), "pauseHelpDialog");
}

TEST_F(SceneHudTest, TheRewardReachesTheBarOneSecondAfterItsClickAndOnlyOnce)
{
    // 25 and 40 divide 1000 and hit the full second exactly, while 16 steps over it, from 992 to
    // 1008.
    for (unsigned step : {16u, 25u, 40u}) {
        SCOPED_TRACE(step);
        // The bar outlives each round; without this the last check could find the amulet of the
        // round before.
        Bar()->RemoveAllItems();
        CollectedItemEffect reward("scarabAmulet", "Modules/Chapter1/Items/scarabAmulet", "",
                                   "Modules/Chapter1/Items/scarabAmulet");
        const TPoint at(395, 260);
        EXPECT_FALSE(reward.OnMouseDown(at)) << "a click before the fade-in ended";
        for (unsigned t = 0; t < 1000; t += step) reward.Update(step);
        reward.OnGameMessage("scrollFadeIn");  // the owner passes the fade-in's end on
        ASSERT_TRUE(reward.IsReady());
        ASSERT_TRUE(reward.OnMouseDown(at));
        EXPECT_FALSE(reward.OnMouseDown(at)) << "a second click during the flight";
        // The frame that arrives is the first one after a full second of flight.
        int arrivals = 0;
        unsigned flown = 0, arrivedAfter = 0;
        // The flight time is added after Update, so arrivedAfter is the time flown before the
        // arriving frame: 1008 for steps of 16, 1000 for 25 and 40. The loop runs on to 1500 so
        // that a second arrival would be counted.
        for (unsigned t = 0; t <= 1500; t += step) {
            if (reward.Update(step)) {
                ++arrivals;
                arrivedAfter = flown;
            }
            flown += step;
        }
        EXPECT_EQ(arrivals, 1);
        EXPECT_GE(arrivedAfter, 1000u);
        EXPECT_LT(arrivedAfter, 1000u + step);
        EXPECT_TRUE(Bar()->HasItem("scarabAmulet"));
    }
}

TEST_F(SceneHudTest, EveryFinalSaveWritesTheEmptyRockRecord)
{
    TPrefs* prefs = UserManager::GetInstance()->GetPrefs();
    unsigned char record[8];
    // The record must be missing at first, or finding it later would not prove that quitting wrote
    // it.
    ASSERT_FALSE(prefs->GetBinary("rockInventoryDatanumberOfItems", record, 8, 0));
    Open("DesertPathForkScene");
    h->RunLua("SendGameMessage('quit')");
    ASSERT_TRUE(prefs->GetBinary("rockInventoryDatanumberOfItems", record, 8, 0));
    for (unsigned char b : record) EXPECT_EQ(b, 0) << "no rocks, strip hidden";
    EXPECT_TRUE(RockInventory::GetInstance()->GetSavedNames().empty());
}

}  // namespace
