// What the renderer draws in a frame, kept as a list of commands. At the end of a
// frame the list is compared with the last frame's: when nothing differs nothing
// is drawn, otherwise only the few rectangles that hold the differences are cleared
// and drawn again (a pixel outside them is touched by the same commands in the
// same order in both frames, so it already shows the new frame).
//
// On the software surface the commands are carried out by our own fills and
// copies (SurfaceBlit) and the turned-picture rasteriser, falling back to SDL's
// renderer for scaled copies and free triangles; on a device renderer everything
// goes to SDL.
#pragma once

#include <SDL.h>

#include <vector>
#include <boost/shared_ptr.hpp>

#include "bwlib/geom.h"
#include "bwlib/texture.h"
#include "render/SoftwareRaster.h"

class DrawList {
public:
    // The clip rectangle of the commands that follow (null: none).
    static void SetClip(const SDL_Rect* clip);

    static void Fill(const SDL_Rect& rect, SDL_Color colour, SDL_BlendMode blend);
    // The whole texture, or its part src, into dst; colour is its colour and alpha
    // multiplier.
    static void Copy(const boost::shared_ptr<TTexture>& texture, const SDL_Rect* src, const SDL_FRect& dst,
                     SDL_Color colour, SDL_BlendMode blend);
    // A turned or mirrored picture on the software surface (see SoftwareRaster).
    static void Affine(const boost::shared_ptr<TTexture>& texture, const SoftwareRaster::Source& source,
                       const TMat3& m, const SoftwareRaster::Tint& tint, bool additive);
    // Triangles (three vertices each); texture may be null for plain colour.
    static void Triangles(const boost::shared_ptr<TTexture>& texture, const SDL_Vertex* vertices, int count,
                          SDL_BlendMode blend);

    // The display brackets each frame with these. EndFrame draws what changed and
    // returns false when nothing did (the picture is as it was). The draws of an
    // unseen frame are dropped: it returns false and the picture stays.
    static void BeginFrame(bool seen = true);
    static bool EndFrame();
    // The next frame is drawn whole (a new renderer, a lost device, a new mode).
    static void Invalidate();
    // The screen rectangles the last EndFrame drew anew (none when it drew
    // nothing): what a window has to show again.
    static const std::vector<SDL_Rect>& LastChanged();
    // Forgets both frames (the display that drew them goes away).
    static void Reset();

    // What the last seen frame drew, in order: a picture (null for a fill of
    // colour 0xAARRGGBB) over the rectangle it covers on the screen.
    struct Layer {
        boost::shared_ptr<TTexture> picture;
        SDL_Rect at;
        uint32_t colour;
    };
    static std::vector<Layer> LastFrameLayers();

    // A texture is about to change: a frame that already drew it is drawn now, so
    // the commands before the change show the old pixels.
    static void TextureChanging(const TTexture::Impl* impl);
};
