// The yardstick for drawing speed: the same pictures copied onto an 800 x 600
// surface with SDL's own blit, no transform and no blending.
#pragma once

#include <memory>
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

    // The layers of the last frame the display drew: each picture copied
    // unscaled to its place (cut to the size it covered), each fill as a plain fill.
    static std::unique_ptr<BlitBaseline> OfLastFrame();

    // Clears the surface and copies picture i to the top-left corner at[i].
    void Frame(const std::vector<TPoint>& at);
    // The same with the places and fills the baseline was made with.
    void Frame();
    // How many layers it draws.
    size_t GetLayerCount() const { return mLayers.size(); }

private:
    BlitBaseline() {}
    void Add(const boost::shared_ptr<TTexture>& picture);
    struct Layer {
        int picture = -1;  // index into mPictures; -1 for a fill
        int x = 0, y = 0, w = 0, h = 0;
        uint32_t colour = 0;
    };
    SDL_Surface* mTarget = nullptr;
    std::vector<SDL_Surface*> mPictures;
    std::vector<Layer> mLayers;
};
