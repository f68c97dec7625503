/*
 * Rasterises contours into a buffer of float colours with straight (not premultiplied) alpha and
 * saves it as a PNG. Fill and Stroke mark sub-samples in one shared mask, MaskCoverage averages
 * them into a fraction per pixel, and Composite asks the Paint for a colour at each covered pixel
 * and hands it to BlendPixel. Blur works on such a coverage in between, for soft shapes, shadows
 * and rims. Because the mask is shared, a drawing call clears its own box before marking it.
 * Outline and Glow derive their shape from the alpha already in the buffer, so they must run after
 * the shapes they surround.
 */
#include "Canvas.h"

#include <algorithm>
#include <cmath>

#include <SDL.h>
#include <SDL_image.h>

namespace {

float Clamp01(float v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }

const float kPi = 3.14159265358979f;

}  // namespace

Rgba MixColour(const Rgba& a, const Rgba& b, float t) {
    Rgba c;
    c.r = a.r + (b.r - a.r) * t;
    c.g = a.g + (b.g - a.g) * t;
    c.b = a.b + (b.b - a.b) * t;
    c.a = a.a + (b.a - a.a) * t;
    return c;
}

// Changes brightness only and keeps alpha. Channels saturate: 0.8 scaled by 1.5 gives 1, not 1.2,
// so strong factors can shift the hue.
Rgba ScaleColour(const Rgba& c, float factor) {
    Rgba out = c;
    out.r = Clamp01(c.r * factor);
    out.g = Clamp01(c.g * factor);
    out.b = Clamp01(c.b * factor);
    return out;
}

// The order matters: base colour, then stops, then texture, then shade, each working on the result
// before it. Composite passes pixel centres in canvas coordinates, so gradients and light are
// placed on the canvas, not relative to the shape.
Rgba Paint::At(float x, float y) const {
    float t = 0;
    Rgba c;
    switch (kind) {
    case Solid:
        c = from;
        break;
    case Linear: {
        float dx = p1.x - p0.x, dy = p1.y - p0.y;
        float len2 = dx * dx + dy * dy;
        // Projects the point onto the line p0 to p1. From (0,0) to (10,0), x = 2.5 gives 25 / 100
        // = 0.25. Points beyond either end keep the end colour, and coinciding ends give "from"
        // everywhere.
        t = Clamp01(len2 > 0 ? ((x - p0.x) * dx + (y - p0.y) * dy) / len2 : 0);
        c = MixColour(from, to, t);
        break;
    }
    case Radial: {
        float d = std::sqrt((x - p0.x) * (x - p0.x) + (y - p0.y) * (y - p0.y));
        // A zero radius counts as already past the rim, so the whole area takes the outer colour.
        t = Clamp01(radius > 0 ? d / radius : 1);
        c = MixColour(from, to, t);
        break;
    }
    default:
        return Rgba();
    }
    // Stops replace the from/to mix but reuse its t. They must be in ascending order, as the first
    // stop at or above t ends the search. With stops at 0, 0.4 and 1, t = 0.7 lies halfway between
    // the last two. Two stops at one position make a hard edge.
    if (kind != Solid && !stops.empty()) {
        if (t <= stops.front().first) c = stops.front().second;
        else if (t >= stops.back().first) c = stops.back().second;
        else
            for (size_t k = 1; k < stops.size(); ++k)
                if (t <= stops[k].first) {
                    float span = stops[k].first - stops[k - 1].first;
                    c = MixColour(stops[k - 1].second, stops[k].second, span > 0 ? (t - stops[k - 1].first) / span : 1);
                    break;
                }
    }
    if (texture.kind != Texture::None) c = ScaleColour(c, 1 + texture.amount * texture.At(x, y));
    // Lightens by "shade" at lightFrom and darkens by the same amount at lightTo: 0.2 gives
    // factors 1.2, 1 and 0.8 at start, middle and end. A zero-length axis falls back to the
    // middle, which leaves the colour alone.
    if (shade != 0) {
        float dx = lightTo.x - lightFrom.x, dy = lightTo.y - lightFrom.y;
        float len2 = dx * dx + dy * dy;
        float s = Clamp01(len2 > 0 ? ((x - lightFrom.x) * dx + (y - lightFrom.y) * dy) / len2 : 0.5f);
        c = ScaleColour(c, 1 + shade * (1 - 2 * s));
    }
    return c;
}

// The mask holds one byte, 0 or 1, per sub-sample, kSub by kSub of them for each pixel. The casts
// come first so that the products are computed as size_t rather than int.
Canvas::Canvas(int width, int height)
    : width_(width), height_(height),
      pixels_(static_cast<size_t>(width) * height),
      mask_(static_cast<size_t>(width) * kSub * height * kSub, 0) {}

// Replaces the pixels instead of blending, so a transparent colour erases.
void Canvas::Clear(const Rgba& colour) { std::fill(pixels_.begin(), pixels_.end(), colour); }

// Source-over for straight alpha. The weighted colours are divided by the resulting alpha to make
// them straight again: 0.5 over 0.5 gives alpha 0.75, with the source weighing 2/3. There is no
// range check, so callers must clip x and y first.
void Canvas::BlendPixel(int x, int y, const Rgba& src, float coverage) {
    float a = src.a * coverage;
    if (a <= 0) return;
    Rgba& d = pixels_[static_cast<size_t>(y) * width_ + x];
    float outA = a + d.a * (1 - a);
    if (outA <= 0) {
        d = Rgba();
        return;
    }
    d.r = (src.r * a + d.r * d.a * (1 - a)) / outA;
    d.g = (src.g * a + d.g * d.a * (1 - a)) / outA;
    d.b = (src.b * a + d.b * d.a * (1 - a)) / outA;
    d.a = outA;
}

// The result is a half-open pixel box, clipped to the canvas. Contours without points leave the
// extremes swapped, which ends as x0 >= x1; callers test for that before using the box. The
// extremes of 1e9 still fit an int after the cast.
void Canvas::Bounds(const std::vector<Contour>& contours, float grow, int& x0, int& y0, int& x1, int& y1) const {
    float minX = 1e9f, minY = 1e9f, maxX = -1e9f, maxY = -1e9f;
    for (const Contour& c : contours)
        for (const Pt& p : c) {
            minX = std::min(minX, p.x);
            minY = std::min(minY, p.y);
            maxX = std::max(maxX, p.x);
            maxY = std::max(maxY, p.y);
        }
    x0 = std::max(0, static_cast<int>(std::floor(minX - grow)));
    y0 = std::max(0, static_cast<int>(std::floor(minY - grow)));
    x1 = std::min(width_, static_cast<int>(std::ceil(maxX + grow)) + 1);
    y1 = std::min(height_, static_cast<int>(std::ceil(maxY + grow)) + 1);
}

// Clears just the given box, so a draw costs in proportion to its shape and not to the canvas. The
// box must already be clipped, and marks set outside it would survive into later draws.
void Canvas::ClearMask(int x0, int y0, int x1, int y1) {
    int sw = width_ * kSub;
    for (int sy = y0 * kSub; sy < y1 * kSub; ++sy)
        std::fill(mask_.begin() + static_cast<size_t>(sy) * sw + x0 * kSub,
                  mask_.begin() + static_cast<size_t>(sy) * sw + x1 * kSub, 0);
}

// Coverage is the share of set sub-samples. If kSub were 4, six marked ones would give 6 / 16 =
// 0.375.
Canvas::Coverage Canvas::MaskCoverage(int x0, int y0, int x1, int y1) const {
    Coverage cov;
    cov.x0 = x0, cov.y0 = y0, cov.w = std::max(0, x1 - x0), cov.h = std::max(0, y1 - y0);
    cov.v.assign(static_cast<size_t>(cov.w) * cov.h, 0);
    int sw = width_ * kSub;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            int count = 0;
            for (int j = 0; j < kSub; ++j) {
                const unsigned char* row = &mask_[static_cast<size_t>(y * kSub + j) * sw + x * kSub];
                for (int i = 0; i < kSub; ++i) count += row[i];
            }
            cov.v[static_cast<size_t>(y - y0) * cov.w + (x - x0)] = count / float(kSub * kSub);
        }
    return cov;
}

// The offset moves where the coverage lands, and the paint is sampled at the moved position.
// Clipping is repeated here because a shifted box can leave the canvas.
void Canvas::Composite(const Coverage& cov, const Paint& paint, int dx, int dy) {
    for (int j = 0; j < cov.h; ++j)
        for (int i = 0; i < cov.w; ++i) {
            float c = cov.v[static_cast<size_t>(j) * cov.w + i];
            if (c <= 0) continue;
            int x = cov.x0 + i + dx, y = cov.y0 + j + dy;
            if (x < 0 || y < 0 || x >= width_ || y >= height_) continue;
            BlendPixel(x, y, paint.At(x + 0.5f, y + 0.5f), c);
        }
}

// Three box passes each way: close to a gaussian, cheap at any radius.
void Canvas::Blur(Coverage& cov, float radius) {
    // The window is 2r + 1 samples wide with r about half the radius: radius 8 gives r = 4, a
    // window of 9 and a reach of 12 pixels after three passes. r is at least 1, so even a radius
    // of 0 softens slightly.
    int r = std::max(1, static_cast<int>(std::lround(radius / 2)));
    std::vector<float> line;
    // One routine serves both directions: "stride" leads from one line to the next, "step" from
    // one sample to the next within a line. Each line is copied first because the results
    // overwrite values the moving window still has to subtract.
    auto pass = [&](int count, int length, int stride, int step) {
        line.resize(static_cast<size_t>(length));
        for (int k = 0; k < count; ++k) {
            float* base = cov.v.data() + static_cast<size_t>(k) * stride;
            for (int i = 0; i < length; ++i) line[static_cast<size_t>(i)] = base[static_cast<size_t>(i) * step];
            float sum = 0;
            // Samples outside the box count as 0 while the divisor stays 2r + 1, so coverage fades
            // at the box edge. Callers need a margin if the shape should not lose strength there.
            for (int i = -r; i <= r; ++i)
                if (i >= 0 && i < length) sum += line[static_cast<size_t>(i)];
            // Moving the window adds one sample and drops one, which keeps the cost independent of
            // the radius.
            for (int i = 0; i < length; ++i) {
                base[static_cast<size_t>(i) * step] = sum / (2 * r + 1);
                int out = i - r, in = i + r + 1;
                if (out >= 0) sum -= line[static_cast<size_t>(out)];
                if (in < length) sum += line[static_cast<size_t>(in)];
            }
        }
    };
    // Rows are neighbours in memory (step 1), while column samples lie a full row width apart.
    for (int p = 0; p < 3; ++p) {
        pass(cov.h, cov.w, cov.w, 1);
        pass(cov.w, cov.h, 1, cov.w);
    }
}

// Scanline fill by the even-odd rule: a contour inside another cuts a hole, and so do overlapping
// parts. The shadow is painted first, then the shape, then the rim, so each covers the one before;
// a translucent paint lets the shadow show through.
void Canvas::Fill(const std::vector<Contour>& contours, const Paint& paint, const Effects& fx) {
    if (paint.kind == Paint::None || contours.empty()) return;
    bool shadow = fx.shadow.a > 0;
    // Blur spreads coverage past the contour and cannot go beyond its box, hence the margin of
    // twice the radius. Blur 4 reaches 6 pixels and gets 9.
    float grow = 1 + fx.blur * 2;
    if (shadow) grow = std::max(grow, 1 + fx.shadowBlur * 2 + std::max(std::fabs(fx.shadowDx), std::fabs(fx.shadowDy)));
    int x0, y0, x1, y1;
    Bounds(contours, grow, x0, y0, x1, y1);
    if (x0 >= x1 || y0 >= y1) return;
    ClearMask(x0, y0, x1, y1);
    int sw = width_ * kSub;
    std::vector<float> crossings;
    for (int sy = y0 * kSub; sy < y1 * kSub; ++sy) {
        // Each sub-row is tested at its centre line.
        float y = (sy + 0.5f) / kSub;
        crossings.clear();
        for (const Contour& c : contours)
            for (size_t k = 0; k < c.size(); ++k) {
                const Pt& a = c[k];
                const Pt& b = c[(k + 1) % c.size()];
                // Including the lower y and excluding the upper one counts a vertex shared by two
                // edges once when the outline passes through it. Horizontal edges match neither
                // test, so the division never sees a zero height.
                if ((a.y <= y && y < b.y) || (b.y <= y && y < a.y))
                    crossings.push_back(a.x + (y - a.y) * (b.x - a.x) / (b.y - a.y));
            }
        std::sort(crossings.begin(), crossings.end());
        // Sorted crossings are taken in pairs, entering and leaving, which is what produces the
        // even-odd holes.
        for (size_t k = 0; k + 1 < crossings.size(); k += 2) {
            // sub-sample column centres inside [left, right)
            int sxa = std::max(x0 * kSub, static_cast<int>(std::ceil(crossings[k] * kSub - 0.5f)));
            // Both ends round the same way, so spans that share an edge neither overlap nor leave
            // a gap. With kSub = 4, a crossing at 1.2 gives ceil(4.3) = 5: centre 5 lies at 1.375,
            // inside, while centre 4 at 1.125 is outside.
            int sxb = std::min(x1 * kSub, static_cast<int>(std::ceil(crossings[k + 1] * kSub - 0.5f)));
            for (int sx = sxa; sx < sxb; ++sx) mask_[static_cast<size_t>(sy) * sw + sx] = 1;
        }
    }
    Coverage cov = MaskCoverage(x0, y0, x1, y1);
    if (shadow) {
        // Blurs a copy, as the sharp coverage is still needed for the shape itself.
        Coverage soft = cov;
        Blur(soft, fx.shadowBlur);
        Paint dark;
        dark.kind = Paint::Solid;
        dark.from = fx.shadow;
        Composite(soft, dark, static_cast<int>(std::lround(fx.shadowDx)), static_cast<int>(std::lround(fx.shadowDy)));
    }
    // From here on a blurred shape stays blurred, so the rim below follows its soft edge.
    if (fx.blur > 0) Blur(cov, fx.blur);
    Composite(cov, paint);
    if (fx.highlight.a > 0) {
        // The rim: near the edge (the blurred coverage falls off) and facing the light.
        Coverage soft = cov;
        Blur(soft, fx.highlightWidth);
        // The angle, in degrees, points towards the light. y grows downwards, so 0 lights the
        // right edge and -90 the top one.
        float la = fx.lightAngle * kPi / 180, lx = std::cos(la), ly = std::sin(la);
        Coverage rim = cov;
        for (int j = 0; j < cov.h; ++j)
            for (int i = 0; i < cov.w; ++i) {
                size_t k = static_cast<size_t>(j) * cov.w + i;
                if (cov.v[k] <= 0) continue;
                int x = cov.x0 + i, y = cov.y0 + j;
                // The gradient of the blurred coverage points into the shape, so its negative is
                // the outward direction compared with the light. Deep inside, the gradient
                // vanishes and there is no rim.
                float gx = soft.At(x + 1, y) - soft.At(x - 1, y), gy = soft.At(x, y + 1) - soft.At(x, y - 1);
                float len = std::sqrt(gx * gx + gy * gy);
                float facing = len > 1e-4f ? Clamp01((-gx * lx - gy * ly) / len) : 0;
                // Full strength up to a blurred coverage of 0.6, then fading: 0.9 gives 0.25 and 1
                // gives nothing. Multiplying by the shape's own coverage keeps the rim from
                // spilling outside.
                rim.v[k] = cov.v[k] * Clamp01((1 - soft.v[k]) * 2.5f) * facing;
            }
        Paint light;
        light.kind = Paint::Solid;
        light.from = fx.highlight;
        Composite(rim, light);
    }
}

// Marks each sub-sample within half the width of an edge, which makes round ends and joints. All
// edges go into one mask before a single Composite, so a translucent colour doesn't darken where
// edges meet or cross.
void Canvas::Stroke(const std::vector<Contour>& contours, float width, const Rgba& colour, bool closed) {
    if (width <= 0 || colour.a <= 0 || contours.empty()) return;
    float half = width / 2;
    int x0, y0, x1, y1;
    Bounds(contours, half + 1, x0, y0, x1, y1);
    if (x0 >= x1 || y0 >= y1) return;
    ClearMask(x0, y0, x1, y1);
    int sw = width_ * kSub;
    for (const Contour& c : contours) {
        // An open contour has one edge fewer than points, so a single point draws nothing; when
        // closed, it becomes an edge of zero length and draws a dot.
        size_t edges = closed ? c.size() : (c.empty() ? 0 : c.size() - 1);
        for (size_t k = 0; k < edges; ++k) {
            Pt a = c[k], b = c[(k + 1) % c.size()];
            // Limits the test to this edge's surroundings, and to the cleared box so that no mark
            // is left outside it.
            int sx0 = std::max(x0 * kSub, static_cast<int>(std::floor((std::min(a.x, b.x) - half) * kSub)));
            int sx1 = std::min(x1 * kSub, static_cast<int>(std::ceil((std::max(a.x, b.x) + half) * kSub)) + 1);
            int sy0 = std::max(y0 * kSub, static_cast<int>(std::floor((std::min(a.y, b.y) - half) * kSub)));
            int sy1 = std::min(y1 * kSub, static_cast<int>(std::ceil((std::max(a.y, b.y) + half) * kSub)) + 1);
            float dx = b.x - a.x, dy = b.y - a.y, len2 = dx * dx + dy * dy;
            for (int sy = sy0; sy < sy1; ++sy)
                for (int sx = sx0; sx < sx1; ++sx) {
                    float px = (sx + 0.5f) / kSub, py = (sy + 0.5f) / kSub;
                    // Finds the nearest position along the edge; clamping to the ends is what
                    // rounds them. Distances are compared squared to avoid a root per sub-sample.
                    float t = len2 > 0 ? Clamp01(((px - a.x) * dx + (py - a.y) * dy) / len2) : 0;
                    float ex = a.x + t * dx - px, ey = a.y + t * dy - py;
                    if (ex * ex + ey * ey <= half * half) mask_[static_cast<size_t>(sy) * sw + sx] = 1;
                }
        }
    }
    Paint paint;
    paint.kind = Paint::Solid;
    paint.from = colour;
    Composite(MaskCoverage(x0, y0, x1, y1), paint);
}

// The box limits reading as well as writing, so art beyond it neither receives a border nor causes
// one inside. The search grows with the square of the width.
void Canvas::Outline(float width, const Rgba& colour, int x0, int y0, int x1, int y1) {
    x0 = std::max(0, x0);
    y0 = std::max(0, y0);
    x1 = std::min(width_, x1);
    y1 = std::min(height_, y1);
    int r = std::max(1, static_cast<int>(std::ceil(width)));
    // Neighbours are read from this snapshot and results go to a copy; otherwise a fresh border
    // pixel would count as shape and the border would keep growing.
    std::vector<float> alpha(pixels_.size());
    for (size_t k = 0; k < pixels_.size(); ++k) alpha[k] = pixels_[k].a;
    std::vector<Rgba> out = pixels_;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            if (alpha[static_cast<size_t>(y) * width_ + x] >= 1) continue;  // nothing shows behind
            float best = 0;
            for (int dy = -r; dy <= r && best < 1; ++dy)
                for (int dx = -r; dx <= r; ++dx) {
                    int nx = x + dx, ny = y + dy;
                    if (nx < x0 || ny < y0 || nx >= x1 || ny >= y1) continue;
                    float d = std::sqrt(float(dx * dx + dy * dy));
                    // Fades over the last pixel for a smooth edge: with width 2, a neighbour at
                    // distance 1 counts fully, at 2 by half, and from 2.5 on not at all.
                    float reach = Clamp01(width + 0.5f - d);
                    best = std::max(best, alpha[static_cast<size_t>(ny) * width_ + nx] * reach);
                }
            if (best <= 0) continue;
            // The border goes behind what is there.
            Rgba& d = out[static_cast<size_t>(y) * width_ + x];
            Rgba back = colour;
            back.a *= best;
            // BlendPixel's formula with the roles swapped: the border fills only what the pixel
            // leaves open. An edge pixel of alpha 0.4 over a full opaque border becomes opaque,
            // keeping 0.4 of its own colour.
            float outA = d.a + back.a * (1 - d.a);
            if (outA <= 0) continue;
            d.r = (d.r * d.a + back.r * back.a * (1 - d.a)) / outA;
            d.g = (d.g * d.a + back.g * back.a * (1 - d.a)) / outA;
            d.b = (d.b * d.a + back.b * back.a * (1 - d.a)) / outA;
            d.a = outA;
        }
    pixels_ = out;
}

// The halo is the blurred alpha of the box, taken completely before the first pixel changes, so
// writing in place is fine here. Alpha outside the box is ignored.
void Canvas::Glow(float radius, const Rgba& colour, int x0, int y0, int x1, int y1) {
    x0 = std::max(0, x0);
    y0 = std::max(0, y0);
    x1 = std::min(width_, x1);
    y1 = std::min(height_, y1);
    if (x0 >= x1 || y0 >= y1 || radius <= 0) return;
    Coverage halo;
    halo.x0 = x0, halo.y0 = y0, halo.w = x1 - x0, halo.h = y1 - y0;
    halo.v.resize(static_cast<size_t>(halo.w) * halo.h);
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) halo.v[static_cast<size_t>(y - y0) * halo.w + (x - x0)] = Pixel(x, y).a;
    Blur(halo, radius);
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            // Blurring leaves about 0.5 at a straight edge; doubling starts the halo there at full
            // strength, and 0.25 further out becomes 0.5.
            float strength = Clamp01(halo.v[static_cast<size_t>(y - y0) * halo.w + (x - x0)] * 2);
            Rgba& d = pixels_[static_cast<size_t>(y) * width_ + x];
            if (strength <= 0 || d.a >= 1) continue;
            // The halo goes behind what is there.
            float backA = colour.a * strength;
            float outA = d.a + backA * (1 - d.a);
            if (outA <= 0) continue;
            d.r = (d.r * d.a + colour.r * backA * (1 - d.a)) / outA;
            d.g = (d.g * d.a + colour.g * backA * (1 - d.a)) / outA;
            d.b = (d.b * d.a + colour.b * backA * (1 - d.a)) / outA;
            d.a = outA;
        }
}

// Expects four bytes per pixel with straight alpha, and pitch in bytes. Shrinking averages a block
// of source pixels, enlarging repeats single ones.
void Canvas::BlitScaled(int x, int y, int w, int h, const unsigned char* rgba, int srcW, int srcH, int pitch) {
    if (w <= 0 || h <= 0 || srcW <= 0 || srcH <= 0) return;
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i) {
            int px = x + i, py = y + j;
            if (px < 0 || py < 0 || px >= width_ || py >= height_) continue;
            // Going from 10 to 4 pixels, target 1 averages source 2 to 4. Going from 2 to 4, the
            // range would often be empty, so it is widened to one pixel.
            int sx0 = i * srcW / w, sx1 = std::max(sx0 + 1, (i + 1) * srcW / w);
            int sy0 = j * srcH / h, sy1 = std::max(sy0 + 1, (j + 1) * srcH / h);
            float r = 0, g = 0, b = 0, a = 0;
            int n = 0;
            for (int sy = sy0; sy < sy1 && sy < srcH; ++sy)
                for (int sx = sx0; sx < sx1 && sx < srcW; ++sx) {
                    const unsigned char* s = rgba + static_cast<size_t>(sy) * pitch + sx * 4;
                    float sa = s[3] / 255.0f;
                    // Colours are weighted by alpha so that the hidden colour of transparent
                    // pixels doesn't tint the edges; dividing by the alpha sum undoes the weight.
                    r += s[0] / 255.0f * sa, g += s[1] / 255.0f * sa, b += s[2] / 255.0f * sa, a += sa;
                    ++n;
                }
            if (n == 0 || a <= 0) continue;
            Rgba c;
            c.r = r / a, c.g = g / a, c.b = b / a, c.a = 1;
            BlendPixel(px, py, c, a / n);
        }
}

// Takes a window of the source whose top left corner is (x, y). It overwrites everything here, and
// parts of the window outside the source become transparent.
void Canvas::CopyFrom(const Canvas& src, int x, int y) {
    for (int j = 0; j < height_; ++j)
        for (int i = 0; i < width_; ++i) {
            int sx = x + i, sy = y + j;
            bool inside = sx >= 0 && sy >= 0 && sx < src.width_ && sy < src.height_;
            pixels_[static_cast<size_t>(j) * width_ + i] = inside ? src.Pixel(sx, sy) : Rgba();
        }
}

// Unlike the whole-pixel blocks of BlitScaled, boxes here may cut through source pixels, so uneven
// ratios stay smooth. From 10 to 4 wide, target 1 spans 2.5 to 5: half of pixel 2, all of 3 and 4.
void Canvas::ScaleFrom(const Canvas& src) {
    const float fx = float(src.width_) / width_, fy = float(src.height_) / height_;
    for (int j = 0; j < height_; ++j)
        for (int i = 0; i < width_; ++i) {
            // The source box [x0, x1) x [y0, y1), partly covered pixels weighed by how much.
            const float x0 = i * fx, x1 = (i + 1) * fx, y0 = j * fy, y1 = (j + 1) * fy;
            float r = 0, g = 0, b = 0, a = 0, area = 0;
            for (int sy = int(y0); sy < src.height_ && sy < y1; ++sy) {
                const float wy = std::min(y1, sy + 1.0f) - std::max(y0, float(sy));
                for (int sx = int(x0); sx < src.width_ && sx < x1; ++sx) {
                    const float w = wy * (std::min(x1, sx + 1.0f) - std::max(x0, float(sx)));
                    const Rgba& c = src.pixels_[static_cast<size_t>(sy) * src.width_ + sx];
                    r += c.r * c.a * w, g += c.g * c.a * w, b += c.b * c.a * w, a += c.a * w;
                    area += w;
                }
            }
            Rgba out;
            // Colour is divided by the alpha sum, alpha by the area. A fully transparent box keeps
            // the default Rgba.
            if (a > 0) out.r = r / a, out.g = g / a, out.b = b / a, out.a = a / area;
            pixels_[static_cast<size_t>(j) * width_ + i] = out;
        }
}

// Blends over what is there, where CopyFrom replaces it. Alpha travels as the coverage argument
// and is set to 1 in the colour, since BlendPixel multiplies the two.
void Canvas::Paste(const Canvas& src, int x, int y) {
    for (int j = 0; j < src.height_; ++j)
        for (int i = 0; i < src.width_; ++i) {
            int px = x + i, py = y + j;
            if (px < 0 || py < 0 || px >= width_ || py >= height_) continue;
            Rgba c = src.Pixel(i, j);
            float a = c.a;
            c.a = 1;
            BlendPixel(px, py, c, a);
        }
}

// Layers of another size are silently skipped. The haze's alpha says how far colours move towards
// it, 0.3 meaning 30 percent.
void Canvas::Over(const Canvas& layer, const Rgba& haze) {
    if (layer.width_ != width_ || layer.height_ != height_) return;
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) {
            Rgba c = layer.Pixel(x, y);
            if (c.a <= 0) continue;
            // Saved before the haze, because MixColour would change the alpha too and alter the
            // layer's outline.
            float a = c.a;
            if (haze.a > 0) c = MixColour(c, haze, haze.a);
            c.a = 1;
            BlendPixel(x, y, c, a);
        }
}

// Copies pixel for pixel, multiplying by the tint: white source pixels take exactly the tint's
// colour, and its alpha fades the whole image.
void Canvas::Blit(int x, int y, int w, int h, const unsigned char* rgba, int pitch, const Rgba& tint) {
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i) {
            int px = x + i, py = y + j;
            if (px < 0 || py < 0 || px >= width_ || py >= height_) continue;
            const unsigned char* s = rgba + static_cast<size_t>(j) * pitch + i * 4;
            Rgba c;
            c.r = s[0] / 255.0f * tint.r;
            c.g = s[1] / 255.0f * tint.g;
            c.b = s[2] / 255.0f * tint.b;
            c.a = 1;
            BlendPixel(px, py, c, s[3] / 255.0f * tint.a);
        }
}

// "error" is written only on failure. The surface is released whether or not the PNG could be
// written.
bool Canvas::SavePng(const std::string& path, std::string& error) const {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        error = SDL_GetError();
        return false;
    }
    for (int y = 0; y < height_; ++y) {
        // Rows are found through the surface's pitch, which can exceed four bytes times the width.
        unsigned char* row = static_cast<unsigned char*>(surface->pixels) + static_cast<size_t>(y) * surface->pitch;
        for (int x = 0; x < width_; ++x) {
            const Rgba& c = pixels_[static_cast<size_t>(y) * width_ + x];
            row[x * 4 + 0] = static_cast<unsigned char>(std::lround(Clamp01(c.r) * 255));
            row[x * 4 + 1] = static_cast<unsigned char>(std::lround(Clamp01(c.g) * 255));
            row[x * 4 + 2] = static_cast<unsigned char>(std::lround(Clamp01(c.b) * 255));
            row[x * 4 + 3] = static_cast<unsigned char>(std::lround(Clamp01(c.a) * 255));
        }
    }
    bool ok = IMG_SavePNG(surface, path.c_str()) == 0;
    if (!ok) error = IMG_GetError();
    SDL_FreeSurface(surface);
    return ok;
}

// The radius is limited to half the shorter side, so a 40 by 10 box asked for 8 gets 5 and round
// ends. Zero or negative gives plain corners.
Contour RectContour(float x, float y, float w, float h, float radius) {
    Contour c;
    radius = std::max(0.0f, std::min(radius, std::min(w, h) / 2));
    if (radius <= 0) {
        c = {{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}};
        return c;
    }
    int steps = std::max(4, static_cast<int>(radius));
    // Top right, bottom right, bottom left, top left: the order must match the start angles below,
    // which begin at -90 degrees and advance by 90. The straight sides arise from joining one
    // arc's end to the next one's start.
    const Pt centres[4] = {{x + w - radius, y + radius}, {x + w - radius, y + h - radius},
                           {x + radius, y + h - radius}, {x + radius, y + radius}};
    for (int corner = 0; corner < 4; ++corner) {
        float start = -kPi / 2 + corner * kPi / 2;
        for (int s = 0; s <= steps; ++s) {
            float a = start + (kPi / 2) * s / steps;
            c.push_back({centres[corner].x + radius * std::cos(a), centres[corner].y + radius * std::sin(a)});
        }
    }
    return c;
}

Contour EllipseContour(float cx, float cy, float rx, float ry) {
    // About one point per two pixels of the larger radius' circumference, between 24 and 360:
    // radius 20 gives 62. The first point isn't repeated, as Fill closes contours itself.
    int steps = std::min(360, std::max(24, static_cast<int>(2 * kPi * std::max(rx, ry) / 2)));
    Contour c;
    for (int s = 0; s < steps; ++s) {
        float a = 2 * kPi * s / steps;
        c.push_back({cx + rx * std::cos(a), cy + ry * std::sin(a)});
    }
    return c;
}

// A Catmull-Rom curve: it passes through the given points but may bulge beyond them. Neighbours at
// 0, 10, 10, 0 put the middle at 11.25. "steps" must be positive, or the segments add no points.
Contour SmoothContour(const Contour& p, bool closed, int steps) {
    size_t n = p.size();
    if (n < 3) return p;
    auto at = [&](long k) -> Pt {
        // A closed contour wraps round, with the extra addition making -1 the last index. An open
        // one repeats its end points as the missing neighbours.
        if (closed) return p[static_cast<size_t>((k % long(n) + long(n)) % long(n))];
        return p[static_cast<size_t>(std::max(0L, std::min(long(n) - 1, k)))];
    };
    Contour out;
    long segments = closed ? long(n) : long(n) - 1;
    for (long k = 0; k < segments; ++k) {
        Pt a = at(k - 1), b = at(k), c = at(k + 1), d = at(k + 2);
        // Each segment emits its start but not its end, which the next segment supplies, so no
        // point is doubled.
        for (int s = 0; s < steps; ++s) {
            float t = float(s) / steps, t2 = t * t, t3 = t2 * t;
            out.push_back({0.5f * (2 * b.x + (-a.x + c.x) * t + (2 * a.x - 5 * b.x + 4 * c.x - d.x) * t2 +
                                   (-a.x + 3 * b.x - 3 * c.x + d.x) * t3),
                           0.5f * (2 * b.y + (-a.y + c.y) * t + (2 * a.y - 5 * b.y + 4 * c.y - d.y) * t2 +
                                   (-a.y + 3 * b.y - 3 * c.y + d.y) * t3)});
        }
    }
    // The last point of an open line starts no segment and has to be added: 4 points at 8 steps
    // give 3 * 8 + 1 = 25.
    if (!closed) out.push_back(p.back());
    return out;
}
