// The phrase puzzle's level file as a record: the Grids element and, one per
// child of it, the time of each phrase. Load checks what the puzzle relies on;
// a file that breaks a rule leaves the record not valid (the puzzle then stays
// inert) and says why in problems.
#pragma once

#include <vector>

#include "bwlib/str.h"

class TXmlNode;

struct HieroglyphicsOnePuzzleData {
    std::vector<float> time;  // ms per phrase
    int numRows = 0;
    int numCols = 0;
    float initGridPosX = 0;
    float initGridPosY = 0;
    int spacingBetweenHorzGrids = 0;
    int spacingBetweenVertGrids = 0;
    int numOfObjsInPhrase = 0;
    int numOfPhrases = 0;
    int totalNumberOfImages = 0;
    str baseImagePath;

    bool valid = false;
    std::vector<str> problems;

    void Load(TXmlNode* level);
    // 0 for sides outside 1..12 (their product could pass the int range).
    int CellCount() const
    {
        return numRows >= 1 && numCols >= 1 && numRows <= 12 && numCols <= 12 ? numRows * numCols : 0;
    }
};
