/*
 * Turns the pyramid level file into a checked record, deals a level from it and judges the
 * player's board. Load's limits on grid size and N are what MakeLayout depends on to deal a level
 * with at least one pyramid. MakeLayout's targets go back to CountsMet together with the placed
 * tiles, both indexed row by row.
 */
#include "puzzles/pyramid/PyramidPuzzleData.h"

#include <algorithm>
#include <cmath>

#include "bwlib/geom.h"
#include "bwlib/xml.h"

namespace {
// A grid bigger than this runs past the screen in the later levels.
const int kMaxGrid = 8;
}

// Clears the level lists first, so a second Load replaces the levels instead of adding to them. A
// missing Grids element leaves the grid fields as they are, and they are still checked.
void PyramidPuzzleData::Load(TXmlNode* level)
{
    problems.clear();
    numOfPyramids.clear();
    levelTime.clear();
    invImgPath.clear();
    if (!level) {
        problems.push_back("no Level element: no levels");
        return;
    }
    if (TXmlNode* grids = level->GetChild("Grids")) {
        numRows = grids->GetAttribute("numRows").to_int();
        numCols = grids->GetAttribute("numCols").to_int();
        initGridPosX = std::trunc(BwClampCoordf(grids->GetAttribute("initGridPosX").to_float()));
        initGridPosY = std::trunc(BwClampCoordf(grids->GetAttribute("initGridPosY").to_float()));
        spacingBetweenHorzGrids = BwClampCoord(grids->GetAttribute("spacingBetweenHorzGrids").to_int());
        spacingBetweenVertGrids = BwClampCoord(grids->GetAttribute("spacingBetweenVertGrids").to_int());
        baseImagePath = grids->GetAttribute("baseImagePath");
        palmTreeImagePath = grids->GetAttribute("palmTreeImagePath");
        invHolderImagePath = grids->GetAttribute("invHolderImagePath");
        levelEndPfx = grids->GetAttribute("levelEndPfx");
    } else {
        problems.push_back("no Grids element: a 3 x 3 grid");
    }
    if (numRows < 2 || numRows > kMaxGrid) {
        problems.push_back("numRows is outside 2.." + str::format("%d", kMaxGrid) + ": 3 rows");
        numRows = 3;
    }
    if (numCols != numRows) {
        problems.push_back("the grid is not square: as many columns as rows");
        numCols = numRows;
    }

    TXmlNode* levels = level->GetChild("LevelsData");
    if (!levels) {
        problems.push_back("no LevelsData: no levels");
        return;
    }
    levels->ResetChildren();
    while (TXmlNode* data = levels->GetNextChild("PyramidsData")) {
        // Each level's grid is one row and column wider than the one before.
        const int width = numCols + static_cast<int>(numOfPyramids.size());
        if (width > kMaxGrid) {
            problems.push_back("more levels than fit on the screen: the rest are left out");
            break;
        }
        int n = data->GetAttribute("numOfPyramids").to_int();
        // N below 2 would give columns a limit of zero and a level without pyramids.
        if (n < 2 || n > width) {
            problems.push_back("a level's numOfPyramids is outside 2..its grid width: kept inside");
            n = std::max(2, std::min(n, width));
        }
        float time = data->GetAttribute("levelTime").to_float();
        if (!std::isfinite(time) || time <= 0) time = 120000.0f;
        // The three lists are read with the same level index and must grow together.
        numOfPyramids.push_back(n);
        levelTime.push_back(time);
        invImgPath.push_back(data->GetAttribute("invImgPath"));
    }
    if (numOfPyramids.empty()) problems.push_back("no PyramidsData: no levels");
}

// Example with a 3 x 3 grid, n = 3 and rolls 2, 2, 2: the first two rows fill columns 0 and 1 to
// their limit of 2, so the last row places just one pyramid, in column 2. Row and column targets
// both become 2, 2, 1 and the count is 5.
PyramidLayout PyramidPuzzleData::MakeLayout(int rows, int cols, int n, const std::function<int()>& roll)
{
    PyramidLayout layout;
    if (rows <= 0 || cols <= 0 || n <= 0) return layout;

    // 1. Row targets.
    int zeros = 0;
    for (int r = 0; r < rows; ++r) {
        int v = roll() % n;
        // The remainder of a negative roll is negative: -7 % 3 is -1 and becomes 1.
        if (v < 0) v = -v;
        if (v == 0) ++zeros;
        // Counts rolled zeros, not stored ones, so the board can't end up empty: three rows
        // rolling 0, 0, 0 get the targets 0, 1, 1.
        if (zeros == rows - 1 || zeros == rows) v = 1;
        layout.rowTargets.push_back(v);
    }

    // 2.-3. The pattern, column by column from the left.
    layout.pattern.assign(static_cast<size_t>(rows * cols), false);
    std::vector<int> colFill(static_cast<size_t>(cols), 0);
    for (int r = 0; r < rows; ++r) {
        int placed = 0;
        for (int c = 0; c < cols && placed < layout.rowTargets[r]; ++c) {
            if (colFill[c] >= n - 1) continue;
            ++colFill[c];
            layout.pattern[static_cast<size_t>(r * cols + c)] = true;
            ++placed;
        }
        // What did not fit is not asked for: the target is the row's pattern.
        layout.rowTargets[r] = placed;
        layout.pyramidCount += placed;
    }
    layout.colTargets = colFill;
    return layout;
}

// Lists whose sizes do not fit the grid give false, which also keeps the indexing below in range.
// On a 2 x 2 grid with all targets 1, either diagonal wins.
bool PyramidPuzzleData::CountsMet(const std::vector<bool>& placed, int rows, int cols,
                                  const std::vector<int>& rowTargets, const std::vector<int>& colTargets)
{
    if (static_cast<int>(placed.size()) != rows * cols || static_cast<int>(rowTargets.size()) != rows ||
        static_cast<int>(colTargets.size()) != cols)
        return false;
    std::vector<int> rowCount(static_cast<size_t>(rows), 0), colCount(static_cast<size_t>(cols), 0);
    for (int i = 0; i < rows * cols; ++i)
        if (placed[static_cast<size_t>(i)]) {
            ++rowCount[static_cast<size_t>(i / cols)];
            ++colCount[static_cast<size_t>(i % cols)];
        }
    return rowCount == rowTargets && colCount == colTargets;
}
