/*
 * Swings a picture by a sine whose phase advances with time, and moves it so that it turns about a
 * chosen point. SetSwing gives the swing its size, speed and duration, and Resume must follow
 * before Update does anything. Each Update derives the angle first, then the position from that
 * angle.
 */
#include "toolkit/PivotAnimation.h"

#include <cmath>

PivotAnimation::PivotAnimation(VeTexture* texture, float x, float y, str name, float alpha, bool centred, int layer)
{
    InitFromTexture(texture, x, y, name, alpha, centred, layer);
    pivot = TVec2(x, y);
}

PivotAnimation::~PivotAnimation() {}

void PivotAnimation::SetSwing(float amplitude_, int pivotMode_, float frequency_, float duration_)
{
    amplitude = amplitude_;
    pivotMode = pivotMode_;
    frequency = frequency_;
    duration = duration_;
    maxAmplitude = amplitude_;
    // At rest Update adds the full height back in mode 4: with a height of 100 the offset is -50
    // and dy is 50 + 50 = 100. Taking the height off here leaves the picture at its given y. Each
    // call takes it off again.
    if (pivotMode == 4) pivot.y -= GetTextureHeight();
}

void PivotAnimation::UpdatePivotOffset()
{
    float w = GetTextureWidth(), h = GetTextureHeight();
    switch (pivotMode) {
    case 0: pivotOffset = TVec2(w / 2, h / 2); break;
    case 1: pivotOffset = TVec2(w / 2, -h / 2); break;
    case 2: pivotOffset = TVec2(-w / 2, h / 2); break;
    case 3: pivotOffset = TVec2(-w / 2, -h / 2); break;
    case 4: pivotOffset = TVec2(0, -h / 2); break;
    case 5: pivotOffset = TVec2(0, 0); break;
    // An unknown mode keeps the previous offset.
    default: break;
    }
}

void PivotAnimation::Update(unsigned dt)
{
    if (paused != 0) return;
    const float pi = 3.1415927f;

    // The amplitude is in degrees and falls by 1 every 2000 ms, whatever the duration.
    if (duration != 0) {
        if (done)
            elapsedMs = 0;
        else
            amplitude += (growing ? 1.0f : -1.0f) * dt / 2000.0f;
    }
    phase += frequency * dt / 2000.0f;
    swingAngle = std::sin(phase) * (amplitude * pi / 180);
    // The swing value is given to the image's rotation, which accumulates it.
    Rotate(swingAngle);

    UpdatePivotOffset();
    float s = std::sin(swingAngle), c = std::cos(swingAngle);
    float dx = pivotOffset.x * c + pivotOffset.y * s - pivotOffset.x;
    float dy = pivotOffset.x * s - pivotOffset.y * c - pivotOffset.y;
    if (pivotMode == 5)
        SetPosition(pivot.x, pivot.y);
    else
        SetPosition(pivot.x + dx, pivot.y + dy);

    elapsedMs += dt;
    // Both conditions must hold: an amplitude of 10 with a duration of 5000 ends just past 20
    // seconds, when the amplitude drops below 0.
    if (elapsedMs > duration && (amplitude < 0 || amplitude > maxAmplitude)) done = true;
}
