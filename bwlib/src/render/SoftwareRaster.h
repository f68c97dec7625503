// Turned and scaled pictures drawn straight into a software surface. SDL's own
// triangle path blends pixel by pixel through its generic converter, which is far
// too slow for a scene of turned sprites or a burst of particles; this one walks
// each row's inside span.
#pragma once

#include <cstdint>

#include "bwlib/geom.h"

struct SDL_Surface;
struct SDL_Rect;

namespace SoftwareRaster {

// Pixels 0xAARRGGBB (pitch in pixels) and the part of them to draw, in texels.
struct Source {
    const uint32_t* pixels = nullptr;
    int width = 0, height = 0, pitch = 0;
    float left = 0, top = 0, right = 0, bottom = 0;
};

// Multipliers 0..255 of each channel.
struct Tint {
    uint32_t r = 255, g = 255, b = 255, a = 255;
};

// Draws the source part through the matrix m (texel coordinates to screen
// pixels), nearest sampling, into an ARGB8888 surface (inside clip, else its
// whole area; the surface's clip rectangle is the renderer's and is not used).
// Blending is straight-alpha "source over", or additive (colour times alpha added).
void DrawAffine(SDL_Surface* target, const Source& source, const TMat3& m, const Tint& tint, bool additive,
                const SDL_Rect* clip = nullptr);

}  // namespace SoftwareRaster
