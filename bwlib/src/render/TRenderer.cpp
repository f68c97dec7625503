#include "bwlib/render.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

#include "bwlib/texture.h"
#include "render/DrawList.h"
#include "render/RenderDevice.h"
#include "render/SoftwareRaster.h"

namespace {

struct RendererState {
    bool inPass = false;
    boost::shared_ptr<TTexture> texture;
    int mapU = TRenderer::kClamp;
    int mapV = TRenderer::kClamp;
    int blend = TRenderer::kBlendNormal;
    std::map<str, str> options;
};

RendererState& State() {
    static RendererState state;
    return state;
}

SDL_BlendMode ToSdlBlend(int mode) { return mode == TRenderer::kBlendAdditive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND; }

SDL_Vertex ToSdl(const TVertex& v, float uOffset, float vOffset) {
    SDL_Vertex out;
    out.position.x = v.position.x;
    out.position.y = v.position.y;
    out.color.r = RenderDevice::ToByte(v.color.r);
    out.color.g = RenderDevice::ToByte(v.color.g);
    out.color.b = RenderDevice::ToByte(v.color.b);
    out.color.a = RenderDevice::ToByte(v.color.a);
    out.tex_coord.x = std::min(1.0f, std::max(0.0f, v.uv.x - uOffset));
    out.tex_coord.y = std::min(1.0f, std::max(0.0f, v.uv.y - vOffset));
    return out;
}

TVertex Lerp(const TVertex& a, const TVertex& b, float t) {
    TVertex r;
    r.position = TVec3(a.position.x + (b.position.x - a.position.x) * t, a.position.y + (b.position.y - a.position.y) * t, 0);
    r.color = TColor(a.color.r + (b.color.r - a.color.r) * t, a.color.g + (b.color.g - a.color.g) * t,
                     a.color.b + (b.color.b - a.color.b) * t, a.color.a + (b.color.a - a.color.a) * t);
    r.uv = TVec2(a.uv.x + (b.uv.x - a.uv.x) * t, a.uv.y + (b.uv.y - a.uv.y) * t);
    return r;
}

// A point of the quad q (fan order: top-left, top-right, bottom-right, bottom-left)
// at fractions (s, t) along its top edge and its left edge.
TVertex QuadPoint(const TVertex q[4], float s, float t) { return Lerp(Lerp(q[0], q[1], s), Lerp(q[3], q[2], s), t); }

void Submit(const boost::shared_ptr<TTexture>& texture, const std::vector<SDL_Vertex>& verts) {
    if (!RenderDevice::GetRenderer() || verts.size() < 3) return;
    DrawList::Triangles(texture, verts.data(), static_cast<int>(verts.size()), ToSdlBlend(State().blend));
}

bool Near(float a, float b) { return std::fabs(a - b) < 0.01f; }

// On the headless surface, a textured fan quad that is a parallelogram in one
// colour, with texture coordinates along its edges, is drawn by the software
// rasteriser (uOffset/vOffset: the repeat it lies in). False when it does not fit.
bool RasteriseQuad(const TVertex q[4], float uOffset, float vOffset) {
    SDL_Surface* surface = RenderDevice::GetSoftwareTarget();
    const boost::shared_ptr<TTexture>& texture = State().texture;
    if (!surface || !texture || texture->IsEmpty()) return false;
    SDL_Vertex v[4];
    for (int i = 0; i < 4; ++i) v[i] = ToSdl(q[i], uOffset, vOffset);
    for (int i = 1; i < 4; ++i)
        if (v[i].color.r != v[0].color.r || v[i].color.g != v[0].color.g || v[i].color.b != v[0].color.b ||
            v[i].color.a != v[0].color.a)
            return false;
    if (!Near(v[2].position.x, v[1].position.x + v[3].position.x - v[0].position.x) ||
        !Near(v[2].position.y, v[1].position.y + v[3].position.y - v[0].position.y))
        return false;
    if (!Near(v[0].tex_coord.y, v[1].tex_coord.y) || !Near(v[3].tex_coord.y, v[2].tex_coord.y) ||
        !Near(v[0].tex_coord.x, v[3].tex_coord.x) || !Near(v[1].tex_coord.x, v[2].tex_coord.x))
        return false;
    const TTexture::Impl* impl = texture->GetImpl();
    float W = static_cast<float>(impl->width), H = static_cast<float>(impl->height);
    // Texel corners 0, 1 and 3, and the affine map from texels to the screen.
    float t0x = v[0].tex_coord.x * W, t0y = v[0].tex_coord.y * H;
    float ax = v[1].tex_coord.x * W - t0x, by = v[3].tex_coord.y * H - t0y;  // the texel edges are axis-aligned
    if (std::fabs(ax) < 1e-6f || std::fabs(by) < 1e-6f) return true;  // nothing of the picture to show
    TMat3 m;
    m.m[0][0] = (v[1].position.x - v[0].position.x) / ax;
    m.m[0][1] = (v[1].position.y - v[0].position.y) / ax;
    m.m[1][0] = (v[3].position.x - v[0].position.x) / by;
    m.m[1][1] = (v[3].position.y - v[0].position.y) / by;
    m.m[2][0] = v[0].position.x - t0x * m.m[0][0] - t0y * m.m[1][0];
    m.m[2][1] = v[0].position.y - t0x * m.m[0][1] - t0y * m.m[1][1];
    float left = std::min(t0x, t0x + ax), right = std::max(t0x, t0x + ax);
    float top = std::min(t0y, t0y + by), bottom = std::max(t0y, t0y + by);
    if (m.m[0][1] == 0.0f && m.m[1][0] == 0.0f && m.m[0][0] > 0.0f && m.m[1][1] > 0.0f) {
        // Not turned or mirrored: a plain copy of a rectangle, much faster.
        SDL_Rect src = {static_cast<int>(std::floor(left + 0.5f)), static_cast<int>(std::floor(top + 0.5f)), 0, 0};
        src.w = static_cast<int>(std::floor(right + 0.5f)) - src.x;
        src.h = static_cast<int>(std::floor(bottom + 0.5f)) - src.y;
        if (src.w <= 0 || src.h <= 0) return true;
        TVec2 at = m.Transform(TVec2(static_cast<float>(src.x), static_cast<float>(src.y)));
        SDL_FRect dst = {at.x, at.y, src.w * m.m[0][0], src.h * m.m[1][1]};
        SDL_BlendMode blend = RenderDevice::BlendFor(*texture, v[0].color.a, State().blend == TRenderer::kBlendAdditive);
        // Tinted, an opaque picture blends to the same pixels as a tinted copy, on our faster path.
        if (blend == SDL_BLENDMODE_NONE && (v[0].color.r != 255 || v[0].color.g != 255 || v[0].color.b != 255))
            blend = SDL_BLENDMODE_BLEND;
        DrawList::Copy(texture, &src, dst, v[0].color, blend);
        return true;
    }
    SoftwareRaster::Source source;
    source.pixels = impl->pixels.data();
    source.width = source.pitch = impl->width;
    source.height = impl->height;
    source.left = left;
    source.right = right;
    source.top = top;
    source.bottom = bottom;
    SoftwareRaster::Tint tint;
    tint.r = v[0].color.r;
    tint.g = v[0].color.g;
    tint.b = v[0].color.b;
    tint.a = v[0].color.a;
    DrawList::Affine(texture, source, m, tint, State().blend == TRenderer::kBlendAdditive);
    return true;
}

// A wrapped quad whose texture coordinates run along its edges (as made by
// CreateVertsFromRect) is cut at every whole repeat, so each piece maps into one
// copy of the picture. False when the quad is not of that shape.
bool DrawWrappedQuad(const TVertex q[4], bool wrapU, bool wrapV) {
    const float eps = 1e-5f;
    if (std::fabs(q[0].uv.y - q[1].uv.y) > eps || std::fabs(q[3].uv.y - q[2].uv.y) > eps ||
        std::fabs(q[0].uv.x - q[3].uv.x) > eps || std::fabs(q[1].uv.x - q[2].uv.x) > eps)
        return false;
    float u0 = q[0].uv.x, u1 = q[1].uv.x, v0 = q[0].uv.y, v1 = q[3].uv.y;
    if (std::fabs(u1 - u0) < eps || std::fabs(v1 - v0) < eps) return false;
    // Cut points along each axis, as fractions of the edge.
    auto cuts = [&](float a, float b, bool wrap) {
        std::vector<float> out{0.0f};
        if (wrap) {
            float lo = std::min(a, b), hi = std::max(a, b);
            // Data could ask for a huge number of repeats; beyond this, draw one stretch.
            if (hi - lo <= 64.0f)
                for (float k = std::floor(lo) + 1.0f; k < hi - eps; k += 1.0f) out.push_back((k - a) / (b - a));
        }
        out.push_back(1.0f);
        std::sort(out.begin(), out.end());
        return out;
    };
    std::vector<float> su = cuts(u0, u1, wrapU), sv = cuts(v0, v1, wrapV);
    std::vector<SDL_Vertex> verts;
    for (size_t j = 0; j + 1 < sv.size(); ++j)
        for (size_t i = 0; i + 1 < su.size(); ++i) {
            TVertex p[4] = {QuadPoint(q, su[i], sv[j]), QuadPoint(q, su[i + 1], sv[j]), QuadPoint(q, su[i + 1], sv[j + 1]),
                            QuadPoint(q, su[i], sv[j + 1])};
            // The repeat this piece lies in, taken at its middle.
            float uMid = (p[0].uv.x + p[1].uv.x) * 0.5f, vMid = (p[0].uv.y + p[3].uv.y) * 0.5f;
            float du = wrapU ? std::floor(uMid) : 0.0f, dv = wrapV ? std::floor(vMid) : 0.0f;
            if (RasteriseQuad(p, du, dv)) continue;
            const int fan[6] = {0, 1, 2, 0, 2, 3};
            for (int k : fan) verts.push_back(ToSdl(p[k], du, dv));
        }
    Submit(State().texture, verts);
    return true;
}

}  // namespace

bool TRenderer::Begin2d() {
    if (State().inPass) return false;
    State().inPass = true;
    return true;
}

void TRenderer::End2d() { State().inPass = false; }

bool TRenderer::InPass() { return State().inPass; }

void TRenderer::FillRect(const TRect& rect, const TColor& color, const boost::shared_ptr<TTexture>& texture) {
    SDL_Renderer* renderer = RenderDevice::GetRenderer();
    if (!renderer) return;
    // Edges anywhere in the int range: cut to a span around the screen first,
    // so the sizes fit an int.
    const auto cut = [](int v) { return std::max(-(1 << 20), std::min(1 << 20, v)); };
    const int left = cut(rect.left), top = cut(rect.top), right = cut(rect.right), bottom = cut(rect.bottom);
    if (right <= left || bottom <= top) return;
    SDL_Rect r = {left, top, right - left, bottom - top};
    SDL_Color c = {RenderDevice::ToByte(color.r), RenderDevice::ToByte(color.g), RenderDevice::ToByte(color.b),
                   RenderDevice::ToByte(color.a)};
    const bool additive = State().blend == TRenderer::kBlendAdditive;
    if (texture) {
        if (texture->IsEmpty()) return;  // a picture that is missing shows nothing
        SDL_FRect dst = {static_cast<float>(r.x), static_cast<float>(r.y), static_cast<float>(r.w),
                         static_cast<float>(r.h)};
        SDL_BlendMode blend = RenderDevice::BlendFor(*texture, c.a, additive);
        if (blend == SDL_BLENDMODE_NONE && (c.r != 255 || c.g != 255 || c.b != 255)) blend = SDL_BLENDMODE_BLEND;
        DrawList::Copy(texture, nullptr, dst, c, blend);
        return;
    }
    // An opaque colour covers what is below: written, not blended.
    DrawList::Fill(r, c, additive ? SDL_BLENDMODE_ADD : c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
}

void TRenderer::SetTexture(const boost::shared_ptr<TTexture>& texture) { State().texture = texture; }

void TRenderer::SetTextureMapMode(int modeU, int modeV) {
    State().mapU = modeU;
    State().mapV = modeV;
}

void TRenderer::SetBlendMode(int mode) { State().blend = mode; }
int TRenderer::GetBlendMode() { return State().blend; }

void TRenderer::DrawVertices(int type, const TVertex* vertices, int count) {
    if (!vertices || count < 3 || !RenderDevice::GetRenderer()) return;
    for (int i = 0; i < count; ++i) {
        const TVertex& v = vertices[i];
        if (!std::isfinite(v.position.x) || !std::isfinite(v.position.y) || !std::isfinite(v.uv.x) ||
            !std::isfinite(v.uv.y))
            return;  // a broken position or texture coordinate shows nothing
    }
    const boost::shared_ptr<TTexture>& texture = State().texture;
    if (texture && texture->IsEmpty()) return;  // a picture that is missing shows nothing
    bool device = texture != nullptr;
    bool wrapU = State().mapU == kWrap, wrapV = State().mapV == kWrap;
    if (device && type == kTriangleFan && count == 4 && (wrapU || wrapV) && DrawWrappedQuad(vertices, wrapU, wrapV))
        return;
    if (device && type == kTriangleFan && count == 4 && RasteriseQuad(vertices, 0, 0)) return;
    std::vector<SDL_Vertex> verts;
    if (type == kTriangleFan) {
        for (int i = 1; i + 1 < count; ++i) {
            verts.push_back(ToSdl(vertices[0], 0, 0));
            verts.push_back(ToSdl(vertices[i], 0, 0));
            verts.push_back(ToSdl(vertices[i + 1], 0, 0));
        }
    } else if (type == kTriangleList) {
        for (int i = 0; i + 2 < count; i += 3)
            for (int k = 0; k < 3; ++k) verts.push_back(ToSdl(vertices[i + k], 0, 0));
    } else {
        return;  // no other primitive is drawn
    }
    Submit(texture, verts);
}

void TRenderer::CreateVertsFromRect(const TRectf& screen, const TRectf& uv, const TColor& color, const TMat3& matrix,
                                    TVertex out[4]) {
    const TVec2 corners[4] = {TVec2(screen.left, screen.top), TVec2(screen.right, screen.top),
                              TVec2(screen.right, screen.bottom), TVec2(screen.left, screen.bottom)};
    const TVec2 uvs[4] = {TVec2(uv.left, uv.top), TVec2(uv.right, uv.top), TVec2(uv.right, uv.bottom),
                          TVec2(uv.left, uv.bottom)};
    for (int i = 0; i < 4; ++i) {
        TVec2 p = matrix.Transform(corners[i]);
        out[i] = TVertex(TVec3(p.x, p.y, 0), color, uvs[i]);
    }
}

void TRenderer::SetOption(const str& name, const str& value) { State().options[name] = value; }

str TRenderer::GetOption(const str& name) {
    auto found = State().options.find(name);
    return found == State().options.end() ? str() : found->second;
}

bool TRenderer::ToggleHUD() { return true; }
