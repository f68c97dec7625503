/*
 * Draws one fill or copy into a caller's pixel vector through a temporary SDL software renderer.
 * Fill and Copy each pass their drawing as a lambda to Over, which builds the surface and
 * renderer, runs the lambda and tears both down. False means a size mismatch or a failed SDL step
 * that is checked.
 */
#include "render/SdlBlitReference.h"

#include <SDL.h>

namespace SdlBlitReference {

namespace {

SDL_BlendMode ToSdl(Blend blend) {
    return blend == kNone ? SDL_BLENDMODE_NONE : blend == kAdd ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
}

// Runs draw with a software renderer over the picture's pixels.
template <typename Draw>
bool Over(std::vector<uint32_t>& picture, int w, int h, Draw draw) {
    // The surface uses the vector's memory directly, without a copy, so a shorter vector would be
    // written past its end.
    if (picture.size() != static_cast<size_t>(w) * h) return false;
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(picture.data(), w, h, 32, w * 4, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) return false;
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    bool ok = renderer && draw(renderer);
    if (renderer) {
        // SDL may queue draw calls; flushing carries them out while the surface and its pixels are
        // still there.
        SDL_RenderFlush(renderer);
        SDL_DestroyRenderer(renderer);
    }
    SDL_FreeSurface(surface);
    return ok;
}

}  // namespace

bool Fill(std::vector<uint32_t>& picture, int w, int h, uint8_t r, uint8_t g, uint8_t b, uint8_t a, Blend blend) {
    return Over(picture, w, h, [&](SDL_Renderer* renderer) {
        SDL_SetRenderDrawBlendMode(renderer, ToSdl(blend));
        SDL_SetRenderDrawColor(renderer, r, g, b, a);
        SDL_Rect all = {0, 0, w, h};
        return SDL_RenderFillRect(renderer, &all) == 0;
    });
}

bool Copy(std::vector<uint32_t>& picture, int w, int h, const std::vector<uint32_t>& source, uint8_t r, uint8_t g,
          uint8_t b, uint8_t a, Blend blend) {
    // Together with the size check in Over this makes source w x h too, so the upload stays in
    // bounds and the copy is unscaled.
    if (source.size() != picture.size()) return false;
    return Over(picture, w, h, [&](SDL_Renderer* renderer) {
        SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, w, h);
        if (!texture) return false;
        SDL_UpdateTexture(texture, nullptr, source.data(), w * 4);
        SDL_SetTextureBlendMode(texture, ToSdl(blend));
        SDL_SetTextureColorMod(texture, r, g, b);
        SDL_SetTextureAlphaMod(texture, a);
        bool ok = SDL_RenderCopy(renderer, texture, nullptr, nullptr) == 0;
        // The queued copy still refers to the texture, so it is carried out before the texture
        // goes.
        SDL_RenderFlush(renderer);
        SDL_DestroyTexture(texture);
        return ok;
    });
}

}  // namespace SdlBlitReference
