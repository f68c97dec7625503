// Fills and unscaled copies straight into an ARGB8888 surface, rounding exactly as
// SDL's software renderer does for the same draw, so pictures do not change by a
// single bit; only faster (four pixels at a time, whole runs of transparent or
// opaque pixels handled without blending).
#pragma once

#include <SDL.h>

#include <cstdint>

namespace SurfaceBlit {

// Fills rect (already clipped to the surface) with a colour. kNone writes it as
// it is, kBlend mixes it in by its alpha, kAdd adds colour times alpha.
enum Mode { kNone, kBlend, kAdd };
void Fill(SDL_Surface* target, const SDL_Rect& rect, Uint8 r, Uint8 g, Uint8 b, Uint8 a, Mode mode);

// Copies w x h pixels (0xAARRGGBB, pitch in pixels) to (x, y) of the target; the
// area must lie inside the surface. The colour multipliers (r, g, b) and the alpha
// multiplier a are SDL's texture colour and alpha mods.
struct Copy {
    const uint32_t* pixels = nullptr;
    int pitch = 0;
    int w = 0, h = 0;
    Uint8 r = 255, g = 255, b = 255, a = 255;
};
// kNone with multipliers other than 255 is not handled here: false, nothing drawn.
bool CopyPixels(SDL_Surface* target, int x, int y, const Copy& copy, Mode mode);

}  // namespace SurfaceBlit
