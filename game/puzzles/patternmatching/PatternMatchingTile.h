// One inlay tile: its picture number (equal numbers match), whether it is
// picked and whether it is found, and one tween that drives its grow, shrink,
// fade-in and fade-out. A picked tile wobbles on its place.
#pragma once

#include "bwlib/geom.h"
#include "toolkit/VeImage.h"
#include "toolkit/VeTween.h"

class PatternMatchingTile : public VeImage {
public:
    void InitCard(const str& picturePath, TVec2 position, int cardId);
    void SetSelected(int value);
    void SetMatched(int value);
    void SetHome(float x, float y);
    bool HitTest(const TPoint& point) const { return VeImage::HitTest(point.x, point.y, 150); }
    void UpdateTile(unsigned dt);

    int GetCardId() const { return cardId; }
    int GetSelected() const { return selected; }
    int GetMatched() const { return matched; }
    TVec2 GetHome() const { return home; }

private:
    int cardId = 0;
    int selected = 2;
    int matched = 2;
    VeTween tween;
    bool wobbleBack = false;
    TVec2 home;
};
