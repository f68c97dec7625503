/*
 * Holds what stands on one grid cell and hands it over in two steps: TakeOccupant, then
 * ClearOccupant.
 */
#include "puzzles/pyramid/PyramidGridCell.h"

PyramidGridCell::PyramidGridCell(const str& imagePath, int index_, float x, float y) : index(index_)
{
    InitFromPath(imagePath, x, y, "", 1.0f, true, 0);
    second.InitFromPath(imagePath, x, y, "", 1.0f, true, 0);
}

PyramidGridCell::~PyramidGridCell()
{
    delete occupant;
}

void PyramidGridCell::PlaceOccupant(VeImage* image, bool fixed_)
{
    // A filled cell ignores the new image, which stays with the caller.
    if (occupant) return;
    occupant = image;
    const TVec2 at = GetPosition();
    occupant->SetPosition(at.x, at.y);
    occupied = true;
    fixed = fixed_;
}

VeImage* PyramidGridCell::TakeOccupant()
{
    if (fixed || !occupant) return nullptr;
    // The pointer stays, so the caller must follow with ClearOccupant or undo this with
    // MarkOccupied.
    occupied = false;
    return occupant;
}

void PyramidGridCell::ClearOccupant()
{
    occupant = nullptr;
    occupied = false;
}

void PyramidGridCell::Draw()
{
    VeImage::Draw();
    second.Draw();
    if (occupant) occupant->Draw();
}
