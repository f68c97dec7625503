/*
 * Shows a modal message with one button and a check box, placed relative to the dialog's position.
 * Key and mouse handlers report their input as handled, so nothing passes through to what lies
 * beneath. The button does not close the dialog directly: it sends "yesButtonPress", and
 * OnGameMessage starts the pop-out when that message arrives.
 */
#include "scenes/BonusYesNoDialog.h"

#include "scenes/DialogStyles.h"

namespace {
const char* const kLabelFont = "HiddenObject/UI/Font/times.mvec";
}

BonusYesNoDialog::BonusYesNoDialog()
{
    Build();
}

void BonusYesNoDialog::Build()
{
    // Runs before the buttons and labels are made, because their coordinates are offsets from the
    // position read afterwards.
    VeDialog::Init("HiddenObject/Image/dialog_bg", "HiddenObject/UI/Background/small_popup", "BonusYesNoDialog", 400,
                   300);
    CreateButtons();
    const float x = position.x, y = position.y;
    checkLabel.Init("Do not show this message again.", x + 25, y + 20, kLabelFont, 400, 300, 1, 18,
                    TColor(0, 0, 0, 1));
    messageLabel.Init("CONGRATULATIONS!  You've found all    the missing ancient Scarabs from Tamsin's collection "
                      "and unlocked a bonus game!",
                      x + 10, y - 70, kLabelFont, 350, 300, 1, 20, TColor(0, 0, 0, 1));
}

void BonusYesNoDialog::CreateButtons()
{
    const float x = position.x, y = position.y;
    // The styles are members because the buttons are given their addresses; a local style would be
    // gone when CreateButtons returns.
    buttonStyle = PauseButtonStyle();
    yesButton.Init("yesButton", TVec2(x - 55, y + 85), "ok", &buttonStyle, "", "yesButtonPress", false, 0, 0, 0, 0);
    checkStyle = DialogCheckStyle();
    doNotShowAgain.Init("doNotShowAgain", TVec2(x - 150, y + 10), "", &checkStyle, "", "doNotShowAgainSelected", false,
                        1, 0, 0, 0);
}

void BonusYesNoDialog::Update(int* dt)
{
    // A null or negative time becomes 0; cast directly, -5 would turn into a huge unsigned step.
    const unsigned step = (dt && *dt > 0) ? static_cast<unsigned>(*dt) : 0u;
    VeDialog::Update(dt);
    yesButton.Update(step);
    doNotShowAgain.Update(step);
}

void BonusYesNoDialog::Draw()
{
    VeDialog::Draw();
    checkLabel.Draw();
    messageLabel.Draw();
    yesButton.Draw();
    doNotShowAgain.Draw();
}

void BonusYesNoDialog::OnGameMessage(str message)
{
    VeDialog::OnGameMessage(message);
    // A repeated press while the dialog is already popping out must not start the effect again.
    if (message == "yesButtonPress" && !popOutEffect.IsActive()) PopOut();
}

bool BonusYesNoDialog::OnKeyDown(int)
{
    return true;
}

bool BonusYesNoDialog::OnKeyUp(int)
{
    return true;
}

bool BonusYesNoDialog::OnMouseDown(TPoint point)
{
    yesButton.OnMouseDown(point);
    doNotShowAgain.OnMouseDown(point);
    return true;
}

bool BonusYesNoDialog::OnMouseMove(TPoint point)
{
    yesButton.OnMouseMove(point);
    doNotShowAgain.OnMouseMove(point);
    return true;
}

bool BonusYesNoDialog::OnMouseHover(TPoint)
{
    return true;
}

bool BonusYesNoDialog::OnMouseUp(TPoint point)
{
    yesButton.OnMouseUp(point);
    doNotShowAgain.OnMouseUp(point);
    return true;
}

std::string BonusYesNoDialog::Describe() const
{
    return "dialog=" + name.std() + " button=" + yesButton.Describe();
}
