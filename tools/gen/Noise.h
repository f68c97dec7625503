// Deterministic randomness for the pictures: a small generator seeded per
// picture, lattice noise and the grain of the materials the scenes are made of.
#pragma once

#include <cstdint>
#include <string>

// Same seed, same numbers, on every machine.
class Rng {
public:
    explicit Rng(uint32_t seed) : state_(seed * 2654435761u + 0x9e3779b9u) {}
    uint32_t Next();
    float Uniform() { return (Next() >> 8) * (1.0f / 16777216.0f); }  // [0, 1)
    float Range(float lo, float hi) { return lo + (hi - lo) * Uniform(); }

private:
    uint32_t state_;
};

uint32_t HashSeed(uint32_t a, uint32_t b);
uint32_t HashText(const std::string& text);

// Smooth value noise in [0, 1] on a lattice of unit cells, and its sum over
// octaves (each half the size and half the weight of the one before).
float ValueNoise(float x, float y, uint32_t seed);
float Fbm(float x, float y, uint32_t seed, int octaves);

// The grain of a material at (x, y): -1..1, to brighten or darken a colour.
// scale stretches the features; angle turns wood grain and cloth weave.
struct Texture {
    enum Kind { None, Sand, Stone, Wood, Cloth, Plaster, Grain } kind = None;
    float amount = 0.15f;
    float scale = 1;
    float angle = 0;  // radians
    uint32_t seed = 0;
    float At(float x, float y) const;
};

// "sand", "stone", ...; false when the name is not a material.
bool TextureKindFromName(const std::string& name, Texture::Kind& kind);
