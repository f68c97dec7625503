// Moves a scale or alpha value of an image from one value to another over
// about 1000 / k ms when stepped with k times the frame step, and announces the
// end with a game message. The values, image and message are passed to every
// Update, so one tween can drive different changes.
#pragma once

#include "bwlib/str.h"

class VeImage;

class VeTween {
public:
    // Kinds of change.
    enum Kind { kScale = 0, kAlpha = 1, kScaleAndAlpha = 2 };

    void Start(bool loop);
    // Applies the value for this frame, then advances by step / 1000. The first
    // frame applies `from`; the message is sent (synchronously) in the frame
    // that applies `to`.
    void Update(VeImage* image, float from, float to, int kind, const str& message, unsigned step);
    bool IsActive() const { return active; }
    float GetElapsed() const { return elapsed; }

private:
    float elapsed = 0;
    bool active = false;
    bool loop = false;
};
