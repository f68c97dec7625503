#include "Canvas.h"

#include <algorithm>
#include <cmath>

#include <SDL.h>
#include <SDL_image.h>

namespace {

float Clamp01(float v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }

Rgba Mix(const Rgba& a, const Rgba& b, float t) {
    Rgba c;
    c.r = a.r + (b.r - a.r) * t;
    c.g = a.g + (b.g - a.g) * t;
    c.b = a.b + (b.b - a.b) * t;
    c.a = a.a + (b.a - a.a) * t;
    return c;
}

const float kPi = 3.14159265358979f;

}  // namespace

Rgba Paint::At(float x, float y) const {
    switch (kind) {
    case Solid:
        return from;
    case Linear: {
        float dx = p1.x - p0.x, dy = p1.y - p0.y;
        float len2 = dx * dx + dy * dy;
        float t = len2 > 0 ? ((x - p0.x) * dx + (y - p0.y) * dy) / len2 : 0;
        return Mix(from, to, Clamp01(t));
    }
    case Radial: {
        float d = std::sqrt((x - p0.x) * (x - p0.x) + (y - p0.y) * (y - p0.y));
        return Mix(from, to, Clamp01(radius > 0 ? d / radius : 1));
    }
    default:
        return Rgba();
    }
}

Canvas::Canvas(int width, int height)
    : width_(width), height_(height),
      pixels_(static_cast<size_t>(width) * height),
      mask_(static_cast<size_t>(width) * kSub * height * kSub, 0) {}

void Canvas::Clear(const Rgba& colour) { std::fill(pixels_.begin(), pixels_.end(), colour); }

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

void Canvas::ClearMask(int x0, int y0, int x1, int y1) {
    int sw = width_ * kSub;
    for (int sy = y0 * kSub; sy < y1 * kSub; ++sy)
        std::fill(mask_.begin() + static_cast<size_t>(sy) * sw + x0 * kSub,
                  mask_.begin() + static_cast<size_t>(sy) * sw + x1 * kSub, 0);
}

void Canvas::Composite(int x0, int y0, int x1, int y1, const Paint& paint) {
    int sw = width_ * kSub;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            int count = 0;
            for (int j = 0; j < kSub; ++j) {
                const unsigned char* row = &mask_[static_cast<size_t>(y * kSub + j) * sw + x * kSub];
                for (int i = 0; i < kSub; ++i) count += row[i];
            }
            if (count) BlendPixel(x, y, paint.At(x + 0.5f, y + 0.5f), count / float(kSub * kSub));
        }
}

void Canvas::Fill(const std::vector<Contour>& contours, const Paint& paint) {
    if (paint.kind == Paint::None || contours.empty()) return;
    int x0, y0, x1, y1;
    Bounds(contours, 1, x0, y0, x1, y1);
    if (x0 >= x1 || y0 >= y1) return;
    ClearMask(x0, y0, x1, y1);
    int sw = width_ * kSub;
    std::vector<float> crossings;
    for (int sy = y0 * kSub; sy < y1 * kSub; ++sy) {
        float y = (sy + 0.5f) / kSub;
        crossings.clear();
        for (const Contour& c : contours)
            for (size_t k = 0; k < c.size(); ++k) {
                const Pt& a = c[k];
                const Pt& b = c[(k + 1) % c.size()];
                if ((a.y <= y && y < b.y) || (b.y <= y && y < a.y))
                    crossings.push_back(a.x + (y - a.y) * (b.x - a.x) / (b.y - a.y));
            }
        std::sort(crossings.begin(), crossings.end());
        for (size_t k = 0; k + 1 < crossings.size(); k += 2) {
            // sub-sample column centres inside [left, right)
            int sxa = std::max(x0 * kSub, static_cast<int>(std::ceil(crossings[k] * kSub - 0.5f)));
            int sxb = std::min(x1 * kSub, static_cast<int>(std::ceil(crossings[k + 1] * kSub - 0.5f)));
            for (int sx = sxa; sx < sxb; ++sx) mask_[static_cast<size_t>(sy) * sw + sx] = 1;
        }
    }
    Composite(x0, y0, x1, y1, paint);
}

void Canvas::Stroke(const std::vector<Contour>& contours, float width, const Rgba& colour, bool closed) {
    if (width <= 0 || colour.a <= 0 || contours.empty()) return;
    float half = width / 2;
    int x0, y0, x1, y1;
    Bounds(contours, half + 1, x0, y0, x1, y1);
    if (x0 >= x1 || y0 >= y1) return;
    ClearMask(x0, y0, x1, y1);
    int sw = width_ * kSub;
    for (const Contour& c : contours) {
        size_t edges = closed ? c.size() : (c.empty() ? 0 : c.size() - 1);
        for (size_t k = 0; k < edges; ++k) {
            Pt a = c[k], b = c[(k + 1) % c.size()];
            int sx0 = std::max(x0 * kSub, static_cast<int>(std::floor((std::min(a.x, b.x) - half) * kSub)));
            int sx1 = std::min(x1 * kSub, static_cast<int>(std::ceil((std::max(a.x, b.x) + half) * kSub)) + 1);
            int sy0 = std::max(y0 * kSub, static_cast<int>(std::floor((std::min(a.y, b.y) - half) * kSub)));
            int sy1 = std::min(y1 * kSub, static_cast<int>(std::ceil((std::max(a.y, b.y) + half) * kSub)) + 1);
            float dx = b.x - a.x, dy = b.y - a.y, len2 = dx * dx + dy * dy;
            for (int sy = sy0; sy < sy1; ++sy)
                for (int sx = sx0; sx < sx1; ++sx) {
                    float px = (sx + 0.5f) / kSub, py = (sy + 0.5f) / kSub;
                    float t = len2 > 0 ? Clamp01(((px - a.x) * dx + (py - a.y) * dy) / len2) : 0;
                    float ex = a.x + t * dx - px, ey = a.y + t * dy - py;
                    if (ex * ex + ey * ey <= half * half) mask_[static_cast<size_t>(sy) * sw + sx] = 1;
                }
        }
    }
    Paint paint;
    paint.kind = Paint::Solid;
    paint.from = colour;
    Composite(x0, y0, x1, y1, paint);
}

void Canvas::Outline(float width, const Rgba& colour, int x0, int y0, int x1, int y1) {
    x0 = std::max(0, x0);
    y0 = std::max(0, y0);
    x1 = std::min(width_, x1);
    y1 = std::min(height_, y1);
    int r = std::max(1, static_cast<int>(std::ceil(width)));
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
                    float reach = Clamp01(width + 0.5f - d);
                    best = std::max(best, alpha[static_cast<size_t>(ny) * width_ + nx] * reach);
                }
            if (best <= 0) continue;
            // The border goes behind what is there.
            Rgba& d = out[static_cast<size_t>(y) * width_ + x];
            Rgba back = colour;
            back.a *= best;
            float outA = d.a + back.a * (1 - d.a);
            if (outA <= 0) continue;
            d.r = (d.r * d.a + back.r * back.a * (1 - d.a)) / outA;
            d.g = (d.g * d.a + back.g * back.a * (1 - d.a)) / outA;
            d.b = (d.b * d.a + back.b * back.a * (1 - d.a)) / outA;
            d.a = outA;
        }
    pixels_ = out;
}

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

bool Canvas::SavePng(const std::string& path, std::string& error) const {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        error = SDL_GetError();
        return false;
    }
    for (int y = 0; y < height_; ++y) {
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

Contour RectContour(float x, float y, float w, float h, float radius) {
    Contour c;
    radius = std::max(0.0f, std::min(radius, std::min(w, h) / 2));
    if (radius <= 0) {
        c = {{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}};
        return c;
    }
    int steps = std::max(4, static_cast<int>(radius));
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
    int steps = std::min(360, std::max(24, static_cast<int>(2 * kPi * std::max(rx, ry) / 2)));
    Contour c;
    for (int s = 0; s < steps; ++s) {
        float a = 2 * kPi * s / steps;
        c.push_back({cx + rx * std::cos(a), cy + ry * std::sin(a)});
    }
    return c;
}
