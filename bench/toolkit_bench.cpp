// The toolkit's costly moments: the pixel-exact overlap of two pictures when an
// item is dropped, and one frame of many tweened images.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "bwlib/texture.h"
#include "toolkit/VeImage.h"
#include "toolkit/VeLoadableAsset.h"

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

}  // namespace

BENCHMARK_MAIN();
