// A rectangle filled with a texture that scrolls endlessly in one direction:
// 0 and 1 horizontally (opposite ways), 2 and 3 vertically.
#pragma once

#include <boost/shared_ptr.hpp>

#include "bwlib/geom.h"
#include "bwlib/str.h"
#include "toolkit/VeDisplayObject.h"

class TTexture;

class VeParalloxScrolling : public VeDisplayObject {
public:
    VeParalloxScrolling(str texturePath, TVec2 position, unsigned width, unsigned height, float speed, int direction);
    ~VeParalloxScrolling() override;

    void Draw() override;
    virtual void Update(unsigned dt);

    float GetOffsetU() const { return offsetU; }
    float GetOffsetV() const { return offsetV; }
    // The texture offset of the quad for the current direction.
    TVec2 GetTextureOffset() const;

private:
    boost::shared_ptr<TTexture> texture;
    TVec2 position;
    unsigned width, height;
    float offsetU = 0, offsetV = 0;
    float speed;
    int direction;
};
