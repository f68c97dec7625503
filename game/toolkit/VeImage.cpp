/*
 * Places a sprite on the screen, tests points and other images against it, and finds a point where
 * a click lands. Loading by path and by texture both end in InitFromTexture, which creates the
 * sprite; the methods that use it later check for it first. Drawing, hit tests and rectangles
 * combine the sprite's own spec with drawSpec. PixelCollides needs BuildAlphaMask to have run on
 * both images, and again after a new InitFromTexture, which clears the mask.
 */
#include "toolkit/VeImage.h"

#include <algorithm>
#include <cstdlib>

#include "bwlib/texture.h"
#include "toolkit/VeLoadableAsset.h"

VeImage::VeImage() : drawSpec(TVec2(0, 0), 1.0f, 1.0f, 0) {}

VeImage::VeImage(const str& path_, float x, float y, const str& name_, float alpha, bool centred, int layer)
    : VeImage()
{
    InitFromPath(path_, x, y, name_, alpha, centred, layer);
}

VeImage::VeImage(VeTexture* texture, float x, float y, const str& name_, float alpha, bool centred, int layer)
    : VeImage()
{
    InitFromTexture(texture, x, y, name_, alpha, centred, layer);
}

void VeImage::InitFromTexture(VeTexture* texture, float x, float y, const str& name_, float alpha,
                              bool centred, int layer)
{
    if (!texture) {
        // A picture missing from the cache: no sprite, nothing drawn, never hit.
        sprite.reset();
        visible = false;
        name = name_;
        SetPosition(x, y);
        return;
    }
    path = texture->GetPath();
    textureWidth = static_cast<float>(texture->GetWidth());
    textureHeight = static_cast<float>(texture->GetHeight());
    // The new sprite starts unscaled, so the stored scale and sizes start over with it. The
    // accumulated angle is not reset.
    scaleX = scaleY = 1.0f;
    scaledWidth = textureWidth;
    scaledHeight = textureHeight;
    alphaMask.clear();
    alphaMaskWidth = 0;
    sprite = TSprite::Create(layer, texture->GetTexture());
    SetPosition(x, y);
    name = name_;
    sprite->GetDrawSpec().alpha = alpha;
    if (!centred) sprite->GetDrawSpec().flags = TDrawSpec::kTopLeft;
    sprite->SetLayer(layer);
    visible = true;
}

void VeImage::InitFromPath(const str& path_, float x, float y, const str& name_, float alpha, bool centred,
                           int layer)
{
    // A local wrapper is enough, because InitFromTexture reads from it and stores no pointer to
    // it.
    VeTexture temporary(path_);
    InitFromTexture(&temporary, x, y, name_, alpha, centred, layer);
}

void VeImage::Draw()
{
    if (visible && sprite) sprite->Draw(drawSpec, -1);
}

void VeImage::SetPosition(float x, float y)
{
    drawSpec.matrix.SetTranslation(TVec2(x, y));
}

void VeImage::SetX(float x)
{
    SetPosition(x, GetPosition().y);
}

void VeImage::SetY(float y)
{
    SetPosition(GetPosition().x, y);
}

void VeImage::Rotate(float degrees)
{
    // The step is worked out in double and stored as float, so turning by d and
    // then by -d comes back to exactly 0.
    angle += static_cast<float>(static_cast<double>(degrees) * 3.1415927 / 180.0);
    // Read first, because the next line replaces the whole matrix, position included.
    TVec2 position = GetPosition();
    drawSpec.matrix = TMat3::Rotation(angle);
    drawSpec.matrix.SetTranslation(position);
}

void VeImage::SetAlpha(float alpha)
{
    if (sprite) sprite->GetDrawSpec().alpha = alpha;
}

float VeImage::GetAlpha() const
{
    return sprite ? sprite->GetDrawSpec().alpha : 0.0f;
}

void VeImage::SetScale(float sx, float sy)
{
    if (!sprite) return;
    TMat3& own = sprite->GetDrawSpec().matrix;
    // Carried over for the same reason as in Rotate. The scale is absolute, not cumulative:
    // setting 2 twice on a 100 pixel wide texture gives 200, not 400.
    TVec2 translation = own.GetTranslation();
    own = TMat3::Scale(sx, sy);
    own.SetTranslation(translation);
    scaleX = sx;
    scaleY = sy;
    scaledWidth = sx * textureWidth;
    scaledHeight = sy * textureHeight;
}

// An empty picture has no size to scale to.
void VeImage::SetWidth(float w)
{
    // Measured from the texture's width, not the current one: 50 on a 200 pixel wide texture gives
    // a scale of 0.25. The vertical scale stays.
    if (textureWidth > 0) SetScale(w / textureWidth, scaleY);
}

void VeImage::SetHeight(float h)
{
    if (textureHeight > 0) SetScale(scaleX, h / textureHeight);
}

void VeImage::SetTexture(VeTexture* texture)
{
    if (sprite && texture) sprite->SetTexture(texture->GetTexture());
}

bool VeImage::HitTest(int x, int y, int alphaThreshold) const
{
    return sprite && sprite->HitTest(TPoint(x, y), drawSpec, alphaThreshold, -1);
}

TRect VeImage::GetRect() const
{
    return sprite ? sprite->GetRect(drawSpec, -1) : TRect();
}

bool VeImage::RectsOverlap(const VeImage& other) const
{
    if (!sprite || !other.sprite) return false;
    TRect a = GetRect();
    TRect b = other.GetRect();
    return !(b.right < a.left || b.bottom < a.top || a.right < b.left || a.bottom < b.top);
}

void VeImage::BuildAlphaMask()
{
    // An existing mask is kept, so repeated calls do not read the texture again.
    if (!alphaMask.empty() || !sprite || !sprite->GetTexture()) return;
    TTexture& texture = *sprite->GetTexture();
    int pitch = 0;
    const uint32_t* pixels = texture.Lock(pitch);
    if (pixels) {
        int w = texture.GetWidth();
        int h = texture.GetHeight();
        alphaMask.reserve(static_cast<size_t>(w) * h);
        // The alpha is the top byte of a pixel: 0x80FFFFFF shifted by 24 gives 0x80. Rows lie
        // pitch pixels apart in the texture but are packed to w values in the mask, so the lookups
        // in PixelCollides use the mask's own width.
        for (int i = 0; i < h; ++i)
            for (int j = 0; j < w; ++j) alphaMask.push_back(static_cast<uint8_t>(pixels[j + i * pitch] >> 24));
        alphaMaskWidth = w;
    }
    texture.Unlock();
}

bool VeImage::PixelCollides(const VeImage& other) const
{
    if (!RectsOverlap(other)) return false;
    // An image without a mask never collides. A filled mask also has a width of at least 1, which
    // the divisions below rely on.
    if (alphaMask.empty() || other.alphaMask.empty()) return false;

    // An opaque pixel of this image counts where it lies inside the other
    // image's rectangle. Walking the smaller mask and looking the larger one up
    // at the same screen pixel gives the answer of comparing every opaque pixel
    // with every other, at the cost of the smaller picture's area.
    const TRect thisRect = GetRect();
    const TRect otherRect = other.GetRect();
    // With masks of 20 x 20 and 300 x 200, 400 values are walked instead of 60000.
    const bool walkThis = alphaMask.size() <= other.alphaMask.size();
    const VeImage& walked = walkThis ? *this : other;
    const VeImage& looked = walkThis ? other : *this;
    const TRect& walkedRect = walkThis ? thisRect : otherRect;
    const TRect& lookedRect = walkThis ? otherRect : thisRect;

    const int walkedW = walked.alphaMaskWidth;
    // The height is not stored but follows from the size: 1200 values in rows of 40 make 30 rows.
    const int walkedH = static_cast<int>(walked.alphaMask.size()) / walkedW;
    const int lookedW = looked.alphaMaskWidth;
    const int lookedH = static_cast<int>(looked.alphaMask.size()) / lookedW;

    for (int i = 0; i < walkedH; ++i) {
        const int y = walkedRect.top + i;
        // Tested against other's rectangle whichever mask is walked, so the choice of the smaller
        // one does not alter the answer. The right and bottom edges are excluded here, though
        // RectsOverlap accepts them.
        if (y < otherRect.top || y >= otherRect.bottom) continue;
        const int li = y - lookedRect.top;
        // The mask keeps the texture's size whatever the scale, so a row inside the rectangle can
        // still lie outside the mask; the column check below does the same for x.
        if (li < 0 || li >= lookedH) continue;
        for (int j = 0; j < walkedW; ++j) {
            if (walked.alphaMask[j + i * walkedW] == 0) continue;
            const int x = walkedRect.left + j;
            if (x < otherRect.left || x >= otherRect.right) continue;
            const int lj = x - lookedRect.left;
            if (lj < 0 || lj >= lookedW) continue;
            if (looked.alphaMask[lj + li * lookedW] != 0) return true;
        }
    }
    return false;
}

bool VeImage::FindClickPoint(int alphaThreshold, const std::function<bool(int, int)>& usable, TPoint& out) const
{
    const TRect r = GetRect();
    const int cx = (r.left + r.right) / 2, cy = (r.top + r.bottom) / 2;
    // Half the longer side plus 1: a 100 x 40 rectangle gives 51, so the rings run 0, 2 and so on
    // up to 50.
    const int reach = std::max(r.GetWidth(), r.GetHeight()) / 2 + 1;
    // Each ring is a square around the middle, so nearest means the smallest larger one of the two
    // offsets, not the straight distance. Within a ring the top row is tried first, from left to
    // right.
    for (int ring = 0; ring <= reach; ring += 2)
        for (int dy = -ring; dy <= ring; dy += 2)
            for (int dx = -ring; dx <= ring; dx += 2) {
                if (std::max(std::abs(dx), std::abs(dy)) != ring) continue;  // the ring's edge only
                const int x = cx + dx, y = cy + dy;
                // Points must lie within 0 to 799 and 0 to 599. The hit test runs before usable,
                // so the callback is asked only about points on the picture. The output point is
                // written only on success.
                if (x < 0 || x > 799 || y < 0 || y > 599 || !HitTest(x, y, alphaThreshold) || !usable(x, y)) continue;
                out = TPoint(x, y);
                return true;
            }
    return false;
}
