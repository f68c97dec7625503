// Pictures the game draws: loaded from data by path, or made blank and filled by
// hand. Pixels live on the CPU (32-bit 0xAARRGGBB, straight alpha) and are sent to
// the display lazily, so a texture may be made before the display opens.
#pragma once

#include <cstdint>
#include <memory>
#include <boost/shared_ptr.hpp>

#include "bwlib/geom.h"
#include "bwlib/str.h"

// A framework task: something the platform calls back. Texture refresh listeners
// are tasks; DoTask returning true keeps the listener registered.
class TTask {
public:
    virtual ~TTask() {}
    virtual bool DoTask() = 0;
};

class TTexture {
public:
    // A picture from data: a path without extension tries ".png" then ".jpg",
    // case-insensitively. Textures are shared by path while anyone holds them.
    // Anything that is not a readable picture (missing, a folder, a script) gives an
    // empty texture (0 x 0), never null.
    static boost::shared_ptr<TTexture> Get(const str& path, unsigned flags = 0);
    // The same picture for plain uses (the mouse cursor).
    static boost::shared_ptr<TTexture> GetSimple(const str& path);
    // The largest side a texture may have.
    static const int kMaxSide = 16384;

    // A blank, fully transparent texture of w x h pixels; empty (0 x 0) when a
    // side is 0 or less, or above kMaxSide.
    static boost::shared_ptr<TTexture> Create(int width, int height, bool alpha = true);

    ~TTexture();
    TTexture(const TTexture&) = delete;
    TTexture& operator=(const TTexture&) = delete;

    int GetWidth() const;
    int GetHeight() const;
    bool IsEmpty() const { return GetWidth() == 0 || GetHeight() == 0; }
    // The data path it was loaded from ("" for made textures).
    const str& GetPath() const;

    // Direct access to the pixels: 0xAARRGGBB (alpha = p >> 24), pitch counted in
    // pixels. Null (pitch 0) for an empty texture. Changes show after Unlock.
    uint32_t* Lock(int& pitch);
    void Unlock();

    // One pixel, 0 outside the picture; the alpha (0..255) of a pixel, -1 outside.
    uint32_t GetPixel(int x, int y) const;
    int GetAlpha(int x, int y) const;

    // Copies the rectangle srcRect of source to (destX, destY) of this texture,
    // clipped to both pictures (rectangles from data may reach past either edge).
    void CopyPixels(const TTexture& source, const TRect& srcRect, int destX, int destY);

    // Listeners called after the display rebuilt its textures (not owned; orphan
    // them before deleting them).
    static void AdoptTextureRefreshListener(TTask* listener);
    static void OrphanTextureRefreshListener(TTask* listener);
    // Called by the display backend when the device lost its textures.
    static void NotifyTextureRefresh();

    struct Impl;
    Impl* GetImpl() const { return mImpl.get(); }

private:
    TTexture();
    std::unique_ptr<Impl> mImpl;
};
