// A picture being drawn: RGBA in floats, shapes filled and stroked with
// 3 x 3 supersampling, everything outside the shapes transparent.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "Desc.h"
#include "Noise.h"

struct Pt {
    float x = 0, y = 0;
};
using Contour = std::vector<Pt>;

Rgba MixColour(const Rgba& a, const Rgba& b, float t);
// The colour made lighter (factor > 1) or darker (< 1), alpha kept.
Rgba ScaleColour(const Rgba& c, float factor);

// What fills a shape: one colour or a gradient, with the grain of a material
// and light falling across it.
struct Paint {
    enum Kind { None, Solid, Linear, Radial } kind = None;
    Rgba from, to;
    std::vector<std::pair<float, Rgba>> stops;  // when set, replaces from/to (positions 0..1, sorted)
    Pt p0, p1;        // linear: from p0 to p1; radial: centre p0
    float radius = 1;  // radial
    Texture texture;
    // Light across the shape: the side at lightFrom is brightened by shade,
    // the side at lightTo darkened by it.
    float shade = 0;
    Pt lightFrom, lightTo;
    Rgba At(float x, float y) const;
};

// What happens around a filled shape.
struct Effects {
    float blur = 0;             // soft edges, pixels
    Rgba shadow;                // a blurred copy put behind, offset
    float shadowDx = 4, shadowDy = 6, shadowBlur = 6;
    Rgba highlight;             // a light rim inside the edge that faces the light
    float highlightWidth = 3;
    float lightAngle = 225;     // degrees the light comes from (0 = right, 90 = below)
};

class Canvas {
public:
    Canvas(int width, int height);

    int Width() const { return width_; }
    int Height() const { return height_; }

    void Clear(const Rgba& colour);
    // Even-odd fill of closed contours.
    void Fill(const std::vector<Contour>& contours, const Paint& paint, const Effects& effects = Effects());
    // Lines of the given width along the contours (closed: last point joins the first).
    void Stroke(const std::vector<Contour>& contours, float width, const Rgba& colour, bool closed);
    // A border of the given width around everything opaque drawn so far inside
    // the region [x0, x1) x [y0, y1), put behind it.
    void Outline(float width, const Rgba& colour, int x0, int y0, int x1, int y1);
    // A soft halo of that radius around everything opaque in the region, put behind it.
    void Glow(float radius, const Rgba& colour, int x0, int y0, int x1, int y1);
    // Straight RGBA8 pixels (alpha not premultiplied) drawn over the picture, tinted by colour.
    void Blit(int x, int y, int w, int h, const unsigned char* rgba, int pitch, const Rgba& tint);
    // RGBA8 pixels of srcW x srcH scaled (averaged) into the box x, y, w, h.
    void BlitScaled(int x, int y, int w, int h, const unsigned char* rgba, int srcW, int srcH, int pitch);
    // This canvas replaced by the part of src whose top left is (x, y).
    void CopyFrom(const Canvas& src, int x, int y);
    // This canvas replaced by the whole of src scaled to this size, each pixel
    // the average of the part of src it covers (an icon's smaller sizes).
    void ScaleFrom(const Canvas& src);
    // Another canvas drawn over this one with its top left at (x, y).
    void Paste(const Canvas& src, int x, int y);
    // Another canvas of the same size drawn over this one, its colours pulled
    // towards haze by haze's alpha (distance).
    void Over(const Canvas& layer, const Rgba& haze);

    // Writes a PNG; false with a message on failure.
    bool SavePng(const std::string& path, std::string& error) const;

    Rgba Pixel(int x, int y) const { return pixels_[static_cast<size_t>(y) * width_ + x]; }

private:
    // Coverage 0..1 per pixel over a box of the picture.
    struct Coverage {
        int x0 = 0, y0 = 0, w = 0, h = 0;
        std::vector<float> v;
        float At(int x, int y) const {
            x -= x0, y -= y0;
            return x < 0 || y < 0 || x >= w || y >= h ? 0.0f : v[static_cast<size_t>(y) * w + x];
        }
    };
    void BlendPixel(int x, int y, const Rgba& src, float coverage);
    void ClearMask(int x0, int y0, int x1, int y1);
    Coverage MaskCoverage(int x0, int y0, int x1, int y1) const;
    void Composite(const Coverage& cov, const Paint& paint, int dx = 0, int dy = 0);
    void Bounds(const std::vector<Contour>& contours, float grow, int& x0, int& y0, int& x1, int& y1) const;
    static void Blur(Coverage& cov, float radius);

    static const int kSub = 3;
    int width_, height_;
    std::vector<Rgba> pixels_;
    std::vector<unsigned char> mask_;  // (width * kSub) x (height * kSub)
};

// Shapes as contours.
Contour RectContour(float x, float y, float w, float h, float radius);
Contour EllipseContour(float cx, float cy, float rx, float ry);
// A closed (or open) curve through the points, rounded (Catmull-Rom).
Contour SmoothContour(const Contour& points, bool closed, int steps = 6);
