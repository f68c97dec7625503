// Particle effects driven by a small Lua script of their own.
//
// Each system runs its script in a Lua state of its own. The script sets the
// emitter as globals (all optional; the defaults are in brackets):
//
//   texture        picture path, data-relative, no extension  ["TLuaParticleEffects/Textures/spark"]
//   rate           particles per second while gActive is true  [20]
//   burst          particles emitted at once each time gActive turns true [0]
//   maxParticles   live particles at most                      [200]
//   duration       ms the emitter stays on after it turns on, -1 for ever [-1]
//   life           particle life in ms                         [1000]
//   lifeVariance   +/- ms                                      [0]
//   speed          pixels per second                           [50]
//   speedVariance  +/- pixels per second                       [0]
//   direction      degrees: 0 right, 90 down, -90 up          [-90]
//   spread         degrees of the cone around direction        [360]
//   gravityX, gravityY   pixels per second squared             [0, 0]
//   radius         particles start within this distance of the point [0]
//   offsetX, offsetY     emitter position relative to the draw point [0, 0]
//   sizeStart, sizeEnd   scale of the picture over the life    [1, 1]
//   spin           degrees per second                          [0]
//   colourStart, colourEnd   {r, g, b}, 0..1, over the life    [{1,1,1}, {1,1,1}]
//   alphaStart, alphaMid, alphaEnd  opacity at birth, mid-life and death [1, -, 0]
//                  (alphaMid absent: a straight fade from start to end)
//   blend          "alpha" or "add"                            ["alpha"]
//   space          "local": particles move with the draw point; "world": they
//                  stay where they were born (trails)           ["local"]
//   gActive        emission switch; the game sets it with "gActive = true;"
//
// The game switches emission by running text in the system's own state
// (DoLuaString). A gActive set before Init survives the script's loading.
// A missing script, or one with a Lua error, leaves a system that emits
// nothing; the error goes to standard error.
#pragma once

#include <memory>

#include "bwlib/geom.h"
#include "bwlib/str.h"

struct lua_State;

// The framework's particle renderer. Particles draw through sprites, so the
// renderer carries nothing; systems are normally made without one.
class TParticleRenderer {};

class TLuaParticleSystem {
public:
    explicit TLuaParticleSystem(TParticleRenderer* renderer = nullptr);
    ~TLuaParticleSystem();
    TLuaParticleSystem(TLuaParticleSystem&&) noexcept;
    TLuaParticleSystem& operator=(TLuaParticleSystem&&) noexcept;
    TLuaParticleSystem(const TLuaParticleSystem&) = delete;
    TLuaParticleSystem& operator=(const TLuaParticleSystem&) = delete;

    // Loads the effect script (data-relative, e.g. "TLuaParticleEffects/DefaultPfx.lua",
    // found case-insensitively). False when it is missing or fails; the system
    // then emits nothing. A second Init replaces the effect and its particles.
    bool Init(const str& scriptPath);

    // Runs Lua text in the system's own state (the arguments after the text
    // mirror the script host's and are ignored). False on a Lua error.
    bool DoLuaString(const str& text, int = -1, int = 0);

    // Advances the effect by dt milliseconds: ages, moves and emits.
    void Update(int dt);
    // Draws the live particles around the point (z is ignored).
    void Draw(const TVec3& at);

    bool IsActive() const;            // the script's gActive
    int GetParticleCount() const;     // live particles
    bool IsLoaded() const;            // Init succeeded
    const str& GetScriptPath() const;
    str GetTexturePath() const;       // the picture the effect draws with

    lua_State* GetState() const;      // the system's own Lua state

    struct Impl;

private:
    std::unique_ptr<Impl> impl_;
};
