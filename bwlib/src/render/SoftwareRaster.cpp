#include "render/SoftwareRaster.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace SoftwareRaster {

namespace {

// The x values (pixel centres) of a row for which start + step * x lies in
// [from, to): narrows [lo, hi).
void Narrow(double start, double step, double from, double to, double& lo, double& hi) {
    if (std::fabs(step) < 1e-12) {
        if (start < from || start >= to) hi = lo;  // the whole row is outside
        return;
    }
    double a = (from - start) / step, b = (to - start) / step;
    if (a > b) std::swap(a, b);
    lo = std::max(lo, a);
    hi = std::min(hi, b);
}

// x / 255, rounded, for x up to 255 * 255.
inline uint32_t Div255(uint32_t x) {
    x += 128;
    return (x + (x >> 8)) >> 8;
}

inline uint32_t Tinted(uint32_t src, const Tint& t) {
    return Div255(((src >> 16) & 0xFF) * t.r) << 16 | Div255(((src >> 8) & 0xFF) * t.g) << 8 |
           Div255((src & 0xFF) * t.b) | (src & 0xFF000000u);
}

// Straight-alpha "source over", two colour channels at a time.
inline uint32_t Over(uint32_t src, uint32_t dst, uint32_t alpha) {
    uint32_t sa = alpha == 255 ? src >> 24 : Div255((src >> 24) * alpha);
    if (sa == 0) return dst;
    if (sa == 255) return src | 0xFF000000u;
    uint32_t ia = 255 - sa;
    uint32_t rb = (src & 0xFF00FFu) * sa + (dst & 0xFF00FFu) * ia + 0x800080u;
    rb = ((rb + ((rb >> 8) & 0xFF00FFu)) >> 8) & 0xFF00FFu;
    uint32_t g = (src & 0xFF00u) * sa + (dst & 0xFF00u) * ia + 0x8000u;
    g = ((g + (g >> 8)) >> 8) & 0xFF00u;
    uint32_t a = sa + Div255((dst >> 24) * ia);
    return a << 24 | rb | g;
}

// Additive: colour times alpha added, saturating; the destination keeps its alpha.
inline uint32_t Add(uint32_t src, uint32_t dst, uint32_t alpha) {
    uint32_t sa = Div255((src >> 24) * alpha);
    if (sa == 0) return dst;
    uint32_t r = std::min(255u, ((dst >> 16) & 0xFF) + Div255(((src >> 16) & 0xFF) * sa));
    uint32_t g = std::min(255u, ((dst >> 8) & 0xFF) + Div255(((src >> 8) & 0xFF) * sa));
    uint32_t b = std::min(255u, (dst & 0xFF) + Div255((src & 0xFF) * sa));
    return (dst & 0xFF000000u) | r << 16 | g << 8 | b;
}

#if defined(__SSE2__)
// x / 255, rounded, in each 16-bit lane (x up to 255 * 255).
inline __m128i Div255x8(__m128i v) {
    v = _mm_add_epi16(v, _mm_set1_epi16(128));
    return _mm_srli_epi16(_mm_add_epi16(v, _mm_srli_epi16(v, 8)), 8);
}

// Four pixels at once. "Source over": out = (src * sa + dst * (255 - sa)) / 255 per
// channel, the source's alpha channel taken as 255 so the result's alpha comes out
// as sa + da * (255 - sa) / 255. Additive: out = dst + src * sa / 255, saturating,
// the source's alpha channel taken as 0 so the destination keeps its alpha. The
// tint (lanes b, g, r, 255 of each pixel) multiplies the source colour first.
template <bool additive>
inline __m128i Blend4(__m128i src, __m128i dst, uint32_t alpha, bool plain, __m128i tint16) {
    const __m128i zero = _mm_setzero_si128();
    // Per-pixel source alpha times the multiplier, / 255, spread over the channels.
    __m128i sa = _mm_srli_epi32(src, 24);
    sa = _mm_mullo_epi16(sa, _mm_set1_epi32(static_cast<int>(alpha)));
    sa = _mm_add_epi32(sa, _mm_set1_epi32(128));
    sa = _mm_srli_epi32(_mm_add_epi32(sa, _mm_srli_epi32(sa, 8)), 8);
    sa = _mm_or_si128(sa, _mm_slli_epi32(sa, 16));   // a in both 16-bit halves
    __m128i saLo = _mm_shuffle_epi32(sa, _MM_SHUFFLE(1, 1, 0, 0));
    __m128i saHi = _mm_shuffle_epi32(sa, _MM_SHUFFLE(3, 3, 2, 2));
    const __m128i alphaByte = _mm_set1_epi32(static_cast<int>(0xFF000000u));
    src = additive ? _mm_andnot_si128(alphaByte, src) : _mm_or_si128(src, alphaByte);
    const __m128i full = _mm_set1_epi16(255);
    auto mix = [&](__m128i s16, __m128i d16, __m128i a16) {
        if (!plain) s16 = Div255x8(_mm_mullo_epi16(s16, tint16));
        if (additive) return _mm_add_epi16(d16, Div255x8(_mm_mullo_epi16(s16, a16)));
        return Div255x8(_mm_add_epi16(_mm_mullo_epi16(s16, a16), _mm_mullo_epi16(d16, _mm_sub_epi16(full, a16))));
    };
    __m128i lo = mix(_mm_unpacklo_epi8(src, zero), _mm_unpacklo_epi8(dst, zero), saLo);
    __m128i hi = mix(_mm_unpackhi_epi8(src, zero), _mm_unpackhi_epi8(dst, zero), saHi);
    return _mm_packus_epi16(lo, hi);
}
#endif

// One row's inside span.
template <bool additive>
void Span(uint32_t* row, int xs, int xe, int64_t fu, int64_t fv, int64_t fdu, int64_t fdv, const Source& source,
          uint32_t w, uint32_t h, const Tint& tint, bool plain) {
    const uint32_t* pixels = source.pixels;
    const int pitch = source.pitch;
    const uint32_t alpha = tint.a;
    int x = xs;
#if defined(__SSE2__)
    {
        const __m128i tint16 = _mm_set_epi16(255, static_cast<short>(tint.r), static_cast<short>(tint.g),
                                             static_cast<short>(tint.b), 255, static_cast<short>(tint.r),
                                             static_cast<short>(tint.g), static_cast<short>(tint.b));
        // Rounding can step outside the picture only at the span's ends (the walk is
        // a straight line): the one-by-one loop below takes those, so between them
        // every texel is read unchecked.
        auto inside = [&](int k) {
            return static_cast<uint32_t>((fu + k * fdu) >> 16) < w && static_cast<uint32_t>((fv + k * fdv) >> 16) < h;
        };
        for (; x < xe && !inside(0); ++x, fu += fdu, fv += fdv) {
        }
        int end = xe;
        while (end > x && !inside(end - 1 - x)) --end;
        const bool copies = !additive && plain && alpha == 255;
        for (; x + 4 <= end; x += 4, fu += 4 * fdu, fv += 4 * fdv) {
            auto texel = [&](int k) {
                return static_cast<int>(pixels[static_cast<uint32_t>((fv + k * fdv) >> 16) * pitch +
                                               static_cast<uint32_t>((fu + k * fdu) >> 16)]);
            };
            // Unpacked in registers: four small stores read back as one load would stall.
            __m128i src = _mm_unpacklo_epi64(_mm_unpacklo_epi32(_mm_cvtsi32_si128(texel(0)), _mm_cvtsi32_si128(texel(1))),
                                             _mm_unpacklo_epi32(_mm_cvtsi32_si128(texel(2)), _mm_cvtsi32_si128(texel(3))));
            // Runs of fully transparent texels leave the row; fully opaque ones drawn
            // plainly are copied (the blend would give the same pixels).
            __m128i a32 = _mm_srli_epi32(src, 24);
            if (_mm_movemask_epi8(_mm_cmpeq_epi32(a32, _mm_setzero_si128())) == 0xFFFF) continue;
            __m128i* at = reinterpret_cast<__m128i*>(row + x);
            if (copies && _mm_movemask_epi8(_mm_cmpeq_epi32(a32, _mm_set1_epi32(255))) == 0xFFFF) {
                _mm_storeu_si128(at, src);
                continue;
            }
            _mm_storeu_si128(at, Blend4<additive>(src, _mm_loadu_si128(at), alpha, plain, tint16));
        }
    }
#endif
    for (; x < xe; ++x, fu += fdu, fv += fdv) {
        uint32_t tx = static_cast<uint32_t>(fu >> 16), ty = static_cast<uint32_t>(fv >> 16);
        if (tx >= w || ty >= h) continue;
        uint32_t src = pixels[ty * pitch + tx];
        if (!plain) src = Tinted(src, tint);
        row[x] = additive ? Add(src, row[x], alpha) : Over(src, row[x], alpha);
    }
}

}  // namespace

void DrawAffine(SDL_Surface* target, const Source& source, const TMat3& m, const Tint& tint, bool additive,
                const SDL_Rect* clip) {
    if (!target || !source.pixels || source.width <= 0 || source.height <= 0 || tint.a == 0) return;
    float left = std::max(0.0f, source.left), top = std::max(0.0f, source.top);
    float right = std::min(static_cast<float>(source.width), source.right);
    float bottom = std::min(static_cast<float>(source.height), source.bottom);
    if (right <= left || bottom <= top) return;
    float det = m.m[0][0] * m.m[1][1] - m.m[0][1] * m.m[1][0];
    if (std::fabs(det) < 1e-12f) return;
    TMat3 inv = m.Inverse();
    float minX = 1e30f, minY = 1e30f, maxX = -1e30f, maxY = -1e30f;
    const TVec2 corners[4] = {TVec2(left, top), TVec2(right, top), TVec2(right, bottom), TVec2(left, bottom)};
    for (const TVec2& c : corners) {
        TVec2 p = m.Transform(c);
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    if (!(maxX > 0 && maxY > 0 && minX < target->w && minY < target->h)) return;  // off the surface, or NaN
    int y0 = std::max(0, static_cast<int>(std::floor(minY)));
    int y1 = std::min(target->h, static_cast<int>(std::ceil(maxY)));
    int x0 = std::max(0, static_cast<int>(std::floor(minX)));
    int x1 = std::min(target->w, static_cast<int>(std::ceil(maxX)));
    // The clip cuts rows and spans only after each span's start is found, so a
    // clipped draw samples exactly the texels of the whole one.
    int cx0 = x0, cx1 = x1;
    if (clip) {
        cx0 = std::max(x0, clip->x);
        cx1 = std::min(x1, clip->x + clip->w);
        y0 = std::max(y0, clip->y);
        y1 = std::min(y1, clip->y + clip->h);
    }
    if (y0 >= y1 || x0 >= x1 || cx0 >= cx1) return;

    // Texel u = inv00 * sx + inv10 * sy + inv20, v = inv01 * sx + inv11 * sy + inv21.
    const double du = inv.m[0][0], dv = inv.m[0][1];
    const int64_t fdu = static_cast<int64_t>(du * 65536.0), fdv = static_cast<int64_t>(dv * 65536.0);
    const uint32_t w = static_cast<uint32_t>(source.width), h = static_cast<uint32_t>(source.height);
    const bool plain = tint.r == 255 && tint.g == 255 && tint.b == 255;
#if defined(__SSE2__)
    // A turned picture is read across its rows, which the processor does not see
    // coming: read a small one ahead in order, so the walk finds it in the cache.
    if (static_cast<size_t>(source.pitch) * source.height * 4 <= 512 * 1024)
        for (int ty = static_cast<int>(top); ty < static_cast<int>(std::ceil(bottom)) && ty < source.height; ++ty)
            for (int tx = static_cast<int>(left); tx < static_cast<int>(std::ceil(right)) && tx < source.width; tx += 16)
                _mm_prefetch(reinterpret_cast<const char*>(source.pixels + ty * source.pitch + tx), _MM_HINT_T1);
#endif
    SDL_LockSurface(target);
    for (int y = y0; y < y1; ++y) {
        double sy = y + 0.5;
        double u0 = inv.m[1][0] * sy + inv.m[2][0];  // at sx = 0
        double v0 = inv.m[1][1] * sy + inv.m[2][1];
        double lo = x0 + 0.5, hi = x1 + 0.5;
        Narrow(u0, du, left, right, lo, hi);
        Narrow(v0, dv, top, bottom, lo, hi);
        int xs = std::max(x0, static_cast<int>(std::ceil(lo - 0.5)));
        int xe = std::min(x1, static_cast<int>(std::ceil(hi - 0.5)));
        if (xs >= xe) continue;
        uint32_t* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(target->pixels) + y * target->pitch);
        // 16.16 fixed point along the row; the bounds test only guards rounding at the span's ends.
        int64_t fu = static_cast<int64_t>(std::floor((u0 + du * (xs + 0.5)) * 65536.0));
        int64_t fv = static_cast<int64_t>(std::floor((v0 + dv * (xs + 0.5)) * 65536.0));
        if (xs < cx0) {
            fu += (cx0 - xs) * fdu;
            fv += (cx0 - xs) * fdv;
            xs = cx0;
        }
        xe = std::min(xe, cx1);
        if (xs >= xe) continue;
        if (additive)
            Span<true>(row, xs, xe, fu, fv, fdu, fdv, source, w, h, tint, plain);
        else
            Span<false>(row, xs, xe, fu, fv, fdu, fdv, source, w, h, tint, plain);
    }
    SDL_UnlockSurface(target);
}

}  // namespace SoftwareRaster
