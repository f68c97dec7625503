/*
 * Copies textures into SDL surfaces once, then redraws them onto one off-screen ARGB surface with
 * plain blits and fills. The pictures come either from the caller, who passes their places to
 * Frame, or from DrawList's last frame together with their places, for the Frame without
 * arguments. The object owns the target and the picture surfaces and frees them. Later changes to
 * a texture do not show here.
 */
#include "render/BlitBaseline.h"

#include <SDL.h>

#include <algorithm>
#include <map>

#include "bwlib/texture.h"
#include "render/DrawList.h"

BlitBaseline::BlitBaseline(const std::vector<boost::shared_ptr<TTexture>>& pictures) {
    mTarget = SDL_CreateRGBSurfaceWithFormat(0, 800, 600, 32, SDL_PIXELFORMAT_ARGB8888);
    for (const boost::shared_ptr<TTexture>& t : pictures) Add(t);
}

void BlitBaseline::Add(const boost::shared_ptr<TTexture>& t) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, t->GetWidth(), t->GetHeight(), 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) return;
    for (int y = 0; y < t->GetHeight(); ++y)
        for (int x = 0; x < t->GetWidth(); ++x)
            reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch)[x] = t->GetPixel(x, y);
    // SDL gives a surface with alpha the blend mode by default, which would mix pixels instead of
    // copying them.
    SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_NONE);
    mPictures.push_back(s);
}

std::unique_ptr<BlitBaseline> BlitBaseline::OfLastFrame() {
    std::unique_ptr<BlitBaseline> b(new BlitBaseline());
    b->mTarget = SDL_CreateRGBSurfaceWithFormat(0, 800, 600, 32, SDL_PIXELFORMAT_ARGB8888);
    std::map<const TTexture*, int> made;
    for (const DrawList::Layer& l : DrawList::LastFrameLayers()) {
        Layer layer;
        layer.x = l.at.x;
        layer.y = l.at.y;
        layer.w = l.at.w;
        layer.h = l.at.h;
        layer.colour = l.colour;
        if (l.picture) {
            auto found = made.find(l.picture.get());
            if (found == made.end()) {
                size_t before = b->mPictures.size();
                b->Add(l.picture);
                // Add stores nothing when it cannot make the surface; the layer is dropped, as its
                // index would be wrong.
                if (b->mPictures.size() == before) continue;
                found = made.emplace(l.picture.get(), static_cast<int>(before)).first;
            }
            layer.picture = found->second;
        }
        b->mLayers.push_back(layer);
    }
    return b;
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

void BlitBaseline::Frame() {
    if (!mTarget) return;
    SDL_FillRect(mTarget, nullptr, 0xFF000000u);
    for (const Layer& l : mLayers) {
        SDL_Rect dst = {l.x, l.y, l.w, l.h};
        if (l.picture < 0) {
            SDL_FillRect(mTarget, &dst, l.colour);
            continue;
        }
        SDL_Surface* p = mPictures[static_cast<size_t>(l.picture)];
        // The blit ignores the size in dst, so the cut is made here: a 100 wide picture on a 40
        // wide layer shows its left 40 columns.
        SDL_Rect src = {0, 0, std::min(p->w, l.w), std::min(p->h, l.h)};
        SDL_BlitSurface(p, &src, mTarget, &dst);
    }
}
