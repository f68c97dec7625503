// A lid of the clay pots. A click raises it: it shoots up, then bobs 24 to 28
// px above its rest place with a little animation behind it, until it is put
// back or swapped. Its rest place travels with it during a swap.
#pragma once

#include "bwlib/geom.h"
#include "bwlib/str.h"
#include "toolkit/VeAnim.h"
#include "toolkit/VeImage.h"

class PotTop : public VeImage {
public:
    PotTop(int number, const str& picturePath, float x, float y);

    bool Select(const TPoint& point);
    void Update(unsigned dt);
    void Draw() override;
    void SetBase(float x, float y);
    void SetBase(TVec2 p) { SetBase(p.x, p.y); }
    void Stop();
    void Reset();

    int GetNumber() const { return number; }
    TVec2 GetBase() const { return base; }
    bool IsActive() const { return active; }
    const VeAnim& GetAnim() const { return anim; }

private:
    void PlaceAnim(float x, float y);

    int number;
    bool rising = false;
    bool active = false;
    bool hovering = false;
    TVec2 base;
    float initialY;
    VeAnim anim;
};
