/*
 * Shows the pause menu with its four buttons, options box and help bubbles. A pressed button sends
 * a named game message, which returns through the dialog stack to OnGameMessage, where the action
 * is chosen. Resume pops the dialog out, and the way to the main menu asks about saving first when
 * a game is under way.
 */
#include "scenes/PauseDialog.h"

#include "bwlib/event.h"
#include "bwlib/xml.h"
#include "core/GameScript.h"
#include "core/UserManager.h"
#include "scenes/SaveYesNoDialog.h"
#include "toolkit/VeDialogMgr.h"

namespace {
const char* const kFont = "HiddenObject/UI/Font/Requiem.mvec";
}

PauseDialog::PauseDialog() : fader("")
{
    Build();
}

PauseDialog::~PauseDialog() {}

void PauseDialog::Build()
{
    TXmlNode document;
    document.ParseFile("Pause/Data/Pause.xml");
    // Without the file (or its Pause element) the help button shows nothing.
    bubbles.Load(document.GetChild("Pause"));
    // Comes before the buttons and the title, since both are placed relative to position.
    VeDialog::Init("HiddenObject/Image/dialog_bg", "HiddenObject/UI/Background/PauseFrame", "PauseDialog", 400, 300);
    CreateButtons();
    options.Init("options", "HiddenObject/UI/background/options_box", 400, 300, "HiddenObject/Script/options.lua");
    const float x = position.x, y = position.y;
    // TColor is red, green, blue, alpha: the title's components (256, 0, 0, 0)
    // would draw it fully transparent, so it is drawn opaque black like the
    // other dialog labels.
    title.Init(UiButton::LookUpString("gamepaused"), x, y - 116, kFont, 400, 300, 1, 18, TColor(0, 0, 0, 1));
}

void PauseDialog::CreateButtons()
{
    style.image[0] = "HiddenObject/UI/Button/uiButtonNormal";
    style.image[1] = "HiddenObject/UI/Button/uiButtonOver";
    style.image[2] = "HiddenObject/UI/Button/uiButtonOver";
    style.image[3] = "HiddenObject/UI/Button/uiButtonNormal";
    style.fontPath = kFont;
    style.fontSize = 22;
    style.clickSound = "HiddenObject/Audio/Sfx/buttonclick.ogg";
    const float x = position.x, y = position.y;
    // With position at (400, 300) this button lies at (304, 365), below resume at 210, options at
    // 262 and help at 313, so the creation order is not the order on screen.
    mainMenuButton.Init("mainMenuButton", TVec2(x - 96, y + 65), "mainmenu", &style, "", "mainMenuButtonPress", false,
                        0, 0, 0, 0);
    resumeButton.Init("resumeButton", TVec2(x - 96, y - 90), "resume", &style, "", "resumeButtonPress", false, 0, 0,
                      0, 0);
    optionButton.Init("optionButton", TVec2(x - 96, y - 38), "options", &style, "", "optionButtonPress", false, 0, 0,
                      0, 0);
    helpButton.Init("helpButton", TVec2(x - 96, y + 13), "help", &style, "", "helpButtonPress", false, 0, 0, 0, 0);
}

void PauseDialog::Update(int* dt)
{
    // A null pointer or a negative step counts as 0; converted directly, -1 would become a step of
    // over four billion.
    const unsigned step = (dt && *dt > 0) ? static_cast<unsigned>(*dt) : 0u;
    for (UiButton* button : buttons) button->Update(step);
    VeDialog::Update(dt);
    options.Update(step);
}

void PauseDialog::Draw()
{
    VeDialog::Draw();
    for (UiButton* button : buttons) button->Draw();
    options.Draw();
    title.Draw();
}

void PauseDialog::OnGameMessage(str message)
{
    bubbles.OnGameMessage(message, &fader, nullptr);
    options.OnGameMessage(message);
    if (message == "resumeButtonPress") {
        // A second press while the dialog is already closing must not start the closing again.
        if (!IsPopOutRunning()) PopOut();
    } else if (message == "optionButtonPress") {
        if (!options.IsAnimating()) options.StartZoomIn();
    } else if (message == "helpButtonPress") {
        bubbles.Show("pauseHelpDialog");
    } else if (message == "mainMenuButtonPress") {
        UserManager* users = UserManager::GetInstance();
        if (users && !users->GetGame().empty() && !pendingSave) {
            // The pointer is kept to recognise the end of this question by its pop-out message;
            // the dialog stack owns the object.
            pendingSave = new SaveYesNoDialog();
            VeDialogMgr::GetInstance()->Push(pendingSave);
        } else {
            // Reaches ModuleContainer::OnGameMessage through the script binding; its "toMainMenu"
            // branch saves the game and swaps the window.
            RunGameLua("SendGameMessage('toMainMenu');");
            PopOut();
            VeDialogMgr::GetInstance()->CloseAll();
        }
    } else if (pendingSave && message == pendingSave->GetPopOutEffectMsg()) {
        pendingSave = nullptr;  // the stack deletes it
    }
    VeDialog::OnGameMessage(message);
}

bool PauseDialog::OnKeyDown(int key)
{
    // Every key is reported as handled, so none gets past the pause dialog; Escape closes it
    // unless it is closing already.
    if (key == TEvent::kEscape && !IsPopOutRunning()) PopOut();
    return true;
}

bool PauseDialog::OnKeyUp(int)
{
    return true;
}

bool PauseDialog::OnMouseDown(TPoint point)
{
    for (UiButton* button : buttons) button->OnMouseDown(point);
    return true;
}

bool PauseDialog::OnMouseMove(TPoint point)
{
    for (UiButton* button : buttons) button->OnMouseMove(point);
    return true;
}

bool PauseDialog::OnMouseHover(TPoint)
{
    return true;
}

bool PauseDialog::OnMouseUp(TPoint point)
{
    for (UiButton* button : buttons) button->OnMouseUp(point);
    return true;
}

std::string PauseDialog::Describe() const
{
    std::string told = "dialog=" + name.std() + " button=";
    // Gives the four buttons in array order with ";" between them, as in "dialog=PauseDialog
    // button=a;b;c;d", where each letter stands for one button's own description.
    for (int i = 0; i < 4; ++i) told += (i ? ";" : "") + buttons[i]->Describe();
    return told;
}
