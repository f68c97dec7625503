// A picture being drawn: RGBA in floats, shapes filled and stroked with
// 3 x 3 supersampling, everything outside the shapes transparent.
#pragma once

#include <string>
#include <vector>

#include "Desc.h"

struct Pt {
    float x = 0, y = 0;
};
using Contour = std::vector<Pt>;

// What fills a shape: one colour, or a gradient between two colours.
struct Paint {
    enum Kind { None, Solid, Linear, Radial } kind = None;
    Rgba from, to;
    Pt p0, p1;        // linear: from p0 to p1; radial: centre p0
    float radius = 1;  // radial
    Rgba At(float x, float y) const;
};

class Canvas {
public:
    Canvas(int width, int height);

    int Width() const { return width_; }
    int Height() const { return height_; }

    void Clear(const Rgba& colour);
    // Even-odd fill of closed contours.
    void Fill(const std::vector<Contour>& contours, const Paint& paint);
    // Lines of the given width along the contours (closed: last point joins the first).
    void Stroke(const std::vector<Contour>& contours, float width, const Rgba& colour, bool closed);
    // A border of the given width around everything opaque drawn so far inside
    // the region [x0, x1) x [y0, y1), put behind it.
    void Outline(float width, const Rgba& colour, int x0, int y0, int x1, int y1);
    // Straight RGBA8 pixels (alpha not premultiplied) drawn over the picture, tinted by colour.
    void Blit(int x, int y, int w, int h, const unsigned char* rgba, int pitch, const Rgba& tint);

    // Writes a PNG; false with a message on failure.
    bool SavePng(const std::string& path, std::string& error) const;

    Rgba Pixel(int x, int y) const { return pixels_[static_cast<size_t>(y) * width_ + x]; }

private:
    void BlendPixel(int x, int y, const Rgba& src, float coverage);
    void ClearMask(int x0, int y0, int x1, int y1);
    void Composite(int x0, int y0, int x1, int y1, const Paint& paint);
    void Bounds(const std::vector<Contour>& contours, float grow, int& x0, int& y0, int& x1, int& y1) const;

    static const int kSub = 3;
    int width_, height_;
    std::vector<Rgba> pixels_;
    std::vector<unsigned char> mask_;  // (width * kSub) x (height * kSub)
};

// Shapes as contours.
Contour RectContour(float x, float y, float w, float h, float radius);
Contour EllipseContour(float cx, float cy, float rx, float ry);
