// A picture that swings like a pendulum about a chosen point of itself, its
// swing dying down over a given time (or never, with a duration of 0).
//
// Pivot modes (w, h the picture's size): 0 (w/2, h/2), 1 (w/2, -h/2),
// 2 (-w/2, h/2), 3 (-w/2, -h/2), 4 (0, -h/2), 5 turns in place.
#pragma once

#include "bwlib/geom.h"
#include "bwlib/str.h"
#include "toolkit/VeImage.h"

class VeTexture;

class PivotAnimation : public VeImage {
public:
    PivotAnimation(VeTexture* texture, float x, float y, str name, float alpha, bool centred, int layer);
    ~PivotAnimation() override;

    void SetSwing(float amplitude, int pivotMode, float frequency, float duration);
    // A new pivot animation stands still until it is resumed.
    void Resume() { paused = 0; }
    void Update(unsigned dt);

    bool IsPaused() const { return paused != 0; }
    bool IsDone() const { return done; }
    float GetAmplitude() const { return amplitude; }
    float GetSwingAngle() const { return swingAngle; }
    TVec2 GetPivot() const { return pivot; }

private:
    void UpdatePivotOffset();

    int paused = 1;
    int pivotMode = 0;
    TVec2 pivot;
    float amplitude = 0;
    float frequency = 0;
    float duration = 0;
    // The current swing value; the image's own accumulated rotation is separate.
    float swingAngle = 90;
    float phase = 0;
    float elapsedMs = 0;
    float maxAmplitude = 0;
    bool growing = false;
    bool done = false;
    TVec2 pivotOffset;
};
