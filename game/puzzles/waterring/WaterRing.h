// One ripple ring of a level: it shows its looping ring animation (with its
// sound at the start) for a little over 3 s, then plays the uniform ripple
// once and loops the repeat ripple until it is clicked. The clickable picture
// is only its hit area, never drawn.
#pragma once

#include <memory>

#include <boost/shared_ptr.hpp>

#include "bwlib/geom.h"
#include "bwlib/str.h"
#include "toolkit/VeAnim.h"
#include "toolkit/VeImage.h"

class TSound;

class WaterRing {
public:
    WaterRing(int index, str ringAnimPath, str onceAnimPath, str repeatAnimPath, str clickableImagePath,
              str soundPath, float x, float y);

    void StartRingAnim();
    // True in the frame the ring's 3 s have passed (nothing is advanced then).
    bool Update(unsigned dt);
    void OnGameMessage(const str& message);
    bool HitTest(const TPoint& point) const;
    void SetClickable() { clickable = true; }
    void OnClick();
    void Draw();

    int GetIndex() const { return index; }
    TVec2 GetPosition() const { return position; }
    const VeImage& GetClickImage() const { return clickImage; }
    bool IsDone() const { return done; }
    bool IsClickable() const { return clickable; }
    bool IsClicked() const { return clicked; }
    bool IsShowing() const { return timer >= 0; }
    const str& GetRingAnimPath() const { return ringAnimPath; }
    const boost::shared_ptr<TSound>& GetSound() const { return sound; }

private:
    void NewRingAnim();

    int index;
    TVec2 position;
    VeImage clickImage;
    std::unique_ptr<VeAnim> ringAnim, onceAnim, repeatAnim;
    str onceAnimName, ringAnimName;
    str ringAnimPath, onceAnimPath, repeatAnimPath;
    bool done = false, clickable = false, clicked = false;
    boost::shared_ptr<TSound> sound;
    int timer = -1;
};
