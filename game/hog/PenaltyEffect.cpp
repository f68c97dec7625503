/*
 * Start replaces the current burst with a new one at the given point; before the first Start,
 * Update and Draw do nothing.
 */
#include "hog/PenaltyEffect.h"

#include "hog/ParticleEffect.h"

void PenaltyEffect::Start(const TPoint& point)
{
    x = static_cast<float>(point.x);
    y = static_cast<float>(point.y);
    system = StartParticleEffect("TLuaParticleEffects/PenalityPfx.lua");
}

void PenaltyEffect::Update(unsigned dt)
{
    if (system) system->Update(static_cast<int>(dt));
}

void PenaltyEffect::Draw()
{
    if (system) system->Draw(TVec3(x, y, 0));
}
