// The toolkit's costly moments: the pixel-exact overlap of two pictures when an
// item is dropped, and one frame of many tweened images.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "Harness.h"
#include "bwlib/platform.h"
#include "bwlib/texture.h"
#include "bwlib/window.h"
#include "toolkit/Render2dScope.h"
#include "toolkit/VeImage.h"
#include "toolkit/VeLoadableAsset.h"
#include "toolkit/VeTween.h"

namespace {

VeTexture Triangle(int size, bool lower)
{
    boost::shared_ptr<TTexture> texture = TTexture::Create(size, size, true);
    int pitch = 0;
    uint32_t* pixels = texture->Lock(pitch);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) pixels[x + y * pitch] = ((x <= y) == lower) ? 0xff808080u : 0u;
    texture->Unlock();
    VeTexture out;
    out.Set(texture, "bench/triangle");
    return out;
}

// Two 256 x 256 pictures on the same place whose opaque halves never meet:
// the whole area is walked before the answer (no collision) is known.
void BM_PixelCollidesMiss(benchmark::State& state)
{
    VeTexture lower = Triangle(256, true), upper = Triangle(256, false);
    VeImage a(&lower, 400, 300, "", 1.0f, true, 0), b(&upper, 400, 300, "", 1.0f, true, 0);
    a.BuildAlphaMask();
    b.BuildAlphaMask();
    for (auto _ : state) benchmark::DoNotOptimize(a.PixelCollides(b));
}
BENCHMARK(BM_PixelCollidesMiss)->Unit(benchmark::kMicrosecond);

// The same pictures touching along their diagonal after a one-pixel shift.
void BM_PixelCollidesHit(benchmark::State& state)
{
    VeTexture lower = Triangle(256, true), upper = Triangle(256, false);
    VeImage a(&lower, 400, 300, "", 1.0f, true, 0), b(&upper, 399, 300, "", 1.0f, true, 0);
    a.BuildAlphaMask();
    b.BuildAlphaMask();
    for (auto _ : state) benchmark::DoNotOptimize(a.PixelCollides(b));
}
BENCHMARK(BM_PixelCollidesHit)->Unit(benchmark::kMicrosecond);

// One frame of a busy screen: 100 images of 64 x 64, each with a looping
// scale-and-alpha tween, every other one turned, updated and drawn in one 2D
// pass (headless software drawing of the whole 800 x 600 frame).
std::vector<VeImage*>* gFrameImages = nullptr;

class FrameWindow : public TWindow {
public:
    static TWindow* Create() { return new FrameWindow(); }
    void Draw() override
    {
        Render2dScope scope;
        if (gFrameImages)
            for (VeImage* image : *gFrameImages) image->Draw();
    }
};

void BM_FrameOf100TweenedImages(benchmark::State& state)
{
    BwHarness harness;
    harness.Manager()->AddWindowType("BenchFrame", &FrameWindow::Create);
    harness.RunLua("Modal { name = 'bench', Window { type = 'BenchFrame', name = 'frame', x = 0, y = 0, w = 800, h = 600 } }");
    if (harness.TopName() != "bench") {
        state.SkipWithError("the bench screen did not open");
        return;
    }

    boost::shared_ptr<TTexture> picture = TTexture::Create(64, 64, true);
    int pitch = 0;
    uint32_t* pixels = picture->Lock(pitch);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) pixels[x + y * pitch] = ((x - 32) * (x - 32) + (y - 32) * (y - 32) < 900) ? 0xffc08040u : 0u;
    picture->Unlock();
    VeTexture texture;
    texture.Set(picture, "bench/disc");

    std::vector<VeImage*> images;
    std::vector<VeTween> tweens(100);
    for (int i = 0; i < 100; ++i) {
        images.push_back(new VeImage(&texture, 40.0f + (i % 10) * 80, 30.0f + (i / 10) * 60, "", 1.0f, true, 0));
        if (i % 2) images.back()->Rotate(15.0f * i);
        tweens[i].Start(true);
    }
    gFrameImages = &images;
    for (auto _ : state) {
        for (int i = 0; i < 100; ++i) tweens[i].Update(images[i], 0.5f, 1.0f, VeTween::kScaleAndAlpha, "", 16);
        harness.Platform()->Redraw();
    }
    gFrameImages = nullptr;
    for (VeImage* image : images) delete image;
}
BENCHMARK(BM_FrameOf100TweenedImages)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
