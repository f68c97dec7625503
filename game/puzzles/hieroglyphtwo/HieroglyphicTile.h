// One tile of the wall puzzle: a grid tile, or a row tile copied from one
// (same picture; two tiles match when their picture numbers are equal). A row
// tile may be locked (a lock over it) or a bonus tile (a glowing rim); after
// 20 s in the row it turns grey and can no longer be matched. Every picture
// of the tile moves with it.
#pragma once

#include <memory>

#include "bwlib/geom.h"
#include "bwlib/particles.h"
#include "bwlib/str.h"
#include "toolkit/VeImage.h"
#include "toolkit/VeTween.h"

class HieroglyphicTile {
public:
    HieroglyphicTile(int cellIndex, int picture, const str& imagePath, const str& lockImagePath, bool locked,
                     bool bonus, TVec2 at);

    int cellIndex;
    int picture;
    str imagePath;
    str lockImagePath;
    std::unique_ptr<VeImage> image;
    bool locked = false;
    bool bonus = false;
    bool moving = false;
    bool expiryArmed = false;
    bool expired = false;

    void SetPosition(TVec2 at);
    TVec2 GetPosition() const { return image ? image->GetPosition() : TVec2(); }
    float Width() const { return image ? image->GetScaledWidth() : 0; }
    float Height() const { return image ? image->GetScaledHeight() : 0; }
    bool Hit(const TPoint& point) const { return image && image->HitTest(point.x, point.y, 150); }

    void MoveTo(TVec2 to, float speed);
    // A tile still moving is put at its target at once.
    void Settle();
    void Unlock();
    void StartBreak();
    // Advances the grey fade, the effects, the expiry and the move; true in
    // the frame the tile arrives.
    bool Update(unsigned dt);
    void Draw();
    void DrawBreak();
    void PlayClick();

private:
    std::unique_ptr<VeImage> lockImage, bonusImage, grayImage;
    VeTween grayTween;
    float moveT = 0, moveSpeed = 1.8f;
    TVec2 moveFrom, moveTo;
    float expiryClock = 0;
    std::unique_ptr<TLuaParticleSystem> brickBreak, gemDust, unlockBreak;
    TVec2 breakPoint, unlockPoint;
};
