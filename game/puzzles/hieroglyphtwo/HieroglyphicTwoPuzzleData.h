// The tile wall's level file as a record: the Data element (grid place, size,
// steps and pictures) and one level per child of Levels. Load checks what the
// puzzle relies on; a file that breaks a rule leaves the record not valid (the
// puzzle then stays inert) and says why in problems.
#pragma once

#include <vector>

#include "bwlib/str.h"

class TXmlNode;

struct HieroglyphicTwoLevel {
    int numLockedTiles = 0;   // twin pairs in the grid, locked tiles sent
    int numTotalTiles = 0;    // matches that win the level
    int numBonusScarabs = 0;  // bonus tiles sent
};

struct HieroglyphicTwoPuzzleData {
    float initialPosX = 0, initialPosY = 0;
    int noOfRows = 0, noOfCols = 0, noOfCards = 0;
    int spaceBetweenVertTiles = 0, spaceBetweenHorzTiles = 0;
    str tilesFolder, lockingImagePath, topAreaBgImagePath;
    std::vector<HieroglyphicTwoLevel> levels;

    bool valid = false;
    std::vector<str> problems;

    void Load(TXmlNode* level);
    int CellCount() const { return noOfRows * noOfCols; }
};
