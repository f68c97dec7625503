// What the asset cache holds: a texture with its path, or a sound.
#pragma once

#include <boost/shared_ptr.hpp>

#include "bwlib/str.h"

class TTexture;
class TSound;

class VeLoadableAsset {
public:
    virtual ~VeLoadableAsset() {}
    bool isPermanent = false;
};

class VeTexture : public VeLoadableAsset {
public:
    VeTexture() {}
    // TTexture::Get(path, 0): an unreadable file gives the framework's empty texture.
    explicit VeTexture(const str& path);

    boost::shared_ptr<TTexture> GetTexture() const { return texture; }
    const str& GetPath() const { return path; }
    int GetWidth() const;
    int GetHeight() const;
    void Set(const boost::shared_ptr<TTexture>& texture, const str& path);

    // Cuts the rectangle (x, y, w, h) into a new w x h texture (clipped to this
    // picture) and hands it to out, with this texture's path.
    void CopyRect(int x, int y, int w, int h, VeTexture* out) const;

private:
    boost::shared_ptr<TTexture> texture;
    str path;
};

class VeSound : public VeLoadableAsset {
public:
    VeSound() {}
    // Sound effects play in sound type 1000, music and voices in 1001.
    VeSound(const str& path, bool isSfx);

    boost::shared_ptr<TSound> GetSound() const { return sound; }

private:
    boost::shared_ptr<TSound> sound;
};
