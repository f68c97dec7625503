// The 2D renderer: passes, plain fills and textured vertex lists, drawn into the
// display's 800 x 600 game picture with straight-alpha "source over" blending.
#pragma once

#include <boost/shared_ptr.hpp>

#include "bwlib/geom.h"
#include "bwlib/str.h"

class TTexture;

// One vertex of a textured polygon: screen position, colour (multiplies the
// texture, alpha included) and texture coordinates (0..1 span the picture once).
struct TVertex {
    TVec3 position;
    TColor color;
    TVec2 uv;
    TVertex() {}
    TVertex(const TVec3& p, const TColor& c, const TVec2& t) : position(p), color(c), uv(t) {}
};

class TRenderer {
public:
    enum DrawType { kTriangleList = 4, kTriangleFan = 6 };
    enum MapMode { kClamp = 0, kWrap = 1 };
    enum BlendMode { kBlendNormal = 0, kBlendAdditive = 1 };

    // Opens a 2D pass; false when one is already open (the caller must then not
    // end it). End2d closes the open pass.
    static bool Begin2d();
    static void End2d();
    static bool InPass();

    // Fills a rectangle with a colour (a texture, when given, is stretched over it
    // and tinted by the colour; an empty texture - a missing picture - draws nothing).
    static void FillRect(const TRect& rect, const TColor& color,
                         const boost::shared_ptr<TTexture>& texture = boost::shared_ptr<TTexture>());

    // State for DrawVertices: the texture (null for plain colour; an empty one
    // draws nothing), the addressing
    // on each axis (kClamp or kWrap) and the blend mode (0 = normal alpha).
    static void SetTexture(const boost::shared_ptr<TTexture>& texture);
    static void SetTextureMapMode(int modeU, int modeV);
    static void SetBlendMode(int mode);
    static int GetBlendMode();

    // Draws a vertex list: kTriangleFan (type 6) or kTriangleList (type 4).
    static void DrawVertices(int type, const TVertex* vertices, int count);

    // Four vertices of a fan over a screen rectangle, top-left first, clockwise on
    // screen, with the given texture coordinates, colour and matrix applied to the
    // positions.
    static void CreateVertsFromRect(const TRectf& screen, const TRectf& uv, const TColor& color,
                                    const TMat3& matrix, TVertex out[4]);

    // Renderer options are accepted and kept; none changes the picture.
    static void SetOption(const str& name, const str& value);
    static str GetOption(const str& name);
    // There is no debug overlay: reports success and does nothing.
    static bool ToggleHUD();
};
