// The wall-lamp puzzle's level file as a record: the torch grid, its sounds
// and four animations, the start lists, and the scroll it gives. Load checks
// the data: a grid of at least one torch, every start-list index inside it,
// at least one non-empty start list; what it refused is listed in problems.
#pragma once

#include <vector>

#include "bwlib/str.h"

class TXmlNode;

struct WallLampAnimEntry {
    str animPath;
    float offsetX = 0;
    float offsetY = 0;
};

// The lamp grid both lamp puzzles read from "Grids" alike: its pictures,
// size and place, the two sounds and the four animations. Read is false (a
// grid of no lamps) for a grid that is missing, empty or too large.
struct LampGrid {
    str lampHolderImgPath;
    str collisionBoxImgPath;
    int numRows = 0;
    int numCols = 0;
    float initGridPosX = 0;
    float initGridPosY = 0;
    int spacingBetweenHorzGrids = 0;
    int spacingBetweenVertGrids = 0;
    str litSoundPath;
    str extinguishSoundPath;
    WallLampAnimEntry animLit, animFire, animReflection, animExtinguish;

    bool Read(TXmlNode* grids);
    int NumLamps() const { return numRows * numCols; }
};

struct WallLampData : LampGrid {
    std::vector<std::vector<int>> startLists;
    str scrollImagePath, scrollName, scrollText, scrollInInventoryImgPath, targetReachedNavModuleName;

    std::vector<str> problems;

    void Load(TXmlNode* level);
};
