// The in-game pause menu on the dialog stack: resume, options, help and main
// menu, the options pop-up, a help bubble and the title. The main-menu button
// first asks through SaveYesNoDialog while the player's save prompt is on.
#pragma once

#include "modules/ChatBubbleMgr.h"
#include "toolkit/ButtonStyle.h"
#include "toolkit/UiButton.h"
#include "toolkit/VeDialog.h"
#include "toolkit/VePopupDialog.h"
#include "toolkit/VeScreenFader.h"
#include "toolkit/VeTextLabel.h"

class SaveYesNoDialog;

class PauseDialog : public VeDialog {
public:
    // Builds everything; the caller pushes it on the dialog stack.
    PauseDialog();
    ~PauseDialog() override;

    void Update(int* dt) override;
    void Draw() override;
    std::string Describe() const override;
    void OnGameMessage(str message) override;
    bool OnKeyDown(int key) override;
    bool OnKeyUp(int key) override;
    bool OnMouseDown(TPoint point) override;
    bool OnMouseMove(TPoint point) override;
    bool OnMouseHover(TPoint point) override;
    bool OnMouseUp(TPoint point) override;

    bool IsPopOutRunning() const { return popOutEffect.IsActive(); }
    SaveYesNoDialog* GetPendingSaveDialog() const { return pendingSave; }
    ChatBubbleMgr& GetChatBubbles() { return bubbles; }
    const VePopupDialog& GetOptions() const { return options; }
    const VeTextLabel& GetTitle() const { return title; }
    const UiButton& GetButton(int i) const { return *buttons[i]; }

private:
    void Build();
    void CreateButtons();

    // Update, drawing and input order: resume, option, help, main menu.
    UiButton resumeButton;
    UiButton optionButton;
    UiButton helpButton;
    UiButton mainMenuButton;
    UiButton* buttons[4] = {&resumeButton, &optionButton, &helpButton, &mainMenuButton};
    VePopupDialog options;
    SaveYesNoDialog* pendingSave = nullptr;  // not owned: the stack deletes it
    ChatBubbleMgr bubbles;
    VeScreenFader fader;  // unnamed: its bubbles never lead anywhere
    VeTextLabel title;
    ButtonStyle style;
};
