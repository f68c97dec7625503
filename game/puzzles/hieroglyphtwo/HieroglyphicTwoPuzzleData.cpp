/*
 * Reads the wall's layout from the Data element and one record per child of Levels, then checks
 * each level against the size of the wall. Reading finishes before any check, and the checks
 * collect every problem rather than stop at one. Only an empty problem list makes the record
 * valid.
 */
#include "puzzles/hieroglyphtwo/HieroglyphicTwoPuzzleData.h"

#include "bwlib/geom.h"
#include "bwlib/xml.h"

namespace {
const int kMaxSide = 8;  // a larger wall runs off the screen
}

void HieroglyphicTwoPuzzleData::Load(TXmlNode* level)
{
    levels.clear();
    problems.clear();
    valid = false;
    // A null level and a missing Data element end the same way: one problem, no levels, not valid.
    TXmlNode* data = level ? level->GetChild("Data") : nullptr;
    if (!data) {
        problems.push_back("no Data element");
        return;
    }
    initialPosX = BwClampCoordf(data->GetAttribute("initialPosX").to_float());
    initialPosY = BwClampCoordf(data->GetAttribute("initialPosY").to_float());
    noOfRows = data->GetAttribute("noOfRows").to_int();
    noOfCols = data->GetAttribute("noOfCols").to_int();
    noOfCards = data->GetAttribute("noOfCards").to_int();
    spaceBetweenVertTiles = BwClampCoord(data->GetAttribute("spaceBetweenVertTiles").to_int());
    spaceBetweenHorzTiles = BwClampCoord(data->GetAttribute("spaceBetweenHorzTiles").to_int());
    tilesFolder = data->GetAttribute("tilesFolder");
    lockingImagePath = data->GetAttribute("lockingImagePath");
    topAreaBgImagePath = data->GetAttribute("topAreaBgImagePath");
    // level can't be null here, since data was found through it. Without a Levels element the list
    // stays empty, which is reported below.
    if (TXmlNode* list = level->GetChild("Levels")) {
        list->ResetChildren();
        while (TXmlNode* child = list->GetNextChild()) {
            HieroglyphicTwoLevel l;
            l.numLockedTiles = child->GetAttribute("numLockedTiles").to_int();
            l.numTotalTiles = child->GetAttribute("numTotalTiles").to_int();
            l.numBonusScarabs = child->GetAttribute("numBonusScarabs").to_int();
            levels.push_back(l);
        }
    }

    const bool sides = noOfRows >= 1 && noOfCols >= 1 && noOfRows <= kMaxSide && noOfCols <= kMaxSide;
    if (!sides) problems.push_back(str::format("noOfRows and noOfCols must lie in 1..%d", kMaxSide));
    if (tilesFolder.empty()) problems.push_back("no tilesFolder");
    if (levels.empty()) problems.push_back("no levels");
    // Sides outside the range leave no grid (their product could pass the int range).
    const int n = sides ? CellCount() : 0;
    // With n at 0 no numTotalTiles can pass, so bad sides also bring a message for each level.
    for (size_t k = 0; k < levels.size(); ++k) {
        const HieroglyphicTwoLevel& l = levels[k];
        const str which = str::format("level %d: ", static_cast<int>(k) + 1);
        // Each locked tile counts for two cells: a 5 by 5 wall has 25, so at most 12 may be
        // locked.
        if (l.numLockedTiles < 0 || l.numLockedTiles > n / 2) problems.push_back(which + "more locked twins than the grid holds");
        if (l.numBonusScarabs < 0 || l.numBonusScarabs > n) problems.push_back(which + "more bonus tiles than the grid holds");
        // On that wall the total may run from 1 to 24. A single-cell wall leaves no total that
        // passes, so a valid wall has at least two cells.
        if (l.numTotalTiles < 1 || l.numTotalTiles > n - 1)
            problems.push_back(which + "numTotalTiles must lie between 1 and the grid's cells - 1");
    }
    valid = problems.empty();
}
