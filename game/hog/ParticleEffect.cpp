#include "hog/ParticleEffect.h"

std::unique_ptr<TLuaParticleSystem> StartParticleEffect(const str& script)
{
    std::unique_ptr<TLuaParticleSystem> system(new TLuaParticleSystem(nullptr));
    system->Init(script);  // a missing script leaves an inert system
    system->DoLuaString("gActive = true;", -1, 0);
    return system;
}
