#include "toolkit/VeParalloxScrolling.h"

#include <cmath>

#include "bwlib/render.h"
#include "bwlib/texture.h"

VeParalloxScrolling::VeParalloxScrolling(str texturePath, TVec2 position_, unsigned width_, unsigned height_,
                                         float speed_, int direction_)
    : texture(TTexture::Get(texturePath, 0)), position(position_), width(width_), height(height_),
      speed(speed_), direction(direction_)
{
}

VeParalloxScrolling::~VeParalloxScrolling() {}

// The offset grows by speed for every whole 10 ms of a step.
void VeParalloxScrolling::Update(unsigned dt)
{
    float step = static_cast<float>(dt / 10) * speed;
    if (direction == 0 || direction == 1)
        offsetU += step;
    else if (direction == 2 || direction == 3)
        offsetV += step;
}

TVec2 VeParalloxScrolling::GetTextureOffset() const
{
    switch (direction) {
    case 0: return TVec2(offsetU, 0);
    case 1: return TVec2(-offsetU, 0);
    case 2: return TVec2(0, -offsetV);
    case 3: return TVec2(0, offsetV);
    default: return TVec2(0, 0);
    }
}

// Takes whole repeats off an offset above 1 in one go, leaving it in (0, 1]:
// one by one, an offset grown huge by a fast scroller never gets there (a large
// float minus 1 is the same float).
static float DropWholeRepeats(float offset)
{
    if (!(offset > 1)) return offset;
    float rest = offset - std::ceil(offset - 1);
    return std::isfinite(rest) ? rest : 0;
}

void VeParalloxScrolling::Draw()
{
    offsetU = DropWholeRepeats(offsetU);
    offsetV = DropWholeRepeats(offsetV);

    TVec2 shift = GetTextureOffset();
    TRectf screen(position.x, position.y, position.x + width, position.y + height);
    TRectf uv(shift.x, shift.y, 1 + shift.x, 1 + shift.y);
    TVertex verts[4];
    TRenderer::CreateVertsFromRect(screen, uv, TColor(1, 1, 1, 1), TMat3(), verts);
    TRenderer::SetTexture(texture);
    TRenderer::SetTextureMapMode(TRenderer::kWrap, TRenderer::kWrap);
    TRenderer::DrawVertices(TRenderer::kTriangleFan, verts, 4);
}
