// The hidden-object play's particle effects: a framework particle system made
// without a renderer, loaded from its script and switched on at once.
#pragma once

#include <memory>

#include "bwlib/particles.h"
#include "bwlib/str.h"

std::unique_ptr<TLuaParticleSystem> StartParticleEffect(const str& script);
