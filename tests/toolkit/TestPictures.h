// Pictures made in memory for the toolkit tests: each pixel's colour comes
// from a function of its position, so a test shows its shape in one line.
#pragma once

#include <cstdint>
#include <functional>

#include "bwlib/texture.h"
#include "toolkit/VeLoadableAsset.h"

inline boost::shared_ptr<TTexture> MakePicture(int w, int h, const std::function<uint32_t(int x, int y)>& argb)
{
    boost::shared_ptr<TTexture> texture = TTexture::Create(w, h, true);
    int pitch = 0;
    uint32_t* pixels = texture->Lock(pitch);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) pixels[x + y * pitch] = argb(x, y);
    texture->Unlock();
    return texture;
}

// A VeTexture holding the picture, as the asset cache would hand it out.
inline VeTexture MakeVeTexture(int w, int h, const std::function<uint32_t(int x, int y)>& argb,
                               const str& path = "test/picture")
{
    VeTexture texture;
    texture.Set(MakePicture(w, h, argb), path);
    return texture;
}

inline uint32_t Opaque(int, int) { return 0xff000000u; }
