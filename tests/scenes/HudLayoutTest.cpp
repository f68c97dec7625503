// The in-scene HUD and the dialogs' buttons as they are laid out at 800 x 600:
// every panel on the screen and clear of its neighbours, every label in the
// middle of its plate.
#include "ScenesFixture.h"

#include "bwlib/event.h"
#include "modules/ChatBubbleDialog.h"
#include "modules/HudPanel.h"
#include "scenes/SaveYesNoDialog.h"
#include "toolkit/UiButton.h"

namespace {

class HudLayoutTest : public ScenesFixture {
protected:
    // The middle of the opaque rows of a button's plate at its middle column,
    // against the middle of its label's text.
    static void ExpectLabelInPlate(const UiButton& button)
    {
        const VeImage& plate = button.GetPicture(0);
        TRect r = plate.GetRect();
        int x = (r.left + r.right) / 2, top = -1, bottom = -1;
        for (int y = r.top; y < r.bottom; ++y)
            if (plate.HitTest(static_cast<float>(x), static_cast<float>(y), 150)) {
                if (top < 0) top = y;
                bottom = y;
            }
        ASSERT_GE(top, 0) << button.GetName().c_str();
        EXPECT_NEAR((top + bottom) / 2.0f, button.GetLabel().GetPosition().y, 2.0f) << button.GetName().c_str();
    }
};

TEST_F(HudLayoutTest, TheHudPanelsStayOnTheScreenAndClearOfEachOther)
{
    Open("DesertPathForkScene");
    CloseBubbles();
    HudPanel* hud = Module()->GetHud();
    ASSERT_TRUE(hud != nullptr);
    TRect frame = hud->GetRect(), plate = hud->GetScorePlate().GetRect(), hint = hud->GetHintDisabled().GetRect();
    TRect cap = Bar()->GetLeftCap().GetRect(), shelf = Bar()->GetRect();
    TRect pause = hud->GetPauseButton().GetPicture(0).GetRect(), help = hud->GetHelpButton().GetPicture(0).GetRect();
    EXPECT_LE(frame.bottom, 600);
    EXPECT_LE(plate.right, 803) << "the score plate's picture ends 3 px of transparency past the edge";
    EXPECT_LE(plate.bottom, hint.top) << "score plate over the hint";
    EXPECT_LE(std::max(pause.right, help.right), cap.left + 4) << "buttons over the bar's left end";
    EXPECT_LE(cap.right, shelf.left + 4) << "the left end over the shelf";
    EXPECT_LE(shelf.right, plate.left + 4) << "the shelf under the score";
    // The scarab count's digits start a fifth of a line below its line's top: under the icon.
    const VeTextLabel& count = Bar()->GetScarabCounter();
    float digitsTop = count.GetPosition().y - count.GetTextHeight() / 2.0f + count.GetTextHeight() / 5.0f;
    EXPECT_LE(Bar()->GetScarabIcon().GetRect().bottom, digitsTop);

    ExpectLabelInPlate(hud->GetPauseButton());
    ExpectLabelInPlate(hud->GetHelpButton());
}

TEST_F(HudLayoutTest, DialogLabelsSitInTheMiddleOfTheirPlates)
{
    Open("CampWideViewScene");
    h->Advance(1100);
    ChatBubbleDialog* bubble = dynamic_cast<ChatBubbleDialog*>(Dialogs()->GetTop());
    ASSERT_TRUE(bubble != nullptr);
    ExpectLabelInPlate(bubble->GetButton());
    CloseBubbles();

    h->Key(TEvent::kEscape);
    h->Advance(1100);
    PauseDialog* pause = dynamic_cast<PauseDialog*>(Dialogs()->GetTop());
    ASSERT_TRUE(pause != nullptr);
    for (int i = 0; i < 4; ++i) ExpectLabelInPlate(pause->GetButton(i));

    h->Click(400, 388);  // main menu: the save question
    h->Advance(1100);
    SaveYesNoDialog* save = dynamic_cast<SaveYesNoDialog*>(Dialogs()->GetTop());
    ASSERT_TRUE(save != nullptr);
    ExpectLabelInPlate(save->GetYesButton());
    ExpectLabelInPlate(save->GetNoButton());
}

}  // namespace
