/*
 * Steps a Lua particle effect through time and checks that new particles appear only while the
 * script's gActive is true.
 */
#include <gtest/gtest.h>

#include "toolkit/VeParticles.h"
#include "toolkit/widgets/WidgetData.h"

namespace {

TEST(ParticlesTest, EmitsOnlyWhileActive)
{
    UseWidgetData();
    VeParticles effect("TLuaParticleEffects/steady.lua", TVec2(400, 300));
    ASSERT_TRUE(effect.GetSystem().IsLoaded());
    EXPECT_TRUE(effect.GetSystem().IsActive());
    for (int i = 0; i < 10; ++i) effect.Update(16);
    EXPECT_GT(effect.GetSystem().GetParticleCount(), 0);
    effect.Draw();

    // Switched off, the particles live out their 200 ms and none follow.
    effect.GetSystem().DoLuaString("gActive = false;");
    // 20 steps of 16 ms make 320 ms, longer than the life of even the last particle sent out.
    for (int i = 0; i < 20; ++i) effect.Update(16);
    EXPECT_EQ(effect.GetSystem().GetParticleCount(), 0);

    effect.GetSystem().DoLuaString("gActive = true;");
    for (int i = 0; i < 5; ++i) effect.Update(16);
    EXPECT_GT(effect.GetSystem().GetParticleCount(), 0);
}

}  // namespace
