/*
 * Reads the Grids element and its children into the record, then tests the numbers against each
 * other. Load first empties the lists and drops valid, copies the attributes, and only then runs
 * the checks, which append to problems instead of stopping at the first. The record is valid
 * exactly when that list ends up empty.
 */
#include "puzzles/hieroglyphone/HieroglyphicsOnePuzzleData.h"

#include <cmath>

#include "bwlib/geom.h"
#include "bwlib/xml.h"

namespace {
// The bar needs three grid pictures besides the phrase's key; a grid wider than
// this runs off the screen.
const int kBarSpares = 3;
// CellCount in the header repeats this 12 as a literal; change both together, or sides between the
// two limits count as 0 cells.
const int kMaxSide = 12;
}  // namespace

void HieroglyphicsOnePuzzleData::Load(TXmlNode* level)
{
    time.clear();
    problems.clear();
    valid = false;
    TXmlNode* grids = level ? level->GetChild("Grids") : nullptr;
    if (!grids) {
        problems.push_back("no Grids element");
        return;
    }
    numRows = grids->GetAttribute("numRows").to_int();
    numCols = grids->GetAttribute("numCols").to_int();
    initGridPosX = BwClampCoordf(grids->GetAttribute("initGridPosX").to_float());
    initGridPosY = BwClampCoordf(grids->GetAttribute("initGridPosY").to_float());
    spacingBetweenHorzGrids = BwClampCoord(grids->GetAttribute("spacingBetweenHorzGrids").to_int());
    spacingBetweenVertGrids = BwClampCoord(grids->GetAttribute("spacingBetweenVertGrids").to_int());
    baseImagePath = grids->GetAttribute("baseImagePath");
    numOfObjsInPhrase = grids->GetAttribute("numOfObjsInPhrase").to_int();
    numOfPhrases = grids->GetAttribute("numOfPhrases").to_int();
    totalNumberOfImages = grids->GetAttribute("totalNumberOfImages").to_int();
    grids->ResetChildren();
    while (TXmlNode* child = grids->GetNextChild()) time.push_back(child->GetAttribute("time").to_float());

    // The side test comes first because CellCount gives 0 for sides out of range, which would
    // otherwise be reported as too few cells as well.
    if (numRows < 1 || numCols < 1 || numRows > kMaxSide || numCols > kMaxSide)
        problems.push_back(str::format("numRows and numCols must lie in 1..%d", kMaxSide));
    else if (CellCount() < 2)
        problems.push_back("the grid needs at least two cells");
    if (totalNumberOfImages < CellCount()) problems.push_back("totalNumberOfImages is smaller than the grid");
    // A phrase takes numOfObjsInPhrase + 1 cells and the bar three more: a 4 by 4 grid has 16
    // cells, so 12 is the highest value that passes.
    if (numOfObjsInPhrase < 1) problems.push_back("numOfObjsInPhrase must be at least 1");
    else if (numOfObjsInPhrase > CellCount() - 1 - kBarSpares)
        problems.push_back("the grid is too small for a phrase of numOfObjsInPhrase + 1 cells and the bar's spares");
    if (numOfPhrases < 1) problems.push_back("numOfPhrases must be at least 1");
    else if (static_cast<int>(time.size()) < numOfPhrases)
        problems.push_back("fewer phrase times than numOfPhrases");
    // Times beyond numOfPhrases are tested too; the break keeps it to one message however many are
    // bad.
    for (float t : time)
        if (!std::isfinite(t) || t <= 0) {
            problems.push_back("a phrase time is not a positive number of ms");
            break;
        }
    if (baseImagePath.empty()) problems.push_back("no baseImagePath");
    valid = problems.empty();
}
