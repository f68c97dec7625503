// What the renderer shares with the display backends: the SDL renderer that draws
// the game picture, and the device copies of textures made for it.
#pragma once

#include <SDL.h>

#include "bwlib/texture.h"

struct TTexture::Impl {
    str path;
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;   // 0xAARRGGBB, width x height, row after row
    SDL_Texture* device = nullptr;  // made on first draw, for the current renderer
    bool dirty = true;              // pixels changed since the device copy was made
    unsigned version = 0;           // counts changes of the pixels
    bool drawnInFrame = false;      // drawn in the frame being recorded
    unsigned scannedVersion = ~0u;  // the version opaque was found for
    bool opaque = false;            // every pixel has alpha 255
    bool uniform = false;           // every pixel is the same (a fader, a dimmer)
};

namespace RenderDevice {

// The renderer every draw goes to; null while no display is open. A software
// renderer also names the surface it draws into.
void SetRenderer(SDL_Renderer* renderer, bool smoothScaling, SDL_Surface* softwareTarget = nullptr);
SDL_Renderer* GetRenderer();
SDL_Surface* GetSoftwareTarget();

// The device copy of a texture for the current renderer (made or refreshed on
// demand); null for an empty texture or without a renderer.
SDL_Texture* GetDeviceTexture(const TTexture& texture);

// Drops every device copy; called before the renderer is destroyed or after it
// lost its textures. Pixels stay on the CPU, so nothing is lost.
void ReleaseDeviceTextures();

// Bookkeeping of live textures, so their device copies can be dropped.
void Register(TTexture::Impl* impl);
void Unregister(TTexture::Impl* impl);

// The SDL blend for drawing a texture with an alpha multiplier: fully opaque
// pictures drawn at full alpha are plain copies, which the software renderer does
// many times faster than blending.
SDL_BlendMode BlendFor(const TTexture& texture, Uint8 alpha, bool additive);

// Whether every pixel has alpha 255, and whether all are the same (looked at
// again after each change).
bool IsOpaque(TTexture::Impl& impl);
bool IsUniform(TTexture::Impl& impl);

// Straight-alpha components of a colour, clamped to 0..255.
Uint8 ToByte(float component);

}  // namespace RenderDevice
