// Makes an image pulse: each blink shrinks it to 0.89 (scale and alpha) and
// grows it back to 1.0. The owner passes every game message on; when the
// blinks are done the blinker sends its name.
#pragma once

#include "bwlib/str.h"
#include "toolkit/VeTween.h"

class VeImage;

class VeBlinker {
public:
    explicit VeBlinker(const str& name);

    void Start(int blinks);
    void Update(VeImage* image, unsigned dt, int zoomInFactor, int zoomOutFactor);
    void OnGameMessage(const str& message);
    // A blinker with no blinks left is idle, whatever its tweens were left at
    // (Update does nothing then, so they would never end).
    bool IsActive() const { return remaining >= 1 && (zoomIn.IsActive() || zoomOut.IsActive()); }
    int GetRemaining() const { return remaining; }

private:
    VeTween zoomIn;
    VeTween zoomOut;
    str zoomInMsg;
    str zoomOutMsg;
    int remaining = 0;
    str name;
};
