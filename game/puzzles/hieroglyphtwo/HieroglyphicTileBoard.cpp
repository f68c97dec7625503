/*
 * Moves tiles from the incoming list to the row list as their slides end, and looks up matches for
 * a clicked picture in both. AddTile aims a new tile behind the last one in the row, and Update
 * hands it over on arrival. Removing or clearing row tiles changes where the row ends, so the
 * tiles still sliding are then given new targets. Ownership moves with the list entry, and erasing
 * an entry destroys the tile.
 */
#include "puzzles/hieroglyphtwo/HieroglyphicTileBoard.h"

namespace {
const TVec2 kRowStart(123, 56);  // where the arrival rule puts the first tile
const float kSlideSpeed = 0.8f;  // 1250 ms from the right edge
}

HieroglyphicTileBoard::HieroglyphicTileBoard(const str& backgroundPath)
    : background(backgroundPath, 100, 30, "topArea", 1.0f, false, 0)
{
    for (int i = 0; i < kSlots; ++i)
        slots.emplace_back("Modules/Chapter1/HieroglyphicTwoPuzzle/Image/Base2", 100.0f + 45.0f * i, 32.0f, "slot", 1.0f,
                           false, 0);
}

void HieroglyphicTileBoard::AddTile(const HieroglyphicTile& gridTile, bool locked, bool bonus)
{
    const float y = background.GetPosition().y + background.GetScaledHeight() * 0.5f - 1.8f;
    std::unique_ptr<HieroglyphicTile> tile(new HieroglyphicTile(gridTile.cellIndex, gridTile.picture,
                                                                gridTile.imagePath, gridTile.lockImagePath, locked,
                                                                bonus, TVec2(700, y)));
    // Tile positions are centres here: the first tile sits half a width in from the background's
    // left edge, later ones a full width past the last arrived tile.
    const float x = rowTiles.empty() ? background.GetPosition().x + tile->Width() * 0.5f
                                     : rowTiles.back()->GetPosition().x + rowTiles.back()->Width();
    tile->MoveTo(TVec2(x, y), kSlideSpeed);
    tile->expiryArmed = true;
    incomingTiles.push_back(std::move(tile));
}

bool HieroglyphicTileBoard::Update(unsigned dt)
{
    // Tiles at rest still need updates for their expiry clock, grey fade and unlock effect.
    for (std::unique_ptr<HieroglyphicTile>& tile : rowTiles) tile->Update(dt);
    if (breakEffect) breakEffect->Update(static_cast<int>(dt));
    for (size_t k = 0; k < incomingTiles.size(); ++k)
        if (incomingTiles[k]->Update(dt)) {
            // The moved-from entry is null and must be erased before the next pass. Returning at
            // once also keeps the loop from going on with shifted indexes.
            rowTiles.push_back(std::move(incomingTiles[k]));
            incomingTiles.erase(incomingTiles.begin() + static_cast<long>(k));
            return true;
        }
    return false;
}

bool HieroglyphicTileBoard::OnTileClicked(int picture, bool& removed, bool& removedBonus)
{
    removed = removedBonus = false;
    for (std::vector<std::unique_ptr<HieroglyphicTile>>* list : {&incomingTiles, &rowTiles})
        for (size_t k = 0; k < list->size(); ++k) {
            HieroglyphicTile& tile = *(*list)[k];
            // Skipping grey tiles lets a later, still usable tile of the same picture be found.
            if (tile.expired || tile.picture != picture) continue;
            // A locked tile takes two clicks: the first returns true with removed still false, the
            // second breaks it.
            if (tile.locked) {
                tile.Unlock();
                return true;
            }
            if (tile.bonus) ++bonusCount;
            // The position and the bonus flag are read before the erase below, which destroys the
            // tile.
            breakPoint = tile.GetPosition();
            breakEffect.reset(new TLuaParticleSystem());
            breakEffect->Init("TLuaParticleEffects/BrickBreak.lua");
            breakEffect->DoLuaString("gActive = true;");
            removed = true;
            removedBonus = tile.bonus;
            list->erase(list->begin() + static_cast<long>(k));  // deleted, incoming or not
            if (list == &rowTiles) LayOut();
            return true;
        }
    return false;
}

void HieroglyphicTileBoard::LayOut()
{
    // Row tiles jump to their places, while incoming ones start a new slide. Widths are cut to
    // whole pixels: a 45.7 wide tile advances the row by 45.
    TVec2 at = kRowStart;
    for (std::unique_ptr<HieroglyphicTile>& tile : rowTiles) {
        tile->SetPosition(at);
        at.x += static_cast<float>(static_cast<int>(tile->Width()));
    }
    for (std::unique_ptr<HieroglyphicTile>& tile : incomingTiles) {
        tile->MoveTo(at, kSlideSpeed);
        at.x += static_cast<float>(static_cast<int>(tile->Width()));
    }
}

void HieroglyphicTileBoard::ClearRow()
{
    rowTiles.clear();
    // The bonus count goes back to zero here but not in DeleteRowTiles, so bonus progress carries
    // over from level to level.
    for (std::unique_ptr<HieroglyphicTile>& tile : incomingTiles) tile->MoveTo(kRowStart, kSlideSpeed);
    bonusCount = 0;
}

void HieroglyphicTileBoard::DeleteRowTiles()
{
    rowTiles.clear();
    // With the row empty, this only gives the incoming tiles new targets.
    LayOut();
}

void HieroglyphicTileBoard::Draw()
{
    background.Draw();
    for (VeImage& slot : slots) slot.Draw();
    for (std::unique_ptr<HieroglyphicTile>& tile : rowTiles) tile->Draw();
    if (breakEffect) breakEffect->Draw(TVec3(breakPoint.x, breakPoint.y, 0));
    for (std::unique_ptr<HieroglyphicTile>& tile : incomingTiles) tile->Draw();
}
