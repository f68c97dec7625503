/*
 * Wraps the framework's textures and sounds for the asset cache. A VeTexture that holds no texture
 * reports a size of 0, and CopyRect relies on this when it limits a cut to the sheet's size.
 */
#include "toolkit/VeLoadableAsset.h"

#include <algorithm>

#include "bwlib/geom.h"
#include "bwlib/sound.h"
#include "bwlib/texture.h"

VeTexture::VeTexture(const str& path_) : texture(TTexture::Get(path_, 0)), path(path_) {}

int VeTexture::GetWidth() const
{
    return texture ? texture->GetWidth() : 0;
}

int VeTexture::GetHeight() const
{
    return texture ? texture->GetHeight() : 0;
}

void VeTexture::Set(const boost::shared_ptr<TTexture>& texture_, const str& path_)
{
    texture = texture_;
    path = path_;
}

void VeTexture::CopyRect(int x, int y, int w, int h, VeTexture* out) const
{
    if (!out) return;
    // A frame rectangle from data: no bigger than the sheet, near enough to it
    // that its corners stay inside int.
    x = BwClampCoord(x);
    y = BwClampCoord(y);
    // On a sheet 256 wide, a width of 500 becomes 256 and one of -5 becomes 0.
    w = std::max(0, std::min(w, GetWidth()));
    h = std::max(0, std::min(h, GetHeight()));
    boost::shared_ptr<TTexture> cut = TTexture::Create(w, h, true);
    if (texture && cut) cut->CopyPixels(*texture, TRect(x, y, x + w, y + h), 0, 0);
    // Set even when nothing was copied, so out never keeps its earlier texture.
    out->Set(cut, path);
}

VeSound::VeSound(const str& path, bool isSfx) : sound(TSound::Get(path, true, isSfx ? 1000 : 1001)) {}
