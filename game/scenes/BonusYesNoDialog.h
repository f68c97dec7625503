// The congratulations for a player who found the missing scarabs: it
// announces the bonus game. One button ("yesButtonPress", which the
// sarcophagus puzzle answers by opening the bonus pyramid) and a check box
// that is drawn and toggles but changes no setting.
#pragma once

#include "toolkit/ButtonStyle.h"
#include "toolkit/CheckBox.h"
#include "toolkit/UiButton.h"
#include "toolkit/VeDialog.h"
#include "toolkit/VeTextLabel.h"

class BonusYesNoDialog : public VeDialog {
public:
    BonusYesNoDialog();
    ~BonusYesNoDialog() override {}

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

    const UiButton& GetYesButton() const { return yesButton; }
    const CheckBox& GetCheckBox() const { return doNotShowAgain; }

private:
    void Build();
    void CreateButtons();

    UiButton yesButton;
    CheckBox doNotShowAgain;
    VeTextLabel checkLabel;
    VeTextLabel messageLabel;
    ButtonStyle buttonStyle;
    ButtonStyle checkStyle;
};
