#include "render/SoftwareRaster.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace SoftwareRaster {

namespace {

// The x values (pixel centres x + 0.5) of a row for which start + step * x lies
// in [0, limit): narrows [lo, hi).
void Narrow(double start, double step, double limit, double& lo, double& hi) {
    if (std::fabs(step) < 1e-12) {
        if (start < 0 || start >= limit) hi = lo;  // the whole row is outside
        return;
    }
    double a = (0 - start) / step, b = (limit - start) / step;
    if (a > b) std::swap(a, b);
    lo = std::max(lo, a);
    hi = std::min(hi, b);
}

// Straight-alpha "source over": two colour channels at a time, exact /255 rounding.
inline uint32_t Blend(uint32_t src, uint32_t dst, uint32_t alpha) {
    uint32_t sa = (src >> 24) * alpha;
    sa = (sa + 1 + (sa >> 8)) >> 8;
    if (sa == 0) return dst;
    if (sa == 255) return src;
    uint32_t ia = 255 - sa;
    uint32_t rb = (src & 0xFF00FFu) * sa + (dst & 0xFF00FFu) * ia + 0x800080u;
    rb = ((rb + ((rb >> 8) & 0xFF00FFu)) >> 8) & 0xFF00FFu;
    uint32_t g = (src & 0xFF00u) * sa + (dst & 0xFF00u) * ia + 0x8000u;
    g = ((g + (g >> 8)) >> 8) & 0xFF00u;
    uint32_t da = (dst >> 24) * ia + 128;
    uint32_t a = sa + ((da + (da >> 8)) >> 8);
    return a << 24 | rb | g;
}

}  // namespace

void DrawAffine(SDL_Surface* target, const uint32_t* pixels, int width, int height, int pitch, const TMat3& m,
                int alpha) {
    if (!target || !pixels || width <= 0 || height <= 0 || alpha <= 0) return;
    float det = m.m[0][0] * m.m[1][1] - m.m[0][1] * m.m[1][0];
    if (std::fabs(det) < 1e-12f) return;
    TMat3 inv = m.Inverse();
    // Screen bounds of the picture, clipped to the surface. (The surface's own clip
    // rectangle is the renderer's to manage and may be stale here.)
    float minX = 1e30f, minY = 1e30f, maxX = -1e30f, maxY = -1e30f;
    const TVec2 corners[4] = {TVec2(0, 0), TVec2(static_cast<float>(width), 0),
                              TVec2(static_cast<float>(width), static_cast<float>(height)),
                              TVec2(0, static_cast<float>(height))};
    for (const TVec2& c : corners) {
        TVec2 p = m.Transform(c);
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    const SDL_Rect clip = {0, 0, target->w, target->h};
    int y0 = std::max(clip.y, static_cast<int>(std::floor(minY)));
    int y1 = std::min(clip.y + clip.h, static_cast<int>(std::ceil(maxY)));
    int clipX0 = std::max(clip.x, static_cast<int>(std::floor(minX)));
    int clipX1 = std::min(clip.x + clip.w, static_cast<int>(std::ceil(maxX)));
    if (y0 >= y1 || clipX0 >= clipX1) return;

    // u = inv00 * sx + inv10 * sy + inv20; v = inv01 * sx + inv11 * sy + inv21.
    const double du = inv.m[0][0], dv = inv.m[0][1];
    SDL_LockSurface(target);
    for (int y = y0; y < y1; ++y) {
        double sy = y + 0.5;
        double u0 = inv.m[1][0] * sy + inv.m[2][0];  // at sx = 0
        double v0 = inv.m[1][1] * sy + inv.m[2][1];
        // Pixel centres sx = x + 0.5 with 0 <= u < width and 0 <= v < height.
        double lo = clipX0 + 0.5, hi = clipX1 + 0.5;
        Narrow(u0, du, width, lo, hi);
        Narrow(v0, dv, height, lo, hi);
        int xs = std::max(clipX0, static_cast<int>(std::ceil(lo - 0.5)));
        int xe = std::min(clipX1, static_cast<int>(std::ceil(hi - 0.5)));
        if (xs >= xe) continue;
        uint32_t* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(target->pixels) + y * target->pitch);
        // 16.16 fixed point along the row; the bounds test only guards rounding at the span's ends.
        int64_t fu = static_cast<int64_t>(std::floor((u0 + du * (xs + 0.5)) * 65536.0));
        int64_t fv = static_cast<int64_t>(std::floor((v0 + dv * (xs + 0.5)) * 65536.0));
        const int64_t fdu = static_cast<int64_t>(du * 65536.0), fdv = static_cast<int64_t>(dv * 65536.0);
        const uint32_t a = static_cast<uint32_t>(alpha);
        for (int x = xs; x < xe; ++x, fu += fdu, fv += fdv) {
            uint32_t tx = static_cast<uint32_t>(fu >> 16), ty = static_cast<uint32_t>(fv >> 16);
            if (tx >= static_cast<uint32_t>(width) || ty >= static_cast<uint32_t>(height)) continue;
            row[x] = Blend(pixels[ty * pitch + tx], row[x], a);
        }
    }
    SDL_UnlockSurface(target);
}

}  // namespace SoftwareRaster
