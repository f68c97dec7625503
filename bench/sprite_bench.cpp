// One frame of 200 sprites of 128 x 128, each turned and every other one half
// transparent, in the software renderer of the headless display, against SDL's
// plain blit of the same pixels. Both times per frame and their ratio are printed
// at the end.
#include <benchmark/benchmark.h>

#include "RatioReporter.h"

#include <cstdio>
#include <string>
#include <memory>
#include <vector>

#include "backend/Display.h"
#include "bwlib/render.h"
#include "bwlib/sprite.h"
#include "bwlib/texture.h"
#include "render/BlitBaseline.h"

namespace {

const int kSprites = 200;
const int kSize = 128;

// Builds one opaque picture per sprite. Red and green ramp with x and y and peak at 127 * 2 = 254,
// and blue is i, at most 199, so no channel spills into the next.
std::vector<boost::shared_ptr<TTexture>> Pictures() {
    std::vector<boost::shared_ptr<TTexture>> out;
    for (int i = 0; i < kSprites; ++i) {
        boost::shared_ptr<TTexture> t = TTexture::Create(kSize, kSize, true);
        int pitch = 0;
        uint32_t* p = t->Lock(pitch);
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x)
                p[y * pitch + x] = 0xFF000000u | static_cast<uint32_t>((x * 2) << 16 | (y * 2) << 8 | (i & 0xFF));
        t->Unlock();
        out.push_back(t);
    }
    return out;
}

// Top-left corners, the same on every call, so both benchmarks cover the same spots. The moduli
// 672 and 472 keep an unturned square inside 800 x 600: i = 20 gives (740 % 672, 1060 % 472) =
// (68, 116).
std::vector<TPoint> Places() {
    std::vector<TPoint> out;
    for (int i = 0; i < kSprites; ++i) out.push_back(TPoint((i * 37) % (800 - kSize), (i * 53) % (600 - kSize)));
    return out;
}

void BM_TurnedSpritesFloor(benchmark::State& state) {
    BlitBaseline blit(Pictures());
    std::vector<TPoint> at = Places();
    for (auto _ : state) blit.Frame(at);
    state.SetItemsProcessed(state.iterations() * kSprites);
}

void BM_TurnedSpritesFrame(benchmark::State& state) {
    std::unique_ptr<Display> display = CreateHeadlessDisplay();
    if (!display->Open(800, 600, false)) {
        state.SkipWithError("no display");
        return;
    }
    std::vector<boost::shared_ptr<TTexture>> pictures = Pictures();
    std::vector<TPoint> at = Places();
    std::vector<boost::shared_ptr<TSprite>> sprites;
    std::vector<TDrawSpec> specs;
    for (int i = 0; i < kSprites; ++i) {
        sprites.push_back(TSprite::Create(0, pictures[i]));
        // Even sprites get alpha 0.5, odd ones 1.0.
        sprites.back()->GetDrawSpec().alpha = 0.5f + 0.5f * (i % 2);
        TDrawSpec spec;
        // Angles run from 0.1 to 6.07 in steps of 0.03, so no sprite has a zero angle.
        spec.matrix = TMat3::Rotation(0.1f + 0.03f * i);
        // Shifts the corner by half a side to the square's middle: (37, 53) for i = 1 becomes
        // (101, 117).
        spec.matrix.SetTranslation(TVec2(at[i].x + kSize / 2.0f, at[i].y + kSize / 2.0f));
        specs.push_back(spec);
    }
    // Sprites and specs are built before this loop, so only drawing is timed.
    for (auto _ : state) {
        display->DrawWholeNextFrame();  // as if every sprite had moved
        display->BeginFrame();
        TRenderer::Begin2d();
        for (int i = 0; i < kSprites; ++i) sprites[i]->Draw(specs[i]);
        TRenderer::End2d();
        display->EndFrame();
    }
    state.SetItemsProcessed(state.iterations() * kSprites);
}

}  // namespace

// PrintRatios pairs the two by name, so both must keep the same stem before Floor and Frame.
BENCHMARK(BM_TurnedSpritesFloor)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TurnedSpritesFrame)->Unit(benchmark::kMillisecond);

RATIO_BENCHMARK_MAIN();
