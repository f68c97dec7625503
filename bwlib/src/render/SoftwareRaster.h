// Turned and scaled pictures drawn straight into a software surface. SDL's own
// triangle path blends pixel by pixel through its generic converter, which is far
// too slow for a scene of turned sprites; this one walks each row's inside span.
#pragma once

#include <cstdint>

#include "bwlib/geom.h"

struct SDL_Surface;

namespace SoftwareRaster {

// Draws a width x height picture of 0xAARRGGBB pixels (pitch in pixels) through
// the matrix m (picture pixels to screen pixels) with the alpha multiplier
// (0..255), nearest sampling, straight-alpha "source over" blending, into an
// ARGB8888 surface (its whole area; the surface's clip rectangle is not used).
void DrawAffine(SDL_Surface* target, const uint32_t* pixels, int width, int height, int pitch, const TMat3& m,
                int alpha);

}  // namespace SoftwareRaster
