/*
 * Draws tiled surfaces that shrink with distance. DrawPassage lists the corners of ceiling, floor
 * and walls so that v = 0 is the far edge, and hands each to DrawTiledQuad, which asks QuadMap for
 * the corners of every tile and fills them with LitPaint. Colours and grain depend only on the
 * arguments and the seed in Look, so the same call repeats the same surface.
 */
#include "Perspective.h"

#include <algorithm>
#include <cmath>

QuadMap::QuadMap(const Pt q[4]) {
    // The projective mapping of the unit square onto four corners.
    float sx = q[0].x - q[1].x + q[2].x - q[3].x, sy = q[0].y - q[1].y + q[2].y - q[3].y;
    // sx and sy measure how far the corners are from a parallelogram. At zero there is no
    // foreshortening, so g_ and h_ vanish and the mapping is affine.
    if (std::fabs(sx) < 1e-4f && std::fabs(sy) < 1e-4f) {
        a_ = q[1].x - q[0].x, b_ = q[3].x - q[0].x, c_ = q[0].x;
        d_ = q[1].y - q[0].y, e_ = q[3].y - q[0].y, f_ = q[0].y;
        g_ = h_ = 0;
        return;
    }
    float dx1 = q[1].x - q[2].x, dx2 = q[3].x - q[2].x, dy1 = q[1].y - q[2].y, dy2 = q[3].y - q[2].y;
    float den = dx1 * dy2 - dx2 * dy1;
    if (std::fabs(den) < 1e-6f) den = 1e-6f;
    g_ = (sx * dy2 - dx2 * sy) / den;
    h_ = (dx1 * sy - sx * dy1) / den;
    // The extra g_ and h_ terms cancel the division in At, so the unit corners land on q: At(1, 0)
    // is q[1] * (1 + g_) / (1 + g_).
    a_ = q[1].x - q[0].x + g_ * q[1].x, b_ = q[3].x - q[0].x + h_ * q[3].x, c_ = q[0].x;
    d_ = q[1].y - q[0].y + g_ * q[1].y, e_ = q[3].y - q[0].y + h_ * q[3].y, f_ = q[0].y;
}

// Dividing by w makes equal steps in v shrink towards the far edge. With a far edge 1 wide and a
// parallel near edge 3 wide, centred on each other, v = 0.5 lands only a quarter of the way down.
Pt QuadMap::At(float u, float v) const {
    float w = g_ * u + h_ * v + 1;
    if (std::fabs(w) < 1e-6f) w = 1e-6f;
    return {(a_ * u + b_ * v + c_) / w, (d_ * u + e_ * v + f_) / w};
}

void DrawTiledQuad(Canvas& canvas, const Pt q[4], int cols, int rows, const Rgba& tile, const Rgba& grout, float gap,
                   float jitter, float farShade, Texture::Kind material, const Look& look) {
    cols = std::max(1, std::min(cols, 200));
    rows = std::max(1, std::min(rows, 200));
    QuadMap map(q);
    Paint back;
    back.kind = Paint::Linear;
    back.from = ScaleColour(grout, farShade);
    back.to = grout;
    back.p0 = map.At(0.5f, 0);
    back.p1 = map.At(0.5f, 1);
    // The grout covers the whole quad first; the joints are what the tiles leave uncovered.
    canvas.Fill({{q[0], q[1], q[2], q[3]}}, back);
    Rng rng(look.seed);
    // The gap is taken off both sides of a tile, so at 0.45 a tenth of its width is left and u1
    // stays above u0.
    float g = std::max(0.0f, std::min(gap, 0.45f));
    for (int j = 0; j < rows; ++j)
        for (int i = 0; i < cols; ++i) {
            float u0 = (i + g) / cols, u1 = (i + 1 - g) / cols, v0 = (j + g) / rows, v1 = (j + 1 - g) / rows;
            Contour c = {map.At(u0, v0), map.At(u1, v0), map.At(u1, v1), map.At(u0, v1)};
            float depth = (j + 0.5f) / rows;  // 0 far, 1 near
            // With farShade 0.35 and 6 rows, the farthest row has depth 0.083 and brightness 0.40
            // before jitter.
            Rgba colour = ScaleColour(tile, (farShade + (1 - farShade) * depth) * (1 + rng.Range(-jitter, jitter)));
            float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
            for (const Pt& p : c) x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
            Look tileLook = look;
            tileLook.seed = look.seed + static_cast<uint32_t>(j * 131 + i);
            tileLook.shade = look.shade * 0.5f;
            canvas.Fill({c}, LitPaint(colour, material, tileLook, x0, y0, x1 - x0, y1 - y0));
        }
}

void DrawPassage(Canvas& canvas, float x, float y, float w, float h, float fx, float fy, float fw, float fh,
                 const PassageLook& p, const Look& look) {
    Pt nearTL{x, y}, nearTR{x + w, y}, nearBR{x + w, y + h}, nearBL{x, y + h};
    Pt farTL{fx, fy}, farTR{fx + fw, fy}, farBR{fx + fw, fy + fh}, farBL{fx, fy + fh};
    Rgba mortar = ScaleColour(p.wall, 0.62f);
    int courses = std::max(1, p.courses);
    // Blocks about as deep as they are high, counted along the near edge.
    int along = std::max(2, static_cast<int>(std::lround(courses * 1.2f)));
    Look l = look;
    const Pt ceiling[4] = {farTL, farTR, nearTR, nearTL};
    DrawTiledQuad(canvas, ceiling, std::max(2, courses / 2), along, p.ceiling, ScaleColour(p.ceiling, 0.6f), 0.03f, 0.06f,
                  p.farShade, Texture::Stone, l);
    // Each surface gets its own seed, so the walls do not repeat each other's block colours.
    l.seed = look.seed + 1;
    const Pt floor[4] = {farBL, farBR, nearBR, nearBL};
    DrawTiledQuad(canvas, floor, std::max(2, courses / 2 + 1), along, p.floor, ScaleColour(p.floor, 0.6f), 0.03f, 0.08f,
                  p.farShade, Texture::Stone, l);
    // Walls: the far edge maps to v = 0 so both darken into the distance.
    l.seed = look.seed + 2;
    // u runs down the wall and v towards the viewer, so cols is the number of courses here.
    const Pt left[4] = {farTL, farBL, nearBL, nearTL};
    DrawTiledQuad(canvas, left, courses, along, p.wall, mortar, 0.03f, 0.16f, p.farShade, Texture::Stone, l);
    l.seed = look.seed + 3;
    const Pt right[4] = {farBR, farTR, nearTR, nearBR};
    DrawTiledQuad(canvas, right, courses, along, p.wall, mortar, 0.03f, 0.16f, p.farShade, Texture::Stone, l);
    Paint end;
    end.kind = Paint::Radial;
    end.from = ScaleColour(p.end, 1.6f);
    end.to = p.end;
    end.p0 = {fx + fw / 2, fy + fh * 0.6f};
    end.radius = std::max(fw, fh) / 2;
    // Painted last, over the far edges of the four surfaces.
    canvas.Fill({RectContour(fx, fy, fw, fh, 0)}, end);
}
