// The pyramid puzzle's level file as a record: the first grid, its spacing and
// pictures, and per level the pyramid count N, the level time and the tile
// picture. Load checks the data: the grid is square, N lies between 2 and the
// grid's width, every level has its picture; what it had to repair is listed
// in problems.
//
// MakeLayout deals one level: the row targets, a solution pattern and the
// column targets read off it, so the numbers shown always have a solution.
#pragma once

#include <functional>
#include <vector>

#include "bwlib/str.h"

class TXmlNode;

struct PyramidLayout {
    std::vector<int> rowTargets;
    std::vector<int> colTargets;
    std::vector<bool> pattern;  // row by row: a pyramid of the solution
    int pyramidCount = 0;
};

struct PyramidPuzzleData {
    int numRows = 3;
    int numCols = 3;
    float initGridPosX = 0;
    float initGridPosY = 0;
    int spacingBetweenHorzGrids = 60;
    int spacingBetweenVertGrids = 60;
    str baseImagePath;
    str palmTreeImagePath;
    str invHolderImagePath;
    str spare;
    str levelEndPfx;
    std::vector<int> numOfPyramids;
    std::vector<float> levelTime;
    std::vector<str> invImgPath;

    std::vector<str> problems;

    void Load(TXmlNode* level);
    int NumLevels() const { return static_cast<int>(numOfPyramids.size()); }

    // roll() gives the random numbers (rand() in the game). Rows roll
    // roll() mod n; once all but one row rolled 0, every further row gets 1.
    // The pattern fills columns from the left, each column taking at most
    // n - 1 pyramids; a row whose roll did not fit keeps what fits, so the
    // targets are always those of the pattern.
    static PyramidLayout MakeLayout(int rows, int cols, int n, const std::function<int()>& roll);

    // True when the placed pyramids (row by row) give every row and column its
    // target, in whatever arrangement.
    static bool CountsMet(const std::vector<bool>& placed, int rows, int cols, const std::vector<int>& rowTargets,
                          const std::vector<int>& colTargets);
};
