/*
 * Holds the current SDL renderer and gives textures device copies made from their CPU pixels.
 * GetDeviceTexture creates a copy on first use and uploads again when dirty is set. SetRenderer
 * drops the registered copies when the renderer changes, and they come back on demand. Register
 * and Unregister maintain the set that ReleaseDeviceTextures walks. IsOpaque and IsUniform share
 * one cached scan; opacity decides both the blend mode and whether a smooth copy needs its colours
 * bled.
 */
#include "render/RenderDevice.h"

#include <algorithm>
#include <set>
#include <vector>

namespace RenderDevice {

namespace {
SDL_Renderer* gRenderer = nullptr;
bool gSmooth = false;
SDL_Surface* gSoftwareTarget = nullptr;
std::set<TTexture::Impl*>& Live() {
    // Never destroyed: textures held by statics may die after it otherwise.
    static std::set<TTexture::Impl*>* live = new std::set<TTexture::Impl*>();
    return *live;
}
// Smooth filtering mixes a picture's edge with its invisible neighbours; those are
// mostly transparent black, which would darken the edge of a scaled or turned
// picture. The copy sent to the display gives each invisible pixel the colour of
// a visible neighbour (its alpha stays 0).
std::vector<uint32_t> BleedColour(const std::vector<uint32_t>& pixels, int w, int h) {
    std::vector<uint32_t> out(pixels);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            size_t i = static_cast<size_t>(y) * w + x;
            if ((pixels[i] >> 24) != 0) continue;
            const int dx[4] = {-1, 1, 0, 0}, dy[4] = {0, 0, -1, 1};
            for (int k = 0; k < 4; ++k) {
                int nx = x + dx[k], ny = y + dy[k];
                if (nx < 0 || ny < 0 || nx >= w || ny >= h) continue;
                // Read from pixels, not out, so colour spreads by one pixel only, whatever the
                // scan order. With 0xFF3366CC on its left, an invisible pixel becomes 0x003366CC;
                // left is tried first, then right, above and below.
                uint32_t n = pixels[static_cast<size_t>(ny) * w + nx];
                if ((n >> 24) == 0) continue;
                out[i] = n & 0x00FFFFFFu;
                break;
            }
        }
    return out;
}

}  // namespace

void SetRenderer(SDL_Renderer* renderer, bool smoothScaling, SDL_Surface* softwareTarget) {
    // A texture belongs to the renderer that made it, so copies cannot carry over. The old
    // renderer must still exist here, because SDL frees its textures along with it.
    if (renderer != gRenderer) ReleaseDeviceTextures();
    gRenderer = renderer;
    gSmooth = smoothScaling;
    gSoftwareTarget = renderer ? softwareTarget : nullptr;
}

SDL_Renderer* GetRenderer() { return gRenderer; }
SDL_Surface* GetSoftwareTarget() { return gSoftwareTarget; }

SDL_Texture* GetDeviceTexture(const TTexture& texture) {
    TTexture::Impl* impl = texture.GetImpl();
    if (!gRenderer || !impl || impl->width <= 0 || impl->height <= 0) return nullptr;
    if (!impl->device) {
        impl->device = SDL_CreateTexture(gRenderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                                         impl->width, impl->height);
        if (!impl->device) return nullptr;
        SDL_SetTextureBlendMode(impl->device, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(impl->device, gSmooth ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
        // A new SDL texture has undefined contents, so the upload below must run even when the
        // pixels have not changed.
        impl->dirty = true;
    }
    if (impl->dirty) {
        if (gSmooth && !IsOpaque(*impl)) {
            std::vector<uint32_t> bled = BleedColour(impl->pixels, impl->width, impl->height);
            SDL_UpdateTexture(impl->device, nullptr, bled.data(), impl->width * 4);
        } else {
            SDL_UpdateTexture(impl->device, nullptr, impl->pixels.data(), impl->width * 4);
        }
        impl->dirty = false;
    }
    return impl->device;
}

void ReleaseDeviceTextures() {
    for (TTexture::Impl* impl : Live()) {
        if (impl->device) SDL_DestroyTexture(impl->device);
        impl->device = nullptr;
        impl->dirty = true;
    }
}

void Register(TTexture::Impl* impl) { Live().insert(impl); }

// Must run before impl is freed, or the live set would keep a dangling pointer for the next
// release to follow.
void Unregister(TTexture::Impl* impl) {
    if (impl->device) SDL_DestroyTexture(impl->device);
    impl->device = nullptr;
    Live().erase(impl);
}

SDL_BlendMode BlendFor(const TTexture& texture, Uint8 alpha, bool additive) {
    if (additive) return SDL_BLENDMODE_ADD;
    TTexture::Impl* impl = texture.GetImpl();
    return impl && alpha == 255 && IsOpaque(*impl) ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
}

namespace {
void Scan(TTexture::Impl& impl) {
    // scannedVersion starts at ~0u and version at 0, so the first call scans; later calls return
    // here until version moves. Empty pixels count as opaque but not uniform.
    if (impl.scannedVersion == impl.version) return;
    impl.opaque = std::all_of(impl.pixels.begin(), impl.pixels.end(), [](uint32_t p) { return (p >> 24) == 0xFF; });
    impl.uniform = !impl.pixels.empty() && std::all_of(impl.pixels.begin(), impl.pixels.end(),
                                                       [&](uint32_t p) { return p == impl.pixels[0]; });
    impl.scannedVersion = impl.version;
}
}  // namespace

bool IsOpaque(TTexture::Impl& impl) {
    Scan(impl);
    return impl.opaque;
}

bool IsUniform(TTexture::Impl& impl) {
    Scan(impl);
    return impl.uniform;
}

Uint8 ToByte(float component) {
    if (!(component > 0.0f)) return 0;  // also NaN
    if (component >= 1.0f) return 255;
    // Adding 0.5 rounds to nearest: a component of 0.5 gives 127.5 + 0.5 = 128.
    return static_cast<Uint8>(component * 255.0f + 0.5f);
}

}  // namespace RenderDevice
