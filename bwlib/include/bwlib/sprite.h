// A sprite draws one texture with a draw spec of its own, composed with the parent
// spec its owner passes at each draw. Drawing happens at once: order is call order.
#pragma once

#include <boost/shared_ptr.hpp>

#include "bwlib/geom.h"

class TTexture;

// Placement of a picture: matrix (row vectors, translation in row 2), alpha 0..1
// and draw flags.
struct TDrawSpec {
    enum Flags {
        kCentered = 0,   // the picture's centre sits on the origin
        kTopLeft = 8     // the picture's top-left corner sits on the origin
    };

    TMat3 matrix;
    float alpha = 1.0f;
    unsigned flags = 0;

    TDrawSpec() {}
    explicit TDrawSpec(const TVec2& position, float alpha_ = 1.0f, float scale = 1.0f, unsigned flags_ = 0)
        : matrix(TMat3::Scale(scale, scale)), alpha(alpha_), flags(flags_) {
        matrix.SetTranslation(position);
    }
};

class TSprite {
public:
    static boost::shared_ptr<TSprite> Create(int layer, const boost::shared_ptr<TTexture>& texture);
    virtual ~TSprite() {}

    // The sprite's own spec: owners write its matrix (scale), alpha and flags.
    TDrawSpec& GetDrawSpec() { return mSpec; }
    const TDrawSpec& GetDrawSpec() const { return mSpec; }

    // Draws at once inside the current 2D pass: own matrix, then the parent's;
    // alpha is own x parent. Depth -1: no depth sorting (depth is not used).
    virtual void Draw(const TDrawSpec& parent = TDrawSpec(), int depth = -1);

    // Whether the screen point lies on the picture: threshold 0 accepts every
    // point inside it, transparent ones included; a threshold n > 0 wants the
    // pixel's alpha (0..255) above n.
    bool HitTest(const TPoint& point, const TDrawSpec& parent, int alphaThreshold, int depth = -1) const;

    // The axis-aligned screen bounds of the composed picture (rounded outwards).
    TRect GetRect(const TDrawSpec& parent, int depth = -1) const;

    void SetTexture(const boost::shared_ptr<TTexture>& texture) { mTexture = texture; }
    const boost::shared_ptr<TTexture>& GetTexture() const { return mTexture; }

    // Layers are kept but do not change the drawing order.
    void SetLayer(int layer) { mLayer = layer; }
    int GetLayer() const { return mLayer; }

protected:
    TSprite(int layer, const boost::shared_ptr<TTexture>& texture) : mLayer(layer), mTexture(texture) {}
    // The local picture quad's size (the texture's by default).
    virtual float LocalWidth() const;
    virtual float LocalHeight() const;
    // Own matrix then parent matrix, with the anchor offset applied first.
    TMat3 Compose(const TDrawSpec& parent) const;

    int mLayer = 0;
    boost::shared_ptr<TTexture> mTexture;
    TDrawSpec mSpec;
};
