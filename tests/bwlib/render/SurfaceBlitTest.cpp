// Our own fills and copies against SDL's software renderer doing the same draw:
// every pixel must come out the same, so screenshots do not change.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "render/SdlBlitReference.h"
#include "render/SurfaceBlit.h"

namespace {

struct Case {
    const char* name;
    bool fill;
    bool oneColour;  // a copy of a picture of one colour, read from a single row (pitch 0)
    SurfaceBlit::Mode mode;
    uint8_t r, g, b, a;  // the fill's colour, or the copy's colour and alpha multipliers
};

// Random pixels, with runs of fully transparent and fully opaque ones as
// pictures have them.
std::vector<uint32_t> Random(int n, std::mt19937& rng) {
    std::vector<uint32_t> out(n);
    for (int i = 0; i < n;) {
        int run = 1 + static_cast<int>(rng() % 9), kind = static_cast<int>(rng() % 4);
        for (; run > 0 && i < n; --run, ++i) {
            uint32_t v = rng();
            out[i] = kind == 0 ? v & 0x00FFFFFFu : kind == 1 ? v | 0xFF000000u : v;
        }
    }
    return out;
}

TEST(SurfaceBlit, MatchesSdlsSoftwareRendererOnRandomPixels) {
    using SurfaceBlit::kAdd;
    using SurfaceBlit::kBlend;
    using SurfaceBlit::kNone;
    const Case cases[] = {
        {"copy, per-pixel alpha", false, false, kBlend, 255, 255, 255, 255},
        {"copy at half alpha", false, false, kBlend, 255, 255, 255, 128},
        {"copy, tinted", false, false, kBlend, 200, 90, 255, 255},
        {"copy, tinted and faded", false, false, kBlend, 17, 250, 128, 3},
        {"additive copy", false, false, kAdd, 255, 255, 255, 255},
        {"additive copy, tinted and faded", false, false, kAdd, 255, 128, 255, 77},
        {"plain copy", false, false, kNone, 255, 255, 255, 255},
        {"one-colour picture (a dimmer)", false, true, kBlend, 255, 255, 255, 255},
        {"one-colour picture, faded (a fader)", false, true, kBlend, 255, 255, 255, 90},
        {"translucent fill", true, false, kBlend, 30, 200, 99, 140},
        {"faint fill", true, false, kBlend, 255, 0, 255, 1},
        {"opaque fill", true, false, kBlend, 9, 8, 7, 255},
        {"additive fill", true, false, kAdd, 250, 3, 128, 200},
        {"written fill", true, false, kNone, 1, 2, 3, 4},
    };
    const int W = 203, H = 97;  // not a multiple of four: row ends take the one-pixel path
    std::mt19937 rng(19);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (int round = 0; round < 8; ++round) {
            std::vector<uint32_t> source = Random(W * H, rng), ours = Random(W * H, rng), theirs = ours;
            if (c.oneColour) source.assign(source.size(), source[round]);
            SurfaceBlit::Canvas canvas;
            canvas.pixels = ours.data();
            canvas.pitch = W;
            const SdlBlitReference::Blend blend = c.mode == kNone  ? SdlBlitReference::kNone
                                                  : c.mode == kAdd ? SdlBlitReference::kAdd
                                                                   : SdlBlitReference::kBlend;
            if (c.fill) {
                ASSERT_TRUE(SdlBlitReference::Fill(theirs, W, H, c.r, c.g, c.b, c.a, blend));
                SurfaceBlit::Fill(canvas, 0, 0, W, H, c.r, c.g, c.b, c.a, c.mode);
            } else {
                ASSERT_TRUE(SdlBlitReference::Copy(theirs, W, H, source, c.r, c.g, c.b, c.a, blend));
                SurfaceBlit::Copy copy;
                copy.pixels = source.data();
                copy.pitch = c.oneColour ? 0 : W;
                copy.w = W;
                copy.h = H;
                copy.r = c.r;
                copy.g = c.g;
                copy.b = c.b;
                copy.a = c.a;
                ASSERT_TRUE(SurfaceBlit::CopyPixels(canvas, 0, 0, copy, c.mode));
            }
            int differing = 0, first = -1;
            for (int i = 0; i < W * H; ++i)
                if (ours[i] != theirs[i] && differing++ == 0) first = i;
            ASSERT_EQ(differing, 0) << "first at " << first % W << "," << first / W << ": ours " << std::hex
                                    << ours[first] << ", SDL's " << theirs[first] << ", under " << source[first];
        }
    }
}

}  // namespace
