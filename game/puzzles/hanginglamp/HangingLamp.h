// One hanging lamp: a wall torch (the same lighting, fire and going out) with
// a stand drawn between its flames and its holder.
#pragma once

#include "puzzles/walllamp/WallLamp.h"

class HangingLamp : public WallLamp {
public:
    HangingLamp(int index, const str& standPath, const str& holderPath, const str& collisionPath,
                const str& litSoundPath, const str& extinguishSoundPath, float x, float y,
                const WallLampAnimEntry& lit, const WallLampAnimEntry& fire, const WallLampAnimEntry& reflection,
                const WallLampAnimEntry& extinguish);
    void Draw() override;

private:
    VeImage standImage;
};
