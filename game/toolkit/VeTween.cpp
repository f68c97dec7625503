/*
 * Start rewinds the clock; while active, Update applies a clamped interpolation, sends the message
 * on reaching `to`, then stops or rewinds.
 */
#include "toolkit/VeTween.h"

#include "toolkit/NumericFunctions.h"
#include "toolkit/VeImage.h"
#include "toolkit/VeScriptHost.h"

void VeTween::Start(bool loop_)
{
    elapsed = 0;
    active = true;
    loop = loop_;
}

void VeTween::Update(VeImage* image, float from, float to, int kind, const str& message, unsigned step)
{
    if (!active) return;
    float v = ClampedLerp(from, to, elapsed);
    if (image) {
        if (kind == kScale || kind == kScaleAndAlpha) image->SetScale(v, v);
        if (kind == kAlpha || kind == kScaleAndAlpha) image->SetAlpha(v);
    }
    if (v == to) {
        VeScriptHost::SendGameMessage(message);
        if (loop)
            elapsed = 0;
        else
            active = false;
    }
    // Also runs after a loop's rewind, so with step 80 the next round begins at 0.08, not at 0.
    elapsed = static_cast<float>(elapsed + static_cast<double>(step) / 1000.0);
}
