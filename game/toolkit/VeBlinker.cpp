/*
 * Chains two tweens through their end messages: shrinking starts growing, and growing counts one
 * blink down. Start(2) therefore shrinks and grows twice before the name is sent.
 */
#include "toolkit/VeBlinker.h"

#include "toolkit/VeScriptHost.h"

VeBlinker::VeBlinker(const str& name_)
    : zoomInMsg("blinkerZoomIn_" + name_), zoomOutMsg("blinkerZoomOut_" + name_), name(name_)
{
}

void VeBlinker::Start(int blinks)
{
    remaining = blinks;
    zoomOut.Start(false);
}

void VeBlinker::Update(VeImage* image, unsigned dt, int zoomInFactor, int zoomOutFactor)
{
    // Start(0) ends here on every step and never sends the name.
    if (remaining < 1) return;
    zoomIn.Update(image, 0.89f, 1.0f, VeTween::kScaleAndAlpha, zoomInMsg, dt * zoomInFactor);
    zoomOut.Update(image, 1.0f, 0.89f, VeTween::kScaleAndAlpha, zoomOutMsg, dt * zoomOutFactor);
}

void VeBlinker::OnGameMessage(const str& message)
{
    if (message == zoomInMsg) {
        --remaining;
        if (remaining == 0)
            VeScriptHost::SendGameMessage(name);
        else
            zoomOut.Start(false);
    } else if (message == zoomOutMsg) {
        zoomIn.Start(false);
    }
}
