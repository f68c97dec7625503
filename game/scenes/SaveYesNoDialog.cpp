/*
 * Asks a yes/no question with a check box on top of the pause menu and carries out the answer.
 * Build places the buttons, the box and the two labels around the dialog's position, and Update
 * and Draw pass each frame on to them. The buttons carry message names, and the work is done when
 * those names arrive in OnGameMessage, not in the mouse handlers. Each input handler returns true
 * whatever the children do with the event.
 */
#include "scenes/SaveYesNoDialog.h"

#include "core/GameScript.h"
#include "core/UserManager.h"
#include "scenes/DialogStyles.h"
#include "toolkit/VeDialogMgr.h"

namespace {
const char* const kFont = "HiddenObject/UI/Font/Requiem.mvec";
}

SaveYesNoDialog::SaveYesNoDialog()
{
    Build();
}

void SaveYesNoDialog::Build()
{
    VeDialog::Init("HiddenObject/Image/dialog_bg", "HiddenObject/UI/Background/small_popup", "SaveYesNoDialog", 400,
                   300);
    // Read after Init, which is given the dialog's place. With position at 400, 300 the yes button
    // lands at 240, 385 and the no button at 440, 385.
    const float x = position.x, y = position.y;

    // The buttons are handed the address of the style, so it is a member rather than a local and
    // is filled before they are set up.
    buttonStyle = PauseButtonStyle();
    yesButton.Init("yesButton", TVec2(x - 160, y + 85), "yes", &buttonStyle, "", "yesButtonPress", false, 0, 0, 0, 0);
    noButton.Init("noButton", TVec2(x + 40, y + 85), "no", &buttonStyle, "", "noButtonPress", false, 0, 0, 0, 0);

    checkStyle = DialogCheckStyle();
    doNotShowAgain.Init("doNotShowAgain", TVec2(x - 150, y + 10), "", &checkStyle, "", "doNotShowAgainSelected", false,
                        1, 0, 0, 0);

    checkLabel.Init("Do not show this message again.", x + 25, y + 20, kFont, 400, 300, 1, 18, TColor(0, 0, 0, 1));
    // The question in two lines centred on the dialog.
    questionLabel.Init("Your game will be saved.\nContinue?", x, y - 70, kFont, 350, 300, 1, 25, TColor(0, 0, 0, 1));
}

void SaveYesNoDialog::Update(int* dt)
{
    // A null or negative dt counts as a step of 0 for the children, while the base class gets the
    // pointer as it came.
    const unsigned step = (dt && *dt > 0) ? static_cast<unsigned>(*dt) : 0u;
    VeDialog::Update(dt);
    yesButton.Update(step);
    noButton.Update(step);
    doNotShowAgain.Update(step);
}

void SaveYesNoDialog::Draw()
{
    VeDialog::Draw();
    checkLabel.Draw();
    questionLabel.Draw();
    yesButton.Draw();
    noButton.Draw();
    doNotShowAgain.Draw();
}

void SaveYesNoDialog::OnGameMessage(str message)
{
    VeDialog::OnGameMessage(message);
    if (message == "yesButtonPress") {
        UserManager* users = UserManager::GetInstance();
        // State 0 is the one that changes the player's setting. The box is read only on yes, so
        // answering no leaves the setting alone.
        if (doNotShowAgain.GetState() == 0 && users) users->ToggleSaveInfo();
        PopOut();
        // The stack owns its dialogs, so no member is used from here on. The last step goes
        // through the script's SendGameMessage, not through this object.
        VeDialogMgr::GetInstance()->CloseAll();
        RunGameLua("SendGameMessage('toMainMenu');");
    } else if (message == "noButtonPress") {
        // A second press while the dialog is already popping out does not start the effect again.
        if (!popOutEffect.IsActive()) PopOut();
    }
}

bool SaveYesNoDialog::OnKeyDown(int)
{
    return true;  // Escape does not close the question
}

bool SaveYesNoDialog::OnKeyUp(int)
{
    return true;
}

bool SaveYesNoDialog::OnMouseDown(TPoint point)
{
    yesButton.OnMouseDown(point);
    noButton.OnMouseDown(point);
    doNotShowAgain.OnMouseDown(point);
    return true;
}

bool SaveYesNoDialog::OnMouseMove(TPoint point)
{
    yesButton.OnMouseMove(point);
    noButton.OnMouseMove(point);
    doNotShowAgain.OnMouseMove(point);
    return true;
}

bool SaveYesNoDialog::OnMouseHover(TPoint)
{
    return true;
}

bool SaveYesNoDialog::OnMouseUp(TPoint point)
{
    yesButton.OnMouseUp(point);
    noButton.OnMouseUp(point);
    doNotShowAgain.OnMouseUp(point);
    return true;
}

std::string SaveYesNoDialog::Describe() const
{
    return "dialog=" + name.std() + " button=" + yesButton.Describe() + ";" + noButton.Describe();
}
