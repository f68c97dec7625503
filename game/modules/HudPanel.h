// The strip at the bottom of scene screens and of the puzzles without a HUD of
// their own: the frame, the pause and help buttons, the score, the buttons that
// puzzles add, and inside it the inventory bar.
#pragma once

#include <vector>

#include <boost/shared_ptr.hpp>

#include "bwlib/geom.h"
#include "bwlib/str.h"
#include "toolkit/ButtonStyle.h"
#include "toolkit/UiButton.h"
#include "toolkit/VeImage.h"
#include "toolkit/VeTextLabel.h"
#include "toolkit/VeTween.h"

class TSound;

class HudPanel : public VeImage {
public:
    HudPanel();
    ~HudPanel() override;
    HudPanel(const HudPanel&) = delete;
    HudPanel& operator=(const HudPanel&) = delete;

    void Update(unsigned dt);
    void Draw() override;
    // The buttons take the press and act on release; never ends the module's routing.
    bool OnMouseDown(const TPoint& point);
    bool OnMouseMove(const TPoint& point);
    bool OnMouseUp(const TPoint& point);
    // The frame's opaque pixels.
    bool HitTest(const TPoint& point) const;
    void AddButton(const str& name, TVec2 position, const str& labelStringId, ButtonStyle* style,
                   const str& message, int state);
    void SetButtonLabel(const str& name, const str& text);
    void DisableButtons();
    void StopHighlight();
    void OnGameMessage(const str& message);
    bool BlocksInput() const { return false; }
    void PostDraw() {}
    void Noop(int) {}

    const UiButton& GetPauseButton() const { return pauseButton; }
    const UiButton& GetHelpButton() const { return helpButton; }
    const std::vector<UiButton*>& GetExtraButtons() const { return extraButtons; }
    const VeTextLabel& GetScoreLabel() const { return scoreLabel; }
    const VeImage& GetScorePlate() const { return scorePlate; }
    const VeImage& GetHintDisabled() const { return hintDisabled; }
    // Whether the HUD's own buttons show: not while a puzzle's button stands over them.
    bool PauseShown() const;
    bool HelpShown() const;

private:
    bool UnderExtraButton(const VeImage& picture) const;
    void UpdateScoreText();

    float hudY = 490.0f;
    VeImage frameMask;
    VeImage hintDisabled;
    VeImage potHighlight;
    VeImage scorePlate;
    VeTween highlightIn;
    VeTween highlightOut;
    float highlightStep = 0.008f;
    ButtonStyle buttonStyle;
    UiButton pauseButton;
    UiButton helpButton;
    std::vector<UiButton*> extraButtons;  // owned
    VeTextLabel scoreLabel;
    boost::shared_ptr<TSound> popupSound;
    TPoint lastMouse;
    TPoint lastPress;
    bool pressSeen = false;
    float lastStep = 0;
};
