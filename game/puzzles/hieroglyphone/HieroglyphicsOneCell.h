// One picture of the phrase puzzle: a grid cell, or a copy of one in the phrase
// row or the bonus bar (a copy keeps the id of the cell it copies). A marked
// cell wears a pulsing mark picture; a refilled cell falls into place; a
// broken one shows its break effect.
#pragma once

#include <memory>

#include <boost/shared_ptr.hpp>

#include "bwlib/geom.h"
#include "bwlib/particles.h"
#include "bwlib/str.h"
#include "toolkit/VeBlinker.h"
#include "toolkit/VeImage.h"
#include "toolkit/VeTween.h"

class TSound;

class HieroglyphicsOneCell {
public:
    HieroglyphicsOneCell(int id, int picture, const str& imagePath, TVec2 position);
    // A copy of the other cell's picture (its id, number and path) centred at position.
    HieroglyphicsOneCell(const HieroglyphicsOneCell& other, TVec2 position);

    int id;
    int picture;
    str imagePath;
    TVec2 position;
    std::unique_ptr<VeImage> image;  // null while broken
    bool marked = false;
    bool moving = false;

    void Mark();
    void Unmark();
    // Deletes the picture and starts the break effect at the cell's place.
    void Break();
    // The picture from the path falls from one picture height above into place.
    void FallIn(std::unique_ptr<VeImage> newImage, int newPicture, const str& newPath);
    void StartBlink(int blinks) { tileBlinker.Start(blinks); }
    void StartBottomBlink(int blinks) { bottomBlinker.Start(blinks); }

    bool Hit(const TPoint& point) const { return image && image->HitTest(point.x, point.y, 150); }
    float Width() const { return image ? image->GetScaledWidth() : 0; }
    float Height() const { return image ? image->GetScaledHeight() : 0; }

    void Update(unsigned dt);
    void OnGameMessage(const str& message);
    void Draw();
    void DrawBreak();
    void PlayClick(bool fromBar);

private:
    void PlaceImage(TVec2 at);

    std::unique_ptr<VeImage> markImage;
    VeTween fadeIn, fadeOut;
    float moveT = 0;
    TVec2 moveFrom, moveTo;
    std::unique_ptr<TLuaParticleSystem> breakEffect;
    TVec2 breakPoint;
    VeBlinker tileBlinker{"TileBlinker"};
    VeBlinker bottomBlinker{"BottomTileBlinker"};
};
