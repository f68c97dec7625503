/*
 * Hands the script to a Lua particle system, then sets gActive there; updates are forwarded and
 * drawing uses depth 0.
 */
#include "toolkit/VeParticles.h"

VeParticles::VeParticles(str script, TVec2 position_) : system(nullptr), position(position_)
{
    system.Init(script);
    system.DoLuaString("gActive = true;", -1, 0);
}

VeParticles::~VeParticles() {}

void VeParticles::Update(int dt)
{
    system.Update(dt);
}

void VeParticles::Draw()
{
    system.Draw(TVec3(position.x, position.y, 0));
}
