/*
 * Keeps the unplaced tiles as a stack of owned images and passes them to and from the cursor. A
 * tile belongs either to the stack or to the cursor, and each move between them hands over the
 * pointer, not a copy. Refill deletes just what is in the stack, so a carried tile has to be taken
 * back first if it is to go too.
 */
#include "puzzles/pyramid/PyramidTileHolder.h"

#include "puzzles/frame/PuzzleWindow.h"
#include "toolkit/VeCursorMgr.h"

namespace {
const float kX = 115, kY = 170;
}

PyramidTileHolder::PyramidTileHolder(const str& imagePath)
{
    InitFromPath(imagePath, kX, kY, "", 1.0f, true, 0);
    placeSound = PuzzleSound("HiddenObject/Audio/Sfx/pyramid_tile_place.ogg");
    clickSound = PuzzleSound("HiddenObject/Audio/Sfx/pyramid_tile_click.ogg");
}

PyramidTileHolder::~PyramidTileHolder()
{
    ClearTiles();
}

void PyramidTileHolder::ClearTiles()
{
    for (VeImage* tile : tiles) delete tile;
    tiles.clear();
}

void PyramidTileHolder::Refill(const str& tilePath, int n)
{
    ClearTiles();
    for (int i = 0; i < n; ++i) tiles.push_back(new VeImage(tilePath, kX, kY, "pyramidTile", 1.0f, true, 0));
}

void PyramidTileHolder::TakeBackCarried()
{
    VeCursorMgr* cursor = VeCursorMgr::GetInstance();
    VeImage* carried = cursor->GetObject();
    if (!carried) return;
    carried->SetPosition(kX, kY);
    tiles.push_back(carried);
    cursor->ClearObject();
}

void PyramidTileHolder::OnMouseDown(const TPoint& point)
{
    VeCursorMgr* cursor = VeCursorMgr::GetInstance();
    // No hit test here: with a tile in hand, a press at any point passed in returns it.
    if (cursor->HasObject()) {
        TakeBackCarried();
        PlayPlaceSound();
        return;
    }
    if (tiles.empty() || !HitTest(point.x, point.y, 0)) return;
    VeImage* top = tiles.back();
    // The tile leaves the list before the cursor gets it; otherwise ClearTiles would delete an
    // image still being carried.
    tiles.pop_back();
    cursor->SetObject(top);
    PlayClickSound();
}

void PyramidTileHolder::Draw()
{
    VeImage::Draw();
    for (VeImage* tile : tiles) tile->Draw();
}

void PyramidTileHolder::PlayPlaceSound()
{
    PlaySound(placeSound);
}

void PyramidTileHolder::PlayClickSound()
{
    PlaySound(clickSound);
}
