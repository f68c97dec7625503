// The tile wall's top row: its background (top-left at (100, 30)), twelve
// slots, the tiles that have arrived (left to right) and those still sliding
// in from the right, and the number of bonus tiles broken since the bug bar
// was last cleared. The board owns its tiles.
#pragma once

#include <memory>
#include <vector>

#include "puzzles/hieroglyphtwo/HieroglyphicTile.h"
#include "toolkit/VeImage.h"

class HieroglyphicTileBoard {
public:
    static const int kSlots = 12;

    explicit HieroglyphicTileBoard(const str& backgroundPath);

    std::vector<std::unique_ptr<HieroglyphicTile>> rowTiles;
    std::vector<std::unique_ptr<HieroglyphicTile>> incomingTiles;
    int bonusCount = 0;

    // A copy of the grid tile slides in from (700, y) behind the last arrived tile.
    void AddTile(const HieroglyphicTile& gridTile, bool locked, bool bonus);
    // True when a tile arrived in this frame (at most one a frame).
    bool Update(unsigned dt);
    // A click on a grid tile of this picture: the first tile of the picture
    // that is not grey, incoming tiles first, is unlocked or, unlocked,
    // removed (removed and removedBonus tell which). False when none matched.
    bool OnTileClicked(int picture, bool& removed, bool& removedBonus);
    // Every row tile goes; incoming tiles head for the row's start.
    void ClearRow();
    // Row tiles go; incoming tiles are laid out again from the row's start.
    void DeleteRowTiles();
    void Draw();

private:
    void LayOut();

    VeImage background;
    std::vector<VeImage> slots;
    std::unique_ptr<TLuaParticleSystem> breakEffect;
    TVec2 breakPoint;
};
