// Surfaces seen in perspective: a tiled quadrilateral (floor, wall, ceiling)
// mapped with a true projective mapping, and a passage built from four of them.
#pragma once

#include "Canvas.h"
#include "Scenery.h"

// The unit square mapped onto a quadrilateral: (0,0) far left, (1,0) far right,
// (1,1) near right, (0,1) near left.
class QuadMap {
public:
    explicit QuadMap(const Pt q[4]);
    Pt At(float u, float v) const;

private:
    float a_, b_, c_, d_, e_, f_, g_, h_;
};

// cols x rows tiles over the quad, with grout between them (gap: fraction of a
// tile), each tile's colour varied by jitter, darkened to farShade at the far edge.
void DrawTiledQuad(Canvas& canvas, const Pt q[4], int cols, int rows, const Rgba& tile, const Rgba& grout, float gap,
                   float jitter, float farShade, Texture::Kind material, const Look& look);

// A corridor from the near frame (x, y, w, h) to the far opening (fx, fy, fw, fh):
// ceiling, floor, walls of stone blocks, and the far end.
struct PassageLook {
    Rgba wall, floor, ceiling, end;
    int courses = 6;     // rows of blocks up a wall
    float farShade = 0.35f;
};
void DrawPassage(Canvas& canvas, float x, float y, float w, float h, float fx, float fy, float fw, float fh,
                 const PassageLook& passage, const Look& look);
