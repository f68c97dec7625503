// One sand cell of the pyramid grid: two copies of the cell picture and what
// stands on it (a pyramid tile the player set, or a palm that never moves).
// The cell owns its occupant.
#pragma once

#include "bwlib/geom.h"
#include "toolkit/VeImage.h"

class PyramidGridCell : public VeImage {
public:
    PyramidGridCell(const str& imagePath, int index, float x, float y);
    ~PyramidGridCell() override;
    PyramidGridCell(const PyramidGridCell&) = delete;
    PyramidGridCell& operator=(const PyramidGridCell&) = delete;

    void PlaceOccupant(VeImage* image, bool fixed);
    // A movable occupant, still recorded here; null for a palm or an empty cell.
    VeImage* TakeOccupant();
    void ClearOccupant();
    void MarkOccupied() { occupied = true; }
    bool HitTest(const TPoint& point) const { return VeImage::HitTest(point.x, point.y, 150); }
    void Draw() override;

    int GetIndex() const { return index; }
    VeImage* GetOccupant() const { return occupant; }
    bool IsOccupied() const { return occupied; }
    bool IsFixed() const { return fixed; }
    bool hasPyramid = false;

private:
    VeImage second;
    int index;
    VeImage* occupant = nullptr;
    bool occupied = false;
    bool fixed = false;
};
