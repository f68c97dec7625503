// Particle systems: emission switched by gActive in the system's own script state.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "backend/Display.h"
#include "bwlib/particles.h"
#include "bwlib/render.h"
#include "bwlib/texture.h"

namespace {

// Drives particle systems by running Lua text in their script state and stepping them with Update,
// then checks either the particle count or the pixels that Draw leaves on a headless display.
// Scripts come from the test fixtures, except in the test that walks the game's own effect folder.
// Init loads a script, and text run before it can already set globals that the script must
// respect. Update takes milliseconds and does the emitting and ageing, so a change made through
// Lua shows in the count only after the next Update.
std::string Fixture(const char* name) { return std::string(DUNEHOLD_TEST_DATA_DIR) + "/bwlib/fx/" + name; }

TEST(ParticleTest, EmitsOnlyWhileActive) {
    const struct {
        const char* what;
        std::string script;
        const char* before;  // Lua run before Init ("" none)
        const char* after;   // Lua run after Init
        bool loaded;
        bool emits;
    } cases[] = {
        {"switched on before Init", Fixture("steady.lua"), "gActive = true;", "", true, true},
        {"switched on after Init", Fixture("steady.lua"), "", "gActive = true;", true, true},
        {"no semicolon", Fixture("steady.lua"), "", "gActive = true", true, true},
        {"never switched on", Fixture("steady.lua"), "", "", true, false},
        {"switched off", Fixture("steady.lua"), "gActive = true;", "gActive = false;", true, false},
        {"script turns itself on", Fixture("starts_on.lua"), "", "", true, true},
        {"off before Init beats the script", Fixture("starts_on.lua"), "gActive = false;", "", true, false},
        {"missing script", Fixture("no_such_effect.lua"), "gActive = true;", "", false, false},
        {"syntax error", Fixture("broken.lua"), "", "gActive = true;", false, false},
        {"error while running", Fixture("fails.lua"), "", "gActive = true;", false, false},
    };
    // A new system for each case keeps gActive from leaking out of the one before.
    for (const auto& c : cases) {
        TLuaParticleSystem system;
        if (*c.before) {
            EXPECT_TRUE(system.DoLuaString(c.before, -1, 0)) << c.what;
        }
        // A script that is missing, does not parse or fails while running makes Init return false.
        // The Lua state still has to accept text afterwards, which the broken cases check by
        // setting gActive.
        EXPECT_EQ(c.loaded, system.Init(c.script.c_str())) << c.what;
        EXPECT_EQ(c.loaded, system.IsLoaded()) << c.what;
        if (*c.after) {
            EXPECT_TRUE(system.DoLuaString(c.after)) << c.what;
        }
        // Ten steps of 16 ms make 160 ms, time for about 16 particles at the steady script's 100 a
        // second.
        for (int frame = 0; frame < 10; ++frame) system.Update(16);
        if (c.emits)
            EXPECT_GT(system.GetParticleCount(), 0) << c.what;
        else
            EXPECT_EQ(0, system.GetParticleCount()) << c.what;
    }
}

TEST(ParticleTest, ParticlesFollowTheRateAndDieAfterTheirLife) {
    TLuaParticleSystem system;
    ASSERT_TRUE(system.Init(Fixture("steady.lua").c_str()));
    system.DoLuaString("gActive = true;");
    for (int frame = 0; frame < 50; ++frame) system.Update(10);  // 0.5 s at 100 a second
    // 50 steps of 10 ms at 100 a second give 50 particles. The tolerance of 1 allows for rounding
    // at a step's edge.
    EXPECT_NEAR(50, system.GetParticleCount(), 1);
    system.DoLuaString("gActive = false;");
    system.Update(600);  // the first half are older than their life now
    EXPECT_LT(system.GetParticleCount(), 50);
    // Emission has been off for 1600 ms by the end of this step, longer than any particle of this
    // script lives.
    system.Update(1000);
    EXPECT_EQ(0, system.GetParticleCount());
    // a long step never floods the system
    system.DoLuaString("gActive = true;");
    // One minute at 100 a second would be 6000 particles, so the bound of 500 holds only if a long
    // step is limited.
    system.Update(60000);
    EXPECT_LE(system.GetParticleCount(), 500);
}

TEST(ParticleTest, BadLuaTextIsHarmless) {
    TLuaParticleSystem system;
    // This text fails to parse, and the next one parses but raises an error when run. Both must
    // come back as false and leave the state usable.
    EXPECT_FALSE(system.DoLuaString("gActive = = true"));
    EXPECT_FALSE(system.DoLuaString("error('x')"));
    // An effect's state has no file loaders.
    const std::string file = Fixture("steady.lua");
    EXPECT_FALSE(system.DoLuaString(("dofile('" + file + "')").c_str()));
    EXPECT_FALSE(system.DoLuaString(("loadfile('" + file + "')()").c_str()));
    EXPECT_TRUE(system.DoLuaString("gActive = true;"));
    EXPECT_TRUE(system.IsActive());
    // The system is active but has no script, so being switched on is not enough to emit.
    system.Update(100);  // nothing loaded: nothing emitted
    EXPECT_EQ(0, system.GetParticleCount());
    // No display is open in this test, so drawing a system without particles must not depend on
    // one.
    system.Draw(TVec3(10, 10, 0));
    // The script state has to travel with the move, since gActive is read back from the new
    // object.
    TLuaParticleSystem moved(std::move(system));
    EXPECT_TRUE(moved.IsActive());
}

TEST(ParticleTest, EveryGameEffectLoadsAndEmits) {
    // This entry is put in by hand, so the size check below needs more than 1 to prove that the
    // folder gave something.
    std::vector<std::string> paths = {"tluaparticleeffects/hint1.LUA"};  // found in any letter case
    for (const auto& entry : std::filesystem::directory_iterator(std::string(DUNEHOLD_DATA_DIR) + "/TLuaParticleEffects"))
        if (entry.path().extension() == ".lua") paths.push_back("TLuaParticleEffects/" + entry.path().filename().string());
    ASSERT_GT(paths.size(), 1u);
    for (const std::string& path : paths) {
        TLuaParticleSystem system(nullptr);
        ASSERT_TRUE(system.Init(path.c_str())) << path;
        system.DoLuaString("gActive = true;");
        int most = 0;  // bursts die out again, so the peak counts
        // 60 steps of 16 ms cover 960 ms, so an effect must emit something within its first
        // second.
        for (int frame = 0; frame < 60; ++frame) {
            system.Update(16);
            most = std::max(most, system.GetParticleCount());
        }
        EXPECT_GT(most, 0) << path;
        // The picture named by the effect must really load, because a missing one would be drawn
        // as plain squares.
        EXPECT_FALSE(TTexture::Get(system.GetTexturePath(), 0)->IsEmpty()) << path << ": " << system.GetTexturePath();
    }
}

TEST(ParticleTest, DrawsAroundThePoint) {
    std::unique_ptr<Display> display = CreateHeadlessDisplay();
    ASSERT_TRUE(display->Open(800, 600, false));
    TLuaParticleSystem system;
    ASSERT_TRUE(system.Init(Fixture("steady.lua").c_str()));
    // Run after Init, so these values replace the ones the script set.
    system.DoLuaString("gActive = true; texture = 'no/such/picture'; blend = 'alpha'");
    system.Update(100);
    display->BeginFrame();
    TRenderer::Begin2d();
    system.Draw(TVec3(400, 300, 0));
    TRenderer::End2d();
    display->EndFrame();
    unsigned at = 0, away = 0;
    ASSERT_TRUE(display->ReadPixel(400, 300, at));
    ASSERT_TRUE(display->ReadPixel(100, 100, away));
    // The second point lies far from the effect and shows the background.
    EXPECT_NE(at, away);
    EXPECT_EQ(0xffffffu, at & 0xffffffu);  // white squares stand in for a missing picture
}

TEST(ParticleTest, WorldSpaceParticlesStayWhereTheyWereBorn) {
    std::unique_ptr<Display> display = CreateHeadlessDisplay();
    ASSERT_TRUE(display->Open(800, 600, false));
    const struct {
        const char* space;
        bool litAtFirstPoint, litAtSecondPoint;
    } cases[] = {{"local", false, true}, {"world", true, false}};
    // Local particles are placed around the point of the current draw, so they move with it to the
    // second point. World particles keep the point of the first draw.
    for (const auto& c : cases) {
        TLuaParticleSystem system;
        ASSERT_TRUE(system.Init(Fixture("steady.lua").c_str()));
        // The rate of 1000 a second gives about 50 particles in the single 50 ms step, enough to
        // cover the pixel that is read.
        system.DoLuaString(str("gActive = true; rate = 1000; texture = 'none'; space = '") + c.space + "'");
        // The particles are emitted before any point has been given, so the first draw is what
        // places them.
        system.Update(50);
        auto frame = [&](float x, float y) {
            display->BeginFrame();
            TRenderer::Begin2d();
            system.Draw(TVec3(x, y, 0));
            TRenderer::End2d();
            display->EndFrame();
        };
        frame(100, 100);
        system.DoLuaString("rate = 0");  // no new particles at the second point
        frame(500, 300);
        // Both pixels are read after the second frame. The first point is therefore lit only if
        // particles were drawn there again.
        unsigned first = 0, second = 0;
        ASSERT_TRUE(display->ReadPixel(100, 100, first));
        ASSERT_TRUE(display->ReadPixel(500, 300, second));
        EXPECT_EQ(c.litAtFirstPoint, (first & 0xffffffu) == 0xffffffu) << c.space;
        EXPECT_EQ(c.litAtSecondPoint, (second & 0xffffffu) == 0xffffffu) << c.space;
    }
}

}  // namespace
