/*
 * Adds a stand picture at the lamp's own position and replaces the lamp's drawing, so that the
 * stand can go between its two halves.
 */
#include "puzzles/hanginglamp/HangingLamp.h"

HangingLamp::HangingLamp(int index, const str& standPath, const str& holderPath, const str& collisionPath,
                         const str& litSoundPath, const str& extinguishSoundPath, float x, float y,
                         const WallLampAnimEntry& lit, const WallLampAnimEntry& fire,
                         const WallLampAnimEntry& reflection, const WallLampAnimEntry& extinguish)
    : WallLamp(index, holderPath, collisionPath, litSoundPath, extinguishSoundPath, x, y, lit, fire, reflection,
               extinguish)
{
    standImage.InitFromPath(standPath, x, y, "", 1.0f, true, 0);
}

void HangingLamp::Draw()
{
    // Later pictures cover earlier ones, so this order is what keeps the holder in front.
    DrawFlames();
    standImage.Draw();
    DrawHolder();
}
