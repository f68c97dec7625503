#include "render/BlitBaseline.h"

#include <SDL.h>

#include "bwlib/texture.h"

BlitBaseline::BlitBaseline(const std::vector<boost::shared_ptr<TTexture>>& pictures) {
    mTarget = SDL_CreateRGBSurfaceWithFormat(0, 800, 600, 32, SDL_PIXELFORMAT_ARGB8888);
    for (const boost::shared_ptr<TTexture>& t : pictures) {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, t->GetWidth(), t->GetHeight(), 32, SDL_PIXELFORMAT_ARGB8888);
        if (!s) continue;
        for (int y = 0; y < t->GetHeight(); ++y)
            for (int x = 0; x < t->GetWidth(); ++x)
                reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch)[x] = t->GetPixel(x, y);
        SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_NONE);
        mPictures.push_back(s);
    }
}

BlitBaseline::~BlitBaseline() {
    for (SDL_Surface* s : mPictures) SDL_FreeSurface(s);
    if (mTarget) SDL_FreeSurface(mTarget);
}

void BlitBaseline::Frame(const std::vector<TPoint>& at) {
    if (!mTarget) return;
    SDL_FillRect(mTarget, nullptr, 0xFF000000u);
    for (size_t i = 0; i < mPictures.size() && i < at.size(); ++i) {
        SDL_Rect dst = {at[i].x, at[i].y, mPictures[i]->w, mPictures[i]->h};
        SDL_BlitSurface(mPictures[i], nullptr, mTarget, &dst);
    }
}
