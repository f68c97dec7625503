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

// The lamp puzzles read their animations and sounds from "Grids" alike.
WallLampAnimEntry ReadLampAnim(TXmlNode* grids, const char* name);
str ReadLampSoundPath(TXmlNode* grids, const char* name);

struct WallLampData {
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
    std::vector<std::vector<int>> startLists;
    str scrollImagePath, scrollName, scrollText, scrollInInventoryImgPath, targetReachedNavModuleName;

    std::vector<str> problems;

    void Load(TXmlNode* level);
    int NumLamps() const { return numRows * numCols; }
};
