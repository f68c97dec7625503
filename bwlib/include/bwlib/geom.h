// Plain geometry and colour types shared by windows, input and drawing.
#pragma once

#include <cmath>

// Coordinates and sizes that come from data are kept within this many pixels of
// the origin (the game draws 800 x 600), so the sum or product of two of them
// always fits an int.
constexpr int kBwCoordLimit = 1 << 15;
inline int BwClampCoord(int v)
{
    return v < -kBwCoordLimit ? -kBwCoordLimit : (v > kBwCoordLimit ? kBwCoordLimit : v);
}
// The same for a position read as a number: NaN and infinities read as 0.
inline float BwClampCoordf(float v)
{
    const float limit = static_cast<float>(kBwCoordLimit);
    return std::isfinite(v) ? (v < -limit ? -limit : (v > limit ? limit : v)) : 0.0f;
}

struct TPoint {
    int x = 0, y = 0;
    TPoint() {}
    TPoint(int x_, int y_) : x(x_), y(y_) {}
    bool operator==(const TPoint& o) const { return x == o.x && y == o.y; }
    bool operator!=(const TPoint& o) const { return !(*this == o); }
};

struct TVec2 {
    float x = 0, y = 0;
    TVec2() {}
    TVec2(float x_, float y_) : x(x_), y(y_) {}
    TVec2 operator+(const TVec2& o) const { return TVec2(x + o.x, y + o.y); }
    TVec2 operator-(const TVec2& o) const { return TVec2(x - o.x, y - o.y); }
    TVec2 operator*(float k) const { return TVec2(x * k, y * k); }
    bool operator==(const TVec2& o) const { return x == o.x && y == o.y; }
    float Length() const { return std::sqrt(x * x + y * y); }
};

struct TVec3 {
    float x = 0, y = 0, z = 0;
    TVec3() {}
    TVec3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
};

// Left/top inclusive, right/bottom exclusive.
struct TRect {
    int left = 0, top = 0, right = 0, bottom = 0;
    TRect() {}
    TRect(int l, int t, int r, int b) : left(l), top(t), right(r), bottom(b) {}
    int GetWidth() const { return right - left; }
    int GetHeight() const { return bottom - top; }
    bool Contains(const TPoint& p) const { return p.x >= left && p.x < right && p.y >= top && p.y < bottom; }
};

// A rectangle with float edges (texture coordinates, sub-pixel screen quads).
struct TRectf {
    float left = 0, top = 0, right = 0, bottom = 0;
    TRectf() {}
    TRectf(float l, float t, float r, float b) : left(l), top(t), right(r), bottom(b) {}
    float GetWidth() const { return right - left; }
    float GetHeight() const { return bottom - top; }
};

// Colour components are floats 0..1 in the order red, green, blue, alpha.
struct TColor {
    float r = 0, g = 0, b = 0, a = 1;
    TColor() {}
    TColor(float r_, float g_, float b_, float a_) : r(r_), g(g_), b(b_), a(a_) {}
};

// 3x3 matrix for row vectors: p' = p * M, translation in the third row.
struct TMat3 {
    float m[3][3];
    TMat3() { Identity(); }
    void Identity() {
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c) m[r][c] = (r == c) ? 1.0f : 0.0f;
    }
    static TMat3 Translation(float tx, float ty) {
        TMat3 t;
        t.m[2][0] = tx;
        t.m[2][1] = ty;
        return t;
    }
    static TMat3 Scale(float sx, float sy) {
        TMat3 t;
        t.m[0][0] = sx;
        t.m[1][1] = sy;
        return t;
    }
    // Counter-clockwise in maths terms; with y pointing down it turns clockwise on screen.
    static TMat3 Rotation(float radians) {
        TMat3 t;
        float c = std::cos(radians), s = std::sin(radians);
        t.m[0][0] = c;
        t.m[0][1] = s;
        t.m[1][0] = -s;
        t.m[1][1] = c;
        return t;
    }
    TMat3 operator*(const TMat3& o) const {
        TMat3 r;
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j) {
                float v = 0;
                for (int k = 0; k < 3; ++k) v += m[i][k] * o.m[k][j];
                r.m[i][j] = v;
            }
        return r;
    }
    TVec2 Transform(const TVec2& p) const {
        return TVec2(p.x * m[0][0] + p.y * m[1][0] + m[2][0], p.x * m[0][1] + p.y * m[1][1] + m[2][1]);
    }
    TVec2 GetTranslation() const { return TVec2(m[2][0], m[2][1]); }
    void SetTranslation(const TVec2& t) {
        m[2][0] = t.x;
        m[2][1] = t.y;
    }
    // Inverse of an affine matrix; a singular one gives the identity.
    TMat3 Inverse() const {
        float det = m[0][0] * m[1][1] - m[0][1] * m[1][0];
        TMat3 r;
        if (std::fabs(det) < 1e-12f) return r;
        float inv = 1.0f / det;
        r.m[0][0] = m[1][1] * inv;
        r.m[0][1] = -m[0][1] * inv;
        r.m[1][0] = -m[1][0] * inv;
        r.m[1][1] = m[0][0] * inv;
        r.m[2][0] = -(m[2][0] * r.m[0][0] + m[2][1] * r.m[1][0]);
        r.m[2][1] = -(m[2][0] * r.m[0][1] + m[2][1] * r.m[1][1]);
        return r;
    }
};
