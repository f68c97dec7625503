// SDL's software renderer, measured pixel by pixel (tests/bwlib/render checks
// these against it on many random pixels):
// - a copy with per-pixel alpha and no multipliers: 0 keeps the destination, 255
//   copies the source, else each channel is (s * a >> 8) + (d * (255 - a) >> 8),
//   the source's alpha channel counted as 255;
// - a copy with multipliers: s' = s * mod / 255 and a' = a * alphaMod / 255, then
//   s' * a' / 255 + d * (255 - a') / 255 (alpha: a' + da * (255 - a') / 255);
// - a blended fill: the same as a copy with multipliers of one colour;
// - additive: d + s' * a' / 255, saturating, the destination keeping its alpha.
// Every division truncates.
#include "render/SurfaceBlit.h"

#include <algorithm>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace SurfaceBlit {

namespace {

inline uint32_t Div(uint32_t x) { return x / 255; }

inline uint32_t* Row(const Canvas& c, int y) { return c.pixels + static_cast<size_t>(y) * c.pitch; }

inline uint32_t Channel(uint32_t p, int shift) { return (p >> shift) & 0xFF; }

// One pixel of each formula.
inline uint32_t PlainOver(uint32_t s, uint32_t d) {
    uint32_t a = s >> 24;
    if (a == 0) return d;
    if (a == 255) return s;
    uint32_t ia = 255 - a, out = 0;
    for (int shift = 0; shift < 24; shift += 8)
        out |= (((Channel(s, shift) * a) >> 8) + ((Channel(d, shift) * ia) >> 8)) << shift;
    return out | (((255 * a) >> 8) + ((Channel(d, 24) * ia) >> 8)) << 24;
}

inline uint32_t ModOver(uint32_t s, uint32_t d, const Copy& c) {
    uint32_t a = Div((s >> 24) * c.a), ia = 255 - a;
    uint32_t r = Div(Channel(s, 16) * c.r), g = Div(Channel(s, 8) * c.g), b = Div(Channel(s, 0) * c.b);
    return (a + Div(Channel(d, 24) * ia)) << 24 | (Div(r * a) + Div(Channel(d, 16) * ia)) << 16 |
           (Div(g * a) + Div(Channel(d, 8) * ia)) << 8 | (Div(b * a) + Div(Channel(d, 0) * ia));
}

inline uint32_t ModAdd(uint32_t s, uint32_t d, const Copy& c) {
    uint32_t a = Div((s >> 24) * c.a);
    uint32_t r = std::min(255u, Channel(d, 16) + Div(Div(Channel(s, 16) * c.r) * a));
    uint32_t g = std::min(255u, Channel(d, 8) + Div(Div(Channel(s, 8) * c.g) * a));
    uint32_t b = std::min(255u, Channel(d, 0) + Div(Div(Channel(s, 0) * c.b) * a));
    return (d & 0xFF000000u) | r << 16 | g << 8 | b;
}

#if defined(__SSE2__)
// x / 255, truncated, in each 16-bit lane (x up to 255 * 255).
inline __m128i Div8(__m128i x) {
    return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(x, _mm_set1_epi16(1)), _mm_srli_epi16(x, 8)), 8);
}

// Each pixel's alpha (low byte of its 32 bits) spread over its four 16-bit lanes:
// pixels 0, 1 in the low half, 2, 3 in the high half.
inline void Spread(__m128i a32, __m128i& lo, __m128i& hi) {
    a32 = _mm_or_si128(a32, _mm_slli_epi32(a32, 16));
    lo = _mm_shuffle_epi32(a32, _MM_SHUFFLE(1, 1, 0, 0));
    hi = _mm_shuffle_epi32(a32, _MM_SHUFFLE(3, 3, 2, 2));
}

const __m128i kZero = _mm_setzero_si128();

inline __m128i PlainOver4(__m128i s, __m128i d, __m128i a32) {
    const __m128i full = _mm_set1_epi16(255);
    __m128i aLo, aHi;
    Spread(a32, aLo, aHi);
    __m128i s1 = _mm_or_si128(s, _mm_set1_epi32(static_cast<int>(0xFF000000u)));
    auto mix = [&](__m128i s16, __m128i d16, __m128i a16) {
        return _mm_add_epi16(_mm_srli_epi16(_mm_mullo_epi16(s16, a16), 8),
                             _mm_srli_epi16(_mm_mullo_epi16(d16, _mm_sub_epi16(full, a16)), 8));
    };
    __m128i out = _mm_packus_epi16(mix(_mm_unpacklo_epi8(s1, kZero), _mm_unpacklo_epi8(d, kZero), aLo),
                                   mix(_mm_unpackhi_epi8(s1, kZero), _mm_unpackhi_epi8(d, kZero), aHi));
    __m128i keep = _mm_cmpeq_epi32(a32, kZero), take = _mm_cmpeq_epi32(a32, _mm_set1_epi32(255));
    out = _mm_andnot_si128(_mm_or_si128(keep, take), out);
    return _mm_or_si128(out, _mm_or_si128(_mm_and_si128(keep, d), _mm_and_si128(take, s)));
}

// s' * a' / 255 + d * (255 - a') / 255 for four pixels whose multiplied colour
// (alpha lane 255 for "over", 0 for additive) is in 16-bit lanes sLo/sHi.
template <bool additive>
inline __m128i Mix4(__m128i sLo, __m128i sHi, __m128i d, __m128i a32) {
    const __m128i full = _mm_set1_epi16(255);
    __m128i aLo, aHi;
    Spread(a32, aLo, aHi);
    __m128i pLo = Div8(_mm_mullo_epi16(sLo, aLo)), pHi = Div8(_mm_mullo_epi16(sHi, aHi));
    __m128i p = _mm_packus_epi16(pLo, pHi);
    if (additive) return _mm_adds_epu8(d, p);
    __m128i dLo = Div8(_mm_mullo_epi16(_mm_unpacklo_epi8(d, kZero), _mm_sub_epi16(full, aLo)));
    __m128i dHi = Div8(_mm_mullo_epi16(_mm_unpackhi_epi8(d, kZero), _mm_sub_epi16(full, aHi)));
    return _mm_add_epi8(p, _mm_packus_epi16(dLo, dHi));
}

// a * alphaMod / 255 in each pixel's low 32-bit lane.
inline __m128i ModAlpha4(__m128i s, uint32_t mod) {
    __m128i a = _mm_srli_epi32(s, 24);
    if (mod == 255) return a;
    a = _mm_mullo_epi16(a, _mm_set1_epi32(static_cast<int>(mod)));  // fits 16 bits
    return _mm_srli_epi32(_mm_add_epi32(_mm_add_epi32(a, _mm_set1_epi32(1)), _mm_srli_epi32(a, 8)), 8);
}

inline int AllEqual(__m128i a32, int value) {
    return _mm_movemask_epi8(_mm_cmpeq_epi32(a32, _mm_set1_epi32(value))) == 0xFFFF;
}
#endif

void PlainRow(uint32_t* dst, const uint32_t* src, int n) {
    int x = 0;
#if defined(__SSE2__)
    for (; x + 4 <= n; x += 4) {
        __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + x));
        __m128i a32 = _mm_srli_epi32(s, 24);
        if (AllEqual(a32, 0)) continue;
        __m128i* at = reinterpret_cast<__m128i*>(dst + x);
        if (AllEqual(a32, 255)) {
            _mm_storeu_si128(at, s);
            continue;
        }
        _mm_storeu_si128(at, PlainOver4(s, _mm_loadu_si128(at), a32));
    }
#endif
    for (; x < n; ++x) dst[x] = PlainOver(src[x], dst[x]);
}

template <bool additive>
void ModRow(uint32_t* dst, const uint32_t* src, int n, const Copy& c) {
    int x = 0;
#if defined(__SSE2__)
    const bool tinted = c.r != 255 || c.g != 255 || c.b != 255;
    const short top = additive ? 0 : 255;
    const __m128i tint = _mm_set_epi16(255, c.r, c.g, c.b, 255, c.r, c.g, c.b);
    const __m128i alphaLane = _mm_set_epi16(top, 255, 255, 255, top, 255, 255, 255);
    const __m128i alphaOr = _mm_set_epi16(top, 0, 0, 0, top, 0, 0, 0);
    for (; x + 4 <= n; x += 4) {
        __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + x));
        __m128i a32 = ModAlpha4(s, c.a);
        if (AllEqual(a32, 0)) continue;
        __m128i* at = reinterpret_cast<__m128i*>(dst + x);
        if (!additive && !tinted && AllEqual(a32, 255)) {
            _mm_storeu_si128(at, s);
            continue;
        }
        // Colour times its multiplier; the alpha lane set to 255 ("over") or 0 (additive).
        __m128i sLo = _mm_unpacklo_epi8(s, kZero), sHi = _mm_unpackhi_epi8(s, kZero);
        if (tinted) {
            sLo = Div8(_mm_mullo_epi16(sLo, tint));
            sHi = Div8(_mm_mullo_epi16(sHi, tint));
        }
        sLo = _mm_or_si128(_mm_and_si128(sLo, alphaLane), alphaOr);
        sHi = _mm_or_si128(_mm_and_si128(sHi, alphaLane), alphaOr);
        _mm_storeu_si128(at, Mix4<additive>(sLo, sHi, _mm_loadu_si128(at), a32));
    }
#endif
    for (; x < n; ++x) dst[x] = additive ? ModAdd(src[x], dst[x], c) : ModOver(src[x], dst[x], c);
}

template <bool additive>
void FillRow(uint32_t* dst, int n, uint32_t colour, const Copy& c) {
    int x = 0;
#if defined(__SSE2__)
    const uint32_t a = c.a;
    const short top = additive ? 0 : 255;
    const __m128i s16 = _mm_set_epi16(top, Channel(colour, 16), Channel(colour, 8), Channel(colour, 0), top,
                                      Channel(colour, 16), Channel(colour, 8), Channel(colour, 0));
    const __m128i a32 = _mm_set1_epi32(static_cast<int>(a));
    for (; x + 4 <= n; x += 4) {
        __m128i* at = reinterpret_cast<__m128i*>(dst + x);
        _mm_storeu_si128(at, Mix4<additive>(s16, s16, _mm_loadu_si128(at), a32));
    }
#endif
    for (; x < n; ++x) dst[x] = additive ? ModAdd(colour, dst[x], c) : ModOver(colour, dst[x], c);
}

}  // namespace

void Fill(const Canvas& target, int x, int y, int w, int h, uint8_t r, uint8_t g, uint8_t b, uint8_t a, Mode mode) {
    if (!target.pixels || w <= 0 || h <= 0) return;
    const uint32_t colour = 0xFF000000u | static_cast<uint32_t>(r) << 16 | static_cast<uint32_t>(g) << 8 | b;
    if (mode == kNone || (mode == kBlend && a == 255)) {
        // The same as SDL's plain fill: every pixel takes the colour (and the alpha).
        const uint32_t value = (colour & 0x00FFFFFFu) | static_cast<uint32_t>(mode == kNone ? a : 255) << 24;
        for (int row = y; row < y + h; ++row) std::fill_n(Row(target, row) + x, w, value);
        return;
    }
    if (a == 0) return;
    Copy c;
    c.a = a;  // the fill's colour is a picture of one colour at full alpha, times a
    for (int row = y; row < y + h; ++row) {
        if (mode == kAdd) FillRow<true>(Row(target, row) + x, w, colour, c);
        else FillRow<false>(Row(target, row) + x, w, colour, c);
    }
}

bool CopyPixels(const Canvas& target, int x, int y, const Copy& copy, Mode mode) {
    if (!target.pixels || !copy.pixels || copy.w <= 0 || copy.h <= 0) return true;
    const bool plain = copy.r == 255 && copy.g == 255 && copy.b == 255 && copy.a == 255;
    if (mode == kNone && !plain) return false;
    for (int row = 0; row < copy.h; ++row) {
        uint32_t* dst = Row(target, y + row) + x;
        const uint32_t* src = copy.pixels + static_cast<size_t>(row) * copy.pitch;
        if (mode == kNone) std::memcpy(dst, src, static_cast<size_t>(copy.w) * 4);
        else if (mode == kAdd) ModRow<true>(dst, src, copy.w, copy);
        else if (plain) PlainRow(dst, src, copy.w);
        else ModRow<false>(dst, src, copy.w, copy);
    }
    return true;
}

}  // namespace SurfaceBlit
