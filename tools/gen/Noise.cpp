/*
 * Makes repeatable random numbers and material grain. Lattice hashes a grid corner and a seed into
 * a number, ValueNoise blends the four corners around a point, Fbm adds several layers of that,
 * and Texture::At mixes them per material into a signed brightness. Apart from Rng, whose results
 * depend on the order of its calls, nothing here keeps state, so points can be sampled in any
 * order.
 */
#include "Noise.h"

#include <cmath>

uint32_t Rng::Next() {
    // xorshift32 over a mixed state: small, fast and the same everywhere.
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return state_;
}

// The two arguments are mixed differently, so swapping them gives another hash; Lattice relies on
// this to tell (x, y) from (y, x).
uint32_t HashSeed(uint32_t a, uint32_t b) {
    uint32_t h = a * 0x85ebca6bu ^ (b + 0x9e3779b9u + (a << 6) + (a >> 2));
    h ^= h >> 16;
    h *= 0x7feb352du;
    h ^= h >> 15;
    h *= 0x846ca68bu;
    h ^= h >> 16;
    return h;
}

uint32_t HashText(const std::string& text) {
    uint32_t h = 2166136261u;
    for (unsigned char c : text) h = (h ^ c) * 16777619u;
    return h;
}

namespace {

float Lattice(int x, int y, uint32_t seed) {
    uint32_t h = HashSeed(HashSeed(static_cast<uint32_t>(x), static_cast<uint32_t>(y)), seed);
    // The upper 24 bits fit a float exactly, so the largest result is 16777215/16777216 and 1 is
    // not reached.
    return (h >> 8) * (1.0f / 16777216.0f);
}

// Maps 0 to 0 and 1 to 1 with no slope at either end, so neighbouring cells meet without a crease.
float Smooth(float t) { return t * t * (3 - 2 * t); }

}  // namespace

float ValueNoise(float x, float y, uint32_t seed) {
    // floor, not a plain cast, keeps negative points in the right cell: -0.3 lies in cell -1 with
    // a fraction of 0.7.
    float fx = std::floor(x), fy = std::floor(y);
    int ix = static_cast<int>(fx), iy = static_cast<int>(fy);
    float tx = Smooth(x - fx), ty = Smooth(y - fy);
    float a = Lattice(ix, iy, seed), b = Lattice(ix + 1, iy, seed);
    float c = Lattice(ix, iy + 1, seed), d = Lattice(ix + 1, iy + 1, seed);
    float top = a + (b - a) * tx, bottom = c + (d - c) * tx;
    return top + (bottom - top) * ty;
}

float Fbm(float x, float y, uint32_t seed, int octaves) {
    float sum = 0, weight = 0.5f, total = 0;
    for (int o = 0; o < octaves; ++o) {
        sum += weight * ValueNoise(x, y, seed + static_cast<uint32_t>(o) * 1013u);
        total += weight;
        x *= 2.03f;
        y *= 2.03f;
        weight *= 0.5f;
    }
    // Dividing by the weights used keeps the range at 0 to 1: three octaves add up to 0.875.
    // octaves must be at least 1, or this is 0/0.
    return sum / total;
}

float Texture::At(float x, float y) const {
    if (kind == None) return 0;
    float s = scale > 0 ? scale : 1;
    // Along and across the grain (wood, cloth).
    float c = std::cos(angle), sn = std::sin(angle);
    float u = (x * c + y * sn) / s, v = (-x * sn + y * c) / s;
    // Taken from the unscaled, unturned point, so single grains stay one unit wide whatever scale
    // and angle say.
    float fine = Lattice(static_cast<int>(std::floor(x)), static_cast<int>(std::floor(y)), seed) * 2 - 1;
    switch (kind) {
    case Sand: {
        // Broad drifts, wind ripples bent by the drifts, and single grains.
        float drift = Fbm(u / 60, v / 40, seed, 3) * 2 - 1;
        float ripple = std::sin(v * 0.55f + Fbm(u / 30, v / 30, seed + 7, 2) * 9);
        return 0.45f * drift + 0.2f * ripple + 0.35f * fine;
    }
    case Stone: {
        // Blotches, pits and a few dark cracks.
        float blotch = Fbm(u / 14, v / 14, seed, 4) * 2 - 1;
        // A crack follows the line where the noise crosses 0.5: full strength on it, half at 0.009
        // away, none from 0.018 on.
        float crack = std::fabs(ValueNoise(u / 26, v / 26, seed + 3) - 0.5f);
        float dark = crack < 0.018f ? (1 - crack / 0.018f) : 0;
        // Cracks only here and there, not a net over the whole stone.
        float where = ValueNoise(u / 70, v / 70, seed + 11);
        // The mask starts at 0.62 and is full at 0.745, since 0.125 * 8 is 1.
        dark *= where > 0.62f ? std::min(1.0f, (where - 0.62f) * 8) : 0;
        return 0.55f * blotch + 0.3f * fine - 0.7f * dark;
    }
    case Wood: {
        // Long streaks along u, wobbling rings across v.
        float wobble = Fbm(u / 80, v / 8, seed, 3) * 6;
        float streak = std::sin(v * 0.9f + wobble);
        return 0.55f * streak + 0.25f * (Fbm(u / 30, v / 2, seed + 5, 2) * 2 - 1) + 0.2f * fine;
    }
    case Cloth: {
        // A fine weave, soft folds and a little fuzz.
        float weave = std::sin(u * 1.9f) * std::sin(v * 1.9f);
        float folds = Fbm(u / 45, v / 90, seed, 3) * 2 - 1;
        return 0.3f * weave + 0.5f * folds + 0.2f * fine;
    }
    case Plaster: {
        float patch = Fbm(u / 40, v / 40, seed, 4) * 2 - 1;
        return 0.6f * patch + 0.4f * fine;
    }
    case Grain:
        return fine;
    default:
        return 0;
    }
}

// On false, kind is left untouched. "none" is a known name and returns true.
bool TextureKindFromName(const std::string& name, Texture::Kind& kind) {
    static const struct { const char* name; Texture::Kind kind; } kinds[] = {
        {"sand", Texture::Sand},   {"stone", Texture::Stone},     {"wood", Texture::Wood},
        {"cloth", Texture::Cloth}, {"plaster", Texture::Plaster}, {"grain", Texture::Grain},
        {"none", Texture::None},
    };
    for (const auto& k : kinds)
        if (name == k.name) {
            kind = k.kind;
            return true;
        }
    return false;
}
