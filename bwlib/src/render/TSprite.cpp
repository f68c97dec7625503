#include "bwlib/sprite.h"

#include <algorithm>
#include <cmath>

#include "bwlib/texture.h"
#include "render/DrawList.h"
#include "render/RenderDevice.h"
#include "render/SoftwareRaster.h"

boost::shared_ptr<TSprite> TSprite::Create(int layer, const boost::shared_ptr<TTexture>& texture) {
    return boost::shared_ptr<TSprite>(new TSprite(layer, texture));
}

float TSprite::LocalWidth() const { return mTexture ? static_cast<float>(mTexture->GetWidth()) : 0.0f; }
float TSprite::LocalHeight() const { return mTexture ? static_cast<float>(mTexture->GetHeight()) : 0.0f; }

TMat3 TSprite::Compose(const TDrawSpec& parent) const {
    // The picture spans (0, 0)..(w, h); centred pictures are moved half their size
    // up and left first, so scale and rotation turn about the centre.
    TMat3 anchor;
    if (((mSpec.flags | parent.flags) & TDrawSpec::kTopLeft) == 0)
        anchor = TMat3::Translation(-LocalWidth() * 0.5f, -LocalHeight() * 0.5f);
    return anchor * mSpec.matrix * parent.matrix;
}

void TSprite::Draw(const TDrawSpec& parent, int /*depth*/) {
    SDL_Renderer* renderer = RenderDevice::GetRenderer();
    if (!renderer || !mTexture || mTexture->IsEmpty()) return;
    Uint8 alpha = RenderDevice::ToByte(mSpec.alpha * parent.alpha);
    if (alpha == 0) return;
    float w = LocalWidth(), h = LocalHeight();
    TMat3 m = Compose(parent);
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 2; ++c)
            if (!std::isfinite(m.m[r][c])) return;  // a broken scale shows nothing
    // Unrotated pictures take the plain copy; anything else goes as two triangles.
    if (m.m[0][1] == 0.0f && m.m[1][0] == 0.0f && m.m[0][0] > 0.0f && m.m[1][1] > 0.0f) {
        SDL_FRect dst = {m.m[2][0], m.m[2][1], w * m.m[0][0], h * m.m[1][1]};
        if (m.m[0][0] == 1.0f && m.m[1][1] == 1.0f) {
            // Unscaled pictures land on whole pixels, so smooth filtering keeps them sharp.
            dst.x = std::floor(dst.x + 0.5f);
            dst.y = std::floor(dst.y + 0.5f);
        }
        DrawList::Copy(mTexture, nullptr, dst, SDL_Color{255, 255, 255, alpha},
                       RenderDevice::BlendFor(*mTexture, alpha, false));
        return;
    }
    if (RenderDevice::GetSoftwareTarget()) {
        const TTexture::Impl* impl = mTexture->GetImpl();
        SoftwareRaster::Source source;
        source.pixels = impl->pixels.data();
        source.width = source.pitch = impl->width;
        source.height = impl->height;
        source.right = static_cast<float>(impl->width);
        source.bottom = static_cast<float>(impl->height);
        SoftwareRaster::Tint tint;
        tint.a = alpha;
        TMat3 toScreen = TMat3::Scale(w / impl->width, h / impl->height) * m;
        DrawList::Affine(mTexture, source, toScreen, tint, false);
        return;
    }
    const TVec2 corners[4] = {TVec2(0, 0), TVec2(w, 0), TVec2(w, h), TVec2(0, h)};
    const SDL_FPoint uvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    SDL_Vertex verts[4];
    for (int i = 0; i < 4; ++i) {
        TVec2 p = m.Transform(corners[i]);
        verts[i].position.x = p.x;
        verts[i].position.y = p.y;
        verts[i].color = SDL_Color{255, 255, 255, alpha};
        verts[i].tex_coord = uvs[i];
    }
    const SDL_Vertex fan[6] = {verts[0], verts[1], verts[2], verts[0], verts[2], verts[3]};
    DrawList::Triangles(mTexture, fan, 6, SDL_BLENDMODE_BLEND);
}

bool TSprite::HitTest(const TPoint& point, const TDrawSpec& parent, int alphaThreshold, int /*depth*/) const {
    if (!mTexture || mTexture->IsEmpty()) return false;
    // The centre of the screen pixel, back into picture pixels.
    TVec2 local = Compose(parent).Inverse().Transform(TVec2(point.x + 0.5f, point.y + 0.5f));
    float w = LocalWidth(), h = LocalHeight();
    if (!(local.x >= 0.0f && local.y >= 0.0f && local.x < w && local.y < h)) return false;
    if (alphaThreshold <= 0) return true;
    int tx = std::min(static_cast<int>(local.x * mTexture->GetWidth() / w), mTexture->GetWidth() - 1);
    int ty = std::min(static_cast<int>(local.y * mTexture->GetHeight() / h), mTexture->GetHeight() - 1);
    return mTexture->GetAlpha(tx, ty) > alphaThreshold;
}

TRect TSprite::GetRect(const TDrawSpec& parent, int /*depth*/) const {
    float w = LocalWidth(), h = LocalHeight();
    TMat3 m = Compose(parent);
    const TVec2 corners[4] = {TVec2(0, 0), TVec2(w, 0), TVec2(w, h), TVec2(0, h)};
    float minX = 0, minY = 0, maxX = 0, maxY = 0;
    for (int i = 0; i < 4; ++i) {
        TVec2 p = m.Transform(corners[i]);
        if (i == 0 || p.x < minX) minX = p.x;
        if (i == 0 || p.y < minY) minY = p.y;
        if (i == 0 || p.x > maxX) maxX = p.x;
        if (i == 0 || p.y > maxY) maxY = p.y;
    }
    // A broken scale (a size set on a picture that failed to load divides by 0)
    // gives no rectangle rather than an undefined one.
    const float limit = 1e9f;
    if (!(std::fabs(minX) < limit && std::fabs(minY) < limit && std::fabs(maxX) < limit && std::fabs(maxY) < limit))
        return TRect();
    // Rounded outwards, with a little slack so 450.00001 stays 450.
    const float slack = 1e-3f;
    return TRect(static_cast<int>(std::floor(minX + slack)), static_cast<int>(std::floor(minY + slack)),
                 static_cast<int>(std::ceil(maxX - slack)), static_cast<int>(std::ceil(maxY - slack)));
}
