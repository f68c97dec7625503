// Every picture the game places on the screen: one framework sprite plus the
// image's own placement. Scale, alpha and the anchor live in the sprite's own
// draw spec; position and rotation in the image's spec, passed as the parent
// spec when the sprite is drawn.
//
// An image without a sprite (never initialised, or built from a picture that is
// missing from the asset cache) draws nothing and is never hit.
#pragma once

#include <functional>

#include <cstdint>
#include <vector>

#include <boost/shared_ptr.hpp>

#include "bwlib/geom.h"
#include "bwlib/sprite.h"
#include "bwlib/str.h"
#include "toolkit/VeDisplayObject.h"

class VeTexture;

class VeImage : public VeDisplayObject {
public:
    VeImage();
    VeImage(const str& path, float x, float y, const str& name, float alpha, bool centred, int layer);
    VeImage(VeTexture* texture, float x, float y, const str& name, float alpha, bool centred, int layer);
    ~VeImage() override {}
    // Copies share the sprite: scale and alpha change together, placement does not.
    VeImage(const VeImage&) = default;
    VeImage& operator=(const VeImage&) = default;

    void Draw() override;
    // A null texture leaves the image without a sprite and not visible.
    virtual void InitFromTexture(VeTexture* texture, float x, float y, const str& name, float alpha,
                                 bool centred, int layer);
    virtual void InitFromPath(const str& path, float x, float y, const str& name, float alpha,
                              bool centred, int layer);

    void SetPosition(float x, float y);
    void SetX(float x);
    void SetY(float y);
    TVec2 GetPosition() const { return drawSpec.matrix.GetTranslation(); }
    // Adds to the accumulated angle; the matrix is rebuilt from it every time.
    void Rotate(float degrees);

    void SetVisible(bool v) { visible = v; }
    void SetAlpha(float alpha);
    float GetAlpha() const;
    void SetScale(float s) { SetScale(s, s); }
    void SetScale(float sx, float sy);
    void SetWidth(float w);
    void SetHeight(float h);
    void SetScaledWidth(float w) { scaledWidth = w; }
    void SetScaledHeight(float h) { scaledHeight = h; }
    // Swaps the sprite's texture; sizes, path and mask stay as they are.
    void SetTexture(VeTexture* texture);

    // Callers pass 150 for the game's opaque test, 0 where any point of the
    // picture counts. A hidden image still answers from its sprite.
    bool HitTest(int x, int y, int alphaThreshold) const;
    // A point of the picture a click at threshold hits, the nearest to its middle
    // on a grid of two pixels for which usable(x, y) holds; false when none.
    bool FindClickPoint(int alphaThreshold, const std::function<bool(int, int)>& usable, TPoint& out) const;
    // The screen rectangle (empty without a sprite).
    TRect GetRect() const;
    // Touching rectangles count as overlapping.
    bool RectsOverlap(const VeImage& other) const;
    void BuildAlphaMask();
    std::vector<uint8_t> GetAlphaMask() const { return alphaMask; }
    // Whether opaque pixels of both pictures cover one screen pixel. Each mask
    // lies with its top-left corner on its rectangle's; both masks must be built.
    bool PixelCollides(const VeImage& other) const;

    const str& GetName() const { return name; }
    void SetName(const str& n) { name = n; }
    const str& GetPath() const { return path; }
    float GetScaledWidth() const { return scaledWidth; }
    float GetScaledHeight() const { return scaledHeight; }
    float GetTextureWidth() const { return textureWidth; }
    float GetTextureHeight() const { return textureHeight; }
    float GetScaleX() const { return scaleX; }
    float GetScaleY() const { return scaleY; }
    float GetAngle() const { return angle; }
    bool IsVisible() const { return visible; }
    const boost::shared_ptr<TSprite>& GetSprite() const { return sprite; }
    const TDrawSpec& GetDrawSpec() const { return drawSpec; }

protected:
    boost::shared_ptr<TSprite> sprite;
    TDrawSpec drawSpec;
    float scaledWidth = 0, scaledHeight = 0;
    float textureWidth = 0, textureHeight = 0;
    std::vector<uint8_t> alphaMask;
    int alphaMaskWidth = 0;   // values per mask row (the texture's width when built)
    bool visible = false;
    float scaleX = 1, scaleY = 1;
    float angle = 0;
    str path;
    str name;
};
