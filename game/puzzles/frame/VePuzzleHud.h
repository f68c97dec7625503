// The small HUD of the puzzles that replace the in-scene one (pyramid, clay
// pots, both hieroglyph puzzles): a frame, the points plate, the pause and
// help buttons, a progress text the puzzle sets, the level timer (an
// animation) and the skip meter. The meter fills while the player works;
// full, it reads "SKIP", and a click on it sends "skip", which the module
// answers (ModuleContainer). The puzzle holds it by value, clears hudEnabled,
// and forwards its frame step, Draw, mouse events and every game message.
//
// Setting up a level: SetAnimDelays(level time / GetHintTimerFrameCount(),
// skip time), then SetHintTimerFrame(0) and PlayHintTimer(); the puzzle
// watches GetHintTimerFrame() reach GetHintTimerFrameCount() - 1 for a time-out.
#pragma once

#include <string>

#include <boost/shared_ptr.hpp>

#include "bwlib/geom.h"
#include "bwlib/str.h"
#include "toolkit/ButtonStyle.h"
#include "toolkit/UiButton.h"
#include "toolkit/VeAnim.h"
#include "toolkit/VeImage.h"
#include "toolkit/VeTextLabel.h"

class TSound;
class TTextGraphic;

class VePuzzleHud : public VeImage {
public:
    explicit VePuzzleHud(bool withHintTimer);
    ~VePuzzleHud() override;
    VePuzzleHud(const VePuzzleHud&) = delete;
    VePuzzleHud& operator=(const VePuzzleHud&) = delete;

    void Update(unsigned dt);
    void Draw() override;
    bool OnMouseDown(const TPoint& point);
    bool OnMouseMove(const TPoint& point);
    bool OnMouseUp(const TPoint& point);
    void OnGameMessage(const str& message);

    void SetLabelText(const str& text) { progressLabel.SetText(text); }

    void SetSkipFrame(int n) { skipAnim.SetFrame(n); }
    void PlaySkipAnim() { skipAnim.Play(); }
    void PauseSkipAnim() { skipAnim.Pause(); }
    // The meter full at once: "SKIP" and the skip button shown.
    void ShowSkip();

    // Each does nothing (or answers 0, -1, -1) without a level timer.
    void PlayHintTimer();
    void PauseHintTimer();
    void StopHintTimer();
    void ResetHintTimer();
    int SetHintTimerFrame(int n);
    int GetHintTimerFrame() const;
    int GetHintTimerFrameCount() const;
    // The timer's time per frame and the meter's whole filling time, in ms; a
    // value that is no finite, non-negative number leaves the delay as it is.
    void SetAnimDelays(float timerFrameDelay, float skipTotalTime);

    const VeAnim* GetHintTimer() const { return hintTimer; }
    const VeAnim& GetSkipAnim() const { return skipAnim; }
    const VeAnim* GetSkipAnim1() const { return skipAnim1; }
    str GetSkipText() const;
    const VeTextLabel& GetProgressLabel() const { return progressLabel; }
    const VeImage& GetPointsPlate() const { return pointsPlate; }
    bool PointsHidden() const { return hidePoints; }
    const UiButton& GetPauseButton() const { return pauseButton; }
    const UiButton& GetHelpButton() const { return helpButton; }
    // For "look": "hud=help@x,y;pause@x,y", a point on each button's picture.
    std::string DescribeButtons() const;

private:
    void ShowSkipState();

    VeImage pointsPlate;
    ButtonStyle buttonStyle;
    UiButton pauseButton;
    UiButton helpButton;
    float hudY = 490.0f;
    float lastStep = 0;
    TPoint lastMouse;
    TPoint lastPress;
    bool pressSeen = false;
    boost::shared_ptr<TSound> popupSound;
    boost::shared_ptr<TSound> foundSound;
    VeAnim* hintTimer = nullptr;  // owned
    VeAnim skipAnim;
    VeAnim* skipAnim1 = nullptr;  // owned
    TTextGraphic* skipText = nullptr;  // owned
    VeTextLabel progressLabel;
    bool hidePoints = false;
};
