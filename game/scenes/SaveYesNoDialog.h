// The question the pause menu's main-menu button asks while a game is in
// progress: the game will be saved, continue? A check box switches the
// question off for this player.
#pragma once

#include "toolkit/ButtonStyle.h"
#include "toolkit/CheckBox.h"
#include "toolkit/UiButton.h"
#include "toolkit/VeDialog.h"
#include "toolkit/VeTextLabel.h"

class SaveYesNoDialog : public VeDialog {
public:
    // Builds everything; the pause dialog pushes it.
    SaveYesNoDialog();
    ~SaveYesNoDialog() override {}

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

    const CheckBox& GetCheckBox() const { return doNotShowAgain; }
    const UiButton& GetYesButton() const { return yesButton; }
    const UiButton& GetNoButton() const { return noButton; }

private:
    void Build();

    UiButton yesButton;
    UiButton noButton;
    CheckBox doNotShowAgain;
    VeTextLabel checkLabel;
    VeTextLabel questionLabel;
    ButtonStyle buttonStyle;
    ButtonStyle checkStyle;
};
