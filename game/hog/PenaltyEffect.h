// The particle burst shown where a miss-click cost points.
#pragma once

#include <memory>

#include "bwlib/geom.h"
#include "bwlib/particles.h"

class PenaltyEffect {
public:
    void Start(const TPoint& point);
    void Update(unsigned dt);
    void Draw();
    bool IsStarted() const { return system != nullptr; }
    TVec2 GetPosition() const { return TVec2(x, y); }

private:
    std::unique_ptr<TLuaParticleSystem> system;
    float x = 0, y = 0;
};
