/*
 * Simulates and draws particle effects whose settings are global variables of a Lua script. Init
 * makes a fresh Lua state, runs the script and reads the globals; Update reads them again each
 * time, so code run through DoLuaString can change a live effect. Update then ages, moves, removes
 * and emits particles, and Draw shows them around the point it is given. The Lua global gActive
 * switches emission on and off, while particles already born live out their time. Draw also
 * records its point, because in world space Emit places new particles around it. The public
 * methods allow for a null impl_, the state a move can leave behind.
 */
#include "bwlib/particles.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

extern "C" {
#include <lauxlib.h>
#include <lua.h>
#include <lualib.h>
}

#include "bwlib/files.h"
#include "bwlib/platform.h"
#include "bwlib/render.h"
#include "bwlib/texture.h"

namespace {

// On the virtual clock (replays, tests) a run is repeatable: the systems take
// fixed seeds in the order they are made. A real run varies them.
unsigned NewSeed() {
    static unsigned made = 0;
    TPlatform* platform = TPlatform::GetInstance();
    // The odd multiplier gives each count its own seed, and the unsigned product may wrap. Making
    // systems in another order changes which effect gets which seed.
    if (platform && platform->HasVirtualClock()) return 0x9E3779B9u * ++made;
    return std::random_device{}();
}

const float kPi = 3.14159265f;

// Defaults for whatever the script leaves out. Times are in milliseconds, speeds and gravity work
// per second, angles are in degrees, and sizes are factors on the texture's own size.
struct Settings {
    std::string texture = "TLuaParticleEffects/Textures/spark";
    // A negative duration means emission goes on for as long as gActive is set.
    float rate = 20, burst = 0, maxParticles = 200, duration = -1;
    float life = 1000, lifeVariance = 0;
    float speed = 50, speedVariance = 0, direction = -90, spread = 360;
    float gravityX = 0, gravityY = 0, radius = 0, offsetX = 0, offsetY = 0;
    float sizeStart = 1, sizeEnd = 1, spin = 0;
    float colourStart[3] = {1, 1, 1}, colourEnd[3] = {1, 1, 1};
    // A negative alphaMid means no middle value: alpha then runs straight from start to end.
    float alphaStart = 1, alphaMid = -1, alphaEnd = 0;
    bool additive = false;
    bool world = false;  // particles stay where they were born when the draw point moves
};

// Positions are relative to the draw point, or absolute when the effect is in world space.
// Velocity is per second, age and life are in milliseconds, and angle and spin are in degrees.
struct Particle {
    float x, y, vx, vy;
    float age, life;
    float angle, spin;
};

float Number(lua_State* L, const char* name, float fallback) {
    lua_getglobal(L, name);
    // lua_isnumber also accepts text that reads as a number, so rate = "20" works like rate = 20.
    float v = lua_isnumber(L, -1) ? static_cast<float>(lua_tonumber(L, -1)) : fallback;
    lua_pop(L, 1);
    // An infinity or NaN from the script would otherwise spread into particle positions and stay
    // there from frame to frame.
    return std::isfinite(v) ? v : fallback;
}

// Reads a table of three numbers, clamped to 0..1. An entry that is missing or not a number keeps
// the value already in out, so {1, 0.5} changes only the first two.
void Colour(lua_State* L, const char* name, float out[3]) {
    lua_getglobal(L, name);
    if (lua_istable(L, -1))
        for (int k = 0; k < 3; ++k) {
            // Lua arrays count from 1, hence k + 1. The pop in each round puts the table back at
            // -1 for the next one.
            lua_rawgeti(L, -1, k + 1);
            if (lua_isnumber(L, -1)) out[k] = std::min(1.0f, std::max(0.0f, static_cast<float>(lua_tonumber(L, -1))));
            lua_pop(L, 1);
        }
    lua_pop(L, 1);
}

float Lerp(float a, float b, float t) { return a + (b - a) * t; }

lua_State* NewState() {
    lua_State* L = luaL_newstate();
    if (!L) return nullptr;
    // An effect needs plain arithmetic and tables, nothing that reaches files.
    const luaL_Reg libs[] = {{"", luaopen_base}, {LUA_TABLIBNAME, luaopen_table},
                             {LUA_STRLIBNAME, luaopen_string}, {LUA_MATHLIBNAME, luaopen_math}};
    for (const luaL_Reg& lib : libs) {
        // A library opener has to run as a Lua C function with the library name as its argument;
        // calling it directly from C would give it no proper call frame.
        lua_pushcfunction(L, lib.func);
        lua_pushstring(L, lib.name);
        lua_call(L, 1, 0);
    }
    // The base library also brings the file loaders; an effect has no use for them.
    for (const char* name : {"dofile", "loadfile", "require", "module"}) {
        lua_pushnil(L);
        lua_setglobal(L, name);
    }
    return L;
}

}  // namespace

struct TLuaParticleSystem::Impl {
    lua_State* L = nullptr;
    str path;
    bool loaded = false;
    Settings settings;
    std::vector<Particle> particles;
    float emitDebt = 0;      // fractional particles owed to the rate
    bool wasActive = false;
    float activeMs = 0;      // time since emission last turned on
    // Seeded once for each Impl. Init does not seed it again, so a reloaded effect continues the
    // same random sequence.
    std::mt19937 random{NewSeed()};
    boost::shared_ptr<TTexture> texture;
    std::string texturePath;
    bool drawn = false;       // Draw was called: origin is the last draw point
    float originX = 0, originY = 0;

    Impl() : L(NewState()) {}
    ~Impl() {
        if (L) lua_close(L);
    }

    float Random(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(random); }

    bool Run(const std::string& code, const std::string& chunkName) {
        if (!L) return false;
        // Loading fails on a syntax error and lua_pcall on a run-time error; either way one error
        // value is left on the stack, which is popped below. The protected call keeps a script
        // error from ending the process.
        if (luaL_loadbuffer(L, code.data(), code.size(), chunkName.c_str()) != 0 || lua_pcall(L, 0, 0, 0) != 0) {
            const char* message = lua_tostring(L, -1);
            // lua_tostring gives null for an error value that is neither text nor a number, for
            // example a table.
            std::fprintf(stderr, "particles: %s\n", message ? message : "error");
            lua_pop(L, 1);
            return false;
        }
        return true;
    }

    void ReadSettings() {
        // Starts from the defaults, not from the last settings, so a global the script sets to nil
        // falls back to its default.
        Settings s;
        lua_getglobal(L, "texture");
        // The text is copied before the pop, since Lua may free the string once it is off the
        // stack.
        if (lua_isstring(L, -1)) s.texture = lua_tostring(L, -1);
        lua_pop(L, 1);
        s.rate = std::max(0.0f, Number(L, "rate", s.rate));
        s.burst = std::max(0.0f, Number(L, "burst", s.burst));
        // The upper limit bounds memory and drawing work, and keeps the conversion to int in Emit
        // within range.
        s.maxParticles = std::min(10000.0f, std::max(0.0f, Number(L, "maxParticles", s.maxParticles)));
        s.duration = Number(L, "duration", s.duration);
        s.life = std::max(1.0f, Number(L, "life", s.life));
        s.lifeVariance = std::fabs(Number(L, "lifeVariance", s.lifeVariance));
        s.speed = Number(L, "speed", s.speed);
        s.speedVariance = std::fabs(Number(L, "speedVariance", s.speedVariance));
        s.direction = Number(L, "direction", s.direction);
        s.spread = Number(L, "spread", s.spread);
        s.gravityX = Number(L, "gravityX", s.gravityX);
        s.gravityY = Number(L, "gravityY", s.gravityY);
        s.radius = std::fabs(Number(L, "radius", s.radius));
        s.offsetX = Number(L, "offsetX", s.offsetX);
        s.offsetY = Number(L, "offsetY", s.offsetY);
        s.sizeStart = Number(L, "sizeStart", s.sizeStart);
        s.sizeEnd = Number(L, "sizeEnd", s.sizeEnd);
        s.spin = Number(L, "spin", s.spin);
        Colour(L, "colourStart", s.colourStart);
        Colour(L, "colourEnd", s.colourEnd);
        s.alphaStart = Number(L, "alphaStart", s.alphaStart);
        s.alphaMid = Number(L, "alphaMid", s.alphaMid);
        s.alphaEnd = Number(L, "alphaEnd", s.alphaEnd);
        lua_getglobal(L, "blend");
        s.additive = lua_isstring(L, -1) && std::string(lua_tostring(L, -1)) == "add";
        lua_pop(L, 1);
        lua_getglobal(L, "space");
        s.world = lua_isstring(L, -1) && std::string(lua_tostring(L, -1)) == "world";
        lua_pop(L, 1);
        settings = s;
    }

    bool Active() const {
        if (!L) return false;
        lua_getglobal(L, "gActive");
        // By Lua's rules only nil and false are off, so gActive = 0 counts as on and an unset
        // gActive as off.
        bool on = lua_toboolean(L, -1) != 0;
        lua_pop(L, 1);
        return on;
    }

    void Emit(int count) {
        const Settings& s = settings;
        // With a maximum of 200 and 190 alive, a request for 25 makes 10. If the script lowers the
        // maximum below the number alive, room is negative and the loop makes none.
        int room = static_cast<int>(s.maxParticles) - static_cast<int>(particles.size());
        count = std::min(count, room);
        for (int k = 0; k < count; ++k) {
            Particle p;
            // The square root spreads births evenly over the disc: a quarter of the area lies
            // within half the radius, and a draw of 0.25 gives just that half. The order of the
            // Random calls in this loop decides what a seeded run looks like, so moving one
            // changes replays.
            float place = Random(0, 2 * kPi), reach = s.radius * std::sqrt(Random(0, 1));
            p.x = s.offsetX + reach * std::cos(place);
            p.y = s.offsetY + reach * std::sin(place);
            if (s.world) {
                p.x += originX;
                p.y += originY;
            }
            // The spread is centred on the direction: direction -90 with spread 30 gives headings
            // from -105 to -75 degrees.
            float heading = (s.direction + Random(-s.spread / 2, s.spread / 2)) * kPi / 180;
            float speed = s.speed + Random(-s.speedVariance, s.speedVariance);
            p.vx = speed * std::cos(heading);
            p.vy = speed * std::sin(heading);
            p.age = 0;
            // At least 1 ms even when the variance exceeds the life, because Draw divides by it.
            p.life = std::max(1.0f, s.life + Random(-s.lifeVariance, s.lifeVariance));
            p.angle = Random(0, 360);
            p.spin = s.spin;
            particles.push_back(p);
        }
    }
};

TLuaParticleSystem::TLuaParticleSystem(TParticleRenderer*) : impl_(new Impl) {}

TLuaParticleSystem::~TLuaParticleSystem() {}

TLuaParticleSystem::TLuaParticleSystem(TLuaParticleSystem&&) noexcept = default;
TLuaParticleSystem& TLuaParticleSystem::operator=(TLuaParticleSystem&&) noexcept = default;

bool TLuaParticleSystem::Init(const str& scriptPath) {
    // An object whose Impl was moved away can be used again through Init.
    if (!impl_) impl_.reset(new Impl);
    Impl& s = *impl_;
    // A fresh state for the new effect; a gActive the game set beforehand is carried over.
    bool hadActive = false, active = false;
    // gActive has to be read before the old state is closed, since its value lives there.
    if (s.L) {
        lua_getglobal(s.L, "gActive");
        hadActive = !lua_isnil(s.L, -1);
        active = lua_toboolean(s.L, -1) != 0;
        lua_pop(s.L, 1);
        lua_close(s.L);
    }
    s.L = NewState();
    s.path = scriptPath;
    s.loaded = false;
    s.particles.clear();
    s.drawn = false;
    s.emitDebt = 0;
    s.wasActive = false;
    s.settings = Settings();
    if (!s.L) return false;

    std::string real = BwResolvePath(scriptPath);
    std::ifstream in(real, std::ios::binary);
    if (real.empty() || !in) {
        std::fprintf(stderr, "particles: no effect script \"%s\"\n", scriptPath.c_str());
    } else {
        std::string code((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // The leading "@" tells Lua that the chunk name is a file name, so error messages show the
        // path and line.
        s.loaded = s.Run(code, "@" + scriptPath.std());
    }
    // Put back after the script has run, so the value from before the load wins over one the
    // script sets itself.
    if (hadActive) {
        lua_pushboolean(s.L, active);
        lua_setglobal(s.L, "gActive");
    }
    // After a failed load the defaults stay. The new Lua state remains open, so DoLuaString still
    // works, but Update emits nothing.
    if (s.loaded) s.ReadSettings();
    return s.loaded;
}

bool TLuaParticleSystem::DoLuaString(const str& text, int, int) {
    if (!impl_) impl_.reset(new Impl);
    // With "=" Lua shows the name as it stands; the first 40 bytes of the code serve as that name.
    return impl_->Run(text.std(), "=" + text.std().substr(0, 40));
}

void TLuaParticleSystem::Update(int dt) {
    if (!impl_) return;
    Impl& s = *impl_;
    float ms = static_cast<float>(std::max(0, dt));
    if (s.loaded) s.ReadSettings();
    const Settings& set = s.settings;

    // age and move what lives
    float secs = ms / 1000;
    // Velocity changes before position: from rest, gravityY 100 and a step of 100 ms give vy 10
    // and a move of 1. Gravity comes from the current settings and so also bends particles already
    // in flight, while spin was fixed at birth.
    for (Particle& p : s.particles) {
        p.age += ms;
        p.vx += set.gravityX * secs;
        p.vy += set.gravityY * secs;
        p.x += p.vx * secs;
        p.y += p.vy * secs;
        p.angle += p.spin * secs;
    }
    // Dead particles go before anything is emitted, so their places are free for new ones in the
    // same step.
    s.particles.erase(std::remove_if(s.particles.begin(), s.particles.end(),
                                     [](const Particle& p) { return p.age >= p.life; }),
                      s.particles.end());

    bool active = s.loaded && s.Active();
    // The burst belongs to the moment emission turns on; switching gActive off and on again, with
    // an Update in between, repeats it and restarts the duration.
    if (active && !s.wasActive) {
        s.activeMs = 0;
        s.emitDebt = 0;
        s.Emit(static_cast<int>(set.burst));
    }
    if (active) {
        float before = s.activeMs;
        s.activeMs += ms;
        // Counts only the part of the step inside the duration: with duration 1000, 950 ms already
        // gone and a step of 100, that is 50. Later steps count 0.
        float onMs = set.duration < 0 ? ms : std::max(0.0f, std::min(s.activeMs, set.duration) - before);
        // At rate 20 a step of 16 ms adds 0.32, so the fourth step reaches 1.28, emits one
        // particle and carries 0.28 over.
        s.emitDebt += set.rate * onMs / 1000;
        // never more than a full set at once, however long the step
        s.emitDebt = std::min(s.emitDebt, set.maxParticles);
        int count = static_cast<int>(s.emitDebt);
        s.emitDebt -= count;
        // The debt is already paid down by the full count, so particles refused for lack of room
        // are dropped, not made up later.
        s.Emit(count);
    }
    s.wasActive = active;
}

void TLuaParticleSystem::Draw(const TVec3& at) {
    if (!impl_) return;
    Impl& s = *impl_;
    const Settings& set = s.settings;
    if (set.world && !s.drawn)  // born before the first draw: around this point
        for (Particle& p : s.particles) {
            p.x += at.x;
            p.y += at.y;
        }
    s.drawn = true;
    s.originX = at.x;
    s.originY = at.y;
    if (s.particles.empty()) return;
    // The texture is fetched again only when the script names another path, or when none is held
    // yet.
    if (set.texture != s.texturePath || !s.texture) {
        s.texturePath = set.texture;
        s.texture = TTexture::Get(set.texture.c_str(), 0);
    }
    // World positions already contain the draw point of their birth; adding the present one would
    // drag them along.
    float baseX = set.world ? 0 : at.x, baseY = set.world ? 0 : at.y;
    bool textured = s.texture && !s.texture->IsEmpty();
    // Without a usable texture each particle is a plain 6 x 6 square, so the effect can still be
    // seen.
    float w = textured ? static_cast<float>(s.texture->GetWidth()) : 6.0f;
    float h = textured ? static_cast<float>(s.texture->GetHeight()) : 6.0f;

    int blend = TRenderer::GetBlendMode();
    TRenderer::SetBlendMode(set.additive ? TRenderer::kBlendAdditive : TRenderer::kBlendNormal);
    TRenderer::SetTexture(textured ? s.texture : boost::shared_ptr<TTexture>());
    TRenderer::SetTextureMapMode(TRenderer::kClamp, TRenderer::kClamp);
    for (const Particle& p : s.particles) {
        float t = std::min(1.0f, p.age / p.life);
        // With alphaMid set, each half of the life has its own fade: start 0, middle 1 and end 0
        // give 0.5 both at t = 0.25 and at t = 0.75.
        float alpha = set.alphaMid < 0 ? Lerp(set.alphaStart, set.alphaEnd, t)
                                       : (t < 0.5f ? Lerp(set.alphaStart, set.alphaMid, t * 2)
                                                   : Lerp(set.alphaMid, set.alphaEnd, t * 2 - 1));
        alpha = std::min(1.0f, std::max(0.0f, alpha));
        if (alpha <= 0) continue;
        TColor colour(Lerp(set.colourStart[0], set.colourEnd[0], t), Lerp(set.colourStart[1], set.colourEnd[1], t),
                      Lerp(set.colourStart[2], set.colourEnd[2], t), alpha);
        float size = std::max(0.0f, Lerp(set.sizeStart, set.sizeEnd, t));
        TMat3 m = TMat3::Scale(size, size) * TMat3::Rotation(p.angle * kPi / 180) *
                  TMat3::Translation(baseX + p.x, baseY + p.y);
        TVertex quad[4];
        // The rectangle is centred on the origin, so size and angle work about the middle of the
        // particle.
        TRenderer::CreateVertsFromRect(TRectf(-w / 2, -h / 2, w / 2, h / 2), TRectf(0, 0, 1, 1), colour, m, quad);
        TRenderer::DrawVertices(TRenderer::kTriangleFan, quad, 4);
    }
    TRenderer::SetTexture(boost::shared_ptr<TTexture>());
    TRenderer::SetBlendMode(blend);
}

// Reports the switch alone: it stays true after the duration has run out.
bool TLuaParticleSystem::IsActive() const { return impl_ && impl_->Active(); }

int TLuaParticleSystem::GetParticleCount() const {
    return impl_ ? static_cast<int>(impl_->particles.size()) : 0;
}

bool TLuaParticleSystem::IsLoaded() const { return impl_ && impl_->loaded; }

const str& TLuaParticleSystem::GetScriptPath() const {
    // The method returns a reference, so the empty answer needs an object that outlives the call.
    static const str none;
    return impl_ ? impl_->path : none;
}

str TLuaParticleSystem::GetTexturePath() const {
    return impl_ ? str(impl_->settings.texture) : str(Settings().texture);
}

// Init closes this state and makes another, so a pointer kept from before an Init must not be used
// after it.
lua_State* TLuaParticleSystem::GetState() const { return impl_ ? impl_->L : nullptr; }
