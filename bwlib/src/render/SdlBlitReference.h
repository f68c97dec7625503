// SDL's own software renderer doing one fill or one copy over a picture: the
// yardstick our own blits (SurfaceBlit) are checked against, pixel for pixel.
#pragma once

#include <cstdint>
#include <vector>

namespace SdlBlitReference {

enum Blend { kNone, kBlend, kAdd };

// picture: w x h pixels 0xAARRGGBB, drawn over in place. A fill covers it all
// with the colour; a copy puts source (the same size) over it with the colour
// and alpha multipliers.
bool Fill(std::vector<uint32_t>& picture, int w, int h, uint8_t r, uint8_t g, uint8_t b, uint8_t a, Blend blend);
bool Copy(std::vector<uint32_t>& picture, int w, int h, const std::vector<uint32_t>& source, uint8_t r, uint8_t g,
          uint8_t b, uint8_t a, Blend blend);

}  // namespace SdlBlitReference
