// Our own fills and copies against SDL's software renderer doing the same draw:
// every pixel must come out the same, so screenshots do not change.
#include <gtest/gtest.h>

#include <SDL.h>

#include <random>
#include <vector>

#include "render/SurfaceBlit.h"

namespace {

struct Case {
    const char* name;
    bool fill;
    SDL_BlendMode blend;
    Uint8 r, g, b, a;  // the fill's colour, or the copy's colour and alpha multipliers
};

SDL_Surface* NewSurface(int w, int h) { return SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888); }

// Random pixels, with long runs of fully transparent and fully opaque ones as
// pictures have them.
void Randomise(SDL_Surface* s, std::mt19937& rng) {
    Uint32* p = static_cast<Uint32*>(s->pixels);
    for (int i = 0; i < s->w * s->h;) {
        int run = 1 + static_cast<int>(rng() % 9);
        int kind = static_cast<int>(rng() % 4);
        for (; run > 0 && i < s->w * s->h; --run, ++i) {
            Uint32 v = rng();
            if (kind == 0) v &= 0x00FFFFFFu;
            if (kind == 1) v |= 0xFF000000u;
            p[i] = v;
        }
    }
}

TEST(SurfaceBlit, MatchesSdlsSoftwareRendererOnRandomPixels) {
    const Case cases[] = {
        {"copy, per-pixel alpha", false, SDL_BLENDMODE_BLEND, 255, 255, 255, 255},
        {"copy at half alpha", false, SDL_BLENDMODE_BLEND, 255, 255, 255, 128},
        {"copy, tinted", false, SDL_BLENDMODE_BLEND, 200, 90, 255, 255},
        {"copy, tinted and faded", false, SDL_BLENDMODE_BLEND, 17, 250, 128, 3},
        {"additive copy", false, SDL_BLENDMODE_ADD, 255, 255, 255, 255},
        {"additive copy, faded", false, SDL_BLENDMODE_ADD, 255, 128, 255, 77},
        {"plain copy", false, SDL_BLENDMODE_NONE, 255, 255, 255, 255},
        {"translucent fill", true, SDL_BLENDMODE_BLEND, 30, 200, 99, 140},
        {"faint fill", true, SDL_BLENDMODE_BLEND, 255, 0, 255, 1},
        {"opaque fill", true, SDL_BLENDMODE_BLEND, 9, 8, 7, 255},
        {"additive fill", true, SDL_BLENDMODE_ADD, 250, 3, 128, 200},
        {"written fill", true, SDL_BLENDMODE_NONE, 1, 2, 3, 4},
    };
    const int W = 203, H = 97;  // not a multiple of four: the row ends take the one-pixel path
    std::mt19937 rng(19);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (int round = 0; round < 8; ++round) {
            SDL_Surface* source = NewSurface(W, H);
            SDL_Surface* ours = NewSurface(W, H);
            SDL_Surface* theirs = NewSurface(W, H);
            Randomise(source, rng);
            Randomise(ours, rng);
            SDL_BlitSurface(ours, nullptr, theirs, nullptr);  // the same random background (a plain copy)
            SDL_SetSurfaceBlendMode(ours, SDL_BLENDMODE_NONE);
            SDL_FreeSurface(theirs);
            theirs = SDL_ConvertSurfaceFormat(ours, SDL_PIXELFORMAT_ARGB8888, 0);
            ASSERT_TRUE(theirs);

            SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(theirs);
            ASSERT_TRUE(renderer);
            SDL_Rect all = {0, 0, W, H};
            if (c.fill) {
                SDL_SetRenderDrawBlendMode(renderer, c.blend);
                SDL_SetRenderDrawColor(renderer, c.r, c.g, c.b, c.a);
                SDL_RenderFillRect(renderer, &all);
                SurfaceBlit::Mode mode = c.blend == SDL_BLENDMODE_NONE  ? SurfaceBlit::kNone
                                         : c.blend == SDL_BLENDMODE_ADD ? SurfaceBlit::kAdd
                                                                        : SurfaceBlit::kBlend;
                SurfaceBlit::Fill(ours, all, c.r, c.g, c.b, c.a, mode);
            } else {
                SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888,
                                                         SDL_TEXTUREACCESS_STATIC, W, H);
                SDL_UpdateTexture(texture, nullptr, source->pixels, source->pitch);
                SDL_SetTextureBlendMode(texture, c.blend);
                SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
                SDL_SetTextureAlphaMod(texture, c.a);
                SDL_RenderCopy(renderer, texture, nullptr, nullptr);
                SurfaceBlit::Copy copy;
                copy.pixels = static_cast<const uint32_t*>(source->pixels);
                copy.pitch = source->pitch / 4;
                copy.w = W;
                copy.h = H;
                copy.r = c.r;
                copy.g = c.g;
                copy.b = c.b;
                copy.a = c.a;
                SurfaceBlit::Mode mode = c.blend == SDL_BLENDMODE_NONE  ? SurfaceBlit::kNone
                                         : c.blend == SDL_BLENDMODE_ADD ? SurfaceBlit::kAdd
                                                                        : SurfaceBlit::kBlend;
                ASSERT_TRUE(SurfaceBlit::CopyPixels(ours, 0, 0, copy, mode));
                SDL_DestroyTexture(texture);
            }
            SDL_RenderFlush(renderer);
            const Uint32* a = static_cast<const Uint32*>(ours->pixels);
            const Uint32* b = static_cast<const Uint32*>(theirs->pixels);
            int differing = 0, first = -1;
            for (int i = 0; i < W * H; ++i)
                if (a[i] != b[i] && differing++ == 0) first = i;
            EXPECT_EQ(differing, 0) << "first at " << first % W << "," << first / W << ": ours " << std::hex
                                    << (first >= 0 ? a[first] : 0) << ", SDL's " << (first >= 0 ? b[first] : 0);
            SDL_DestroyRenderer(renderer);
            SDL_FreeSurface(source);
            SDL_FreeSurface(ours);
            SDL_FreeSurface(theirs);
            if (differing) break;
        }
    }
}

}  // namespace
