// A scripted particle effect placed at a point of the scene. It emits from its
// construction until it is deleted with its level.
#pragma once

#include "bwlib/geom.h"
#include "bwlib/particles.h"
#include "bwlib/str.h"
#include "toolkit/VeDisplayObject.h"

class VeParticles : public VeDisplayObject {
public:
    // Like every particle effect of the game, the system is made without a
    // particle renderer.
    VeParticles(str script, TVec2 position);
    ~VeParticles() override;

    void Update(int dt);
    void Draw() override;

    TLuaParticleSystem& GetSystem() { return system; }
    TVec2 GetPosition() const { return position; }

private:
    TLuaParticleSystem system;
    TVec2 position;
};
