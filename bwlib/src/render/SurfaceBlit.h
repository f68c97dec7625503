// Fills and unscaled copies straight into an ARGB8888 surface, rounding exactly as
// SDL's software renderer does for the same draw, so pictures do not change by a
// single bit; only faster (four pixels at a time, whole runs of transparent or
// opaque pixels handled without blending).
#pragma once

#include <cstdint>

namespace SurfaceBlit {

// ARGB8888 pixels, pitch counted in pixels.
struct Canvas {
    uint32_t* pixels = nullptr;
    int pitch = 0;
};

// Fills w x h pixels at (x, y) (inside the canvas) with a colour. kNone writes it
// as it is, kBlend mixes it in by its alpha, kAdd adds colour times alpha.
enum Mode { kNone, kBlend, kAdd };
void Fill(const Canvas& target, int x, int y, int w, int h, uint8_t r, uint8_t g, uint8_t b, uint8_t a, Mode mode);

// Copies w x h pixels (0xAARRGGBB, pitch in pixels) to (x, y) of the target; the
// area must lie inside it. The colour multipliers (r, g, b) and the alpha
// multiplier a are SDL's texture colour and alpha mods.
struct Copy {
    const uint32_t* pixels = nullptr;
    int pitch = 0;
    int w = 0, h = 0;
    uint8_t r = 255, g = 255, b = 255, a = 255;
};
// kNone with multipliers other than 255 is not handled here: false, nothing drawn.
bool CopyPixels(const Canvas& target, int x, int y, const Copy& copy, Mode mode);

}  // namespace SurfaceBlit
