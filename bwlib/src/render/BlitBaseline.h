// The yardstick for drawing speed: the same pictures copied onto an 800 x 600
// surface with SDL's own blit, no transform and no blending.
#pragma once

#include <vector>
#include <boost/shared_ptr.hpp>

#include "bwlib/geom.h"

class TTexture;
struct SDL_Surface;

class BlitBaseline {
public:
    explicit BlitBaseline(const std::vector<boost::shared_ptr<TTexture>>& pictures);
    ~BlitBaseline();
    BlitBaseline(const BlitBaseline&) = delete;
    BlitBaseline& operator=(const BlitBaseline&) = delete;

    // Clears the surface and copies picture i to the top-left corner at[i].
    void Frame(const std::vector<TPoint>& at);

private:
    SDL_Surface* mTarget = nullptr;
    std::vector<SDL_Surface*> mPictures;
};
