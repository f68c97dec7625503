/*
 * Turns the level's XML into a checked record. Read fills the grid part and Load builds on it,
 * stopping early when the grid is refused, because the start lists are checked against its size.
 * Bad entries are dropped and noted as text in problems, so the caller can report them and carry
 * on with what is left.
 */
#include "puzzles/walllamp/WallLampData.h"

#include "bwlib/geom.h"
#include "bwlib/xml.h"
#include "toolkit/NumericFunctions.h"

namespace {
// A wall larger than this does not fit on the screen.
const int kMaxSide = 12;

}  // namespace

namespace {
// A missing element gives an entry with an empty path and zero offsets, and the grid is still
// accepted.
WallLampAnimEntry ReadLampAnim(TXmlNode* grids, const char* name)
{
    WallLampAnimEntry entry;
    if (TXmlNode* node = grids->GetChild(name)) {
        entry.animPath = node->GetAttribute("animPath");
        entry.offsetX = BwClampCoordf(node->GetAttribute("offsetXWithGrid").to_float());
        entry.offsetY = BwClampCoordf(node->GetAttribute("offsetYWithGrid").to_float());
    }
    return entry;
}

str ReadLampSoundPath(TXmlNode* grids, const char* name)
{
    TXmlNode* node = grids->GetChild(name);
    return node ? node->GetAttribute("path") : str();
}
}  // namespace

bool LampGrid::Read(TXmlNode* grids)
{
    if (!grids) return false;
    lampHolderImgPath = grids->GetAttribute("lampHolderImgPath");
    collisionBoxImgPath = grids->GetAttribute("collisionBoxImgPath");
    numRows = grids->GetAttribute("numRows").to_int();
    numCols = grids->GetAttribute("numCols").to_int();
    initGridPosX = BwClampCoordf(grids->GetAttribute("initGridPosX").to_float());
    initGridPosY = BwClampCoordf(grids->GetAttribute("initGridPosY").to_float());
    spacingBetweenHorzGrids = BwClampCoord(grids->GetAttribute("spacingBetweenHorzGrids").to_int());
    spacingBetweenVertGrids = BwClampCoord(grids->GetAttribute("spacingBetweenVertGrids").to_int());
    litSoundPath = ReadLampSoundPath(grids, "litSound");
    extinguishSoundPath = ReadLampSoundPath(grids, "extinguishSound");
    animLit = ReadLampAnim(grids, "lit");
    animFire = ReadLampAnim(grids, "fire");
    animReflection = ReadLampAnim(grids, "fireReflection");
    animExtinguish = ReadLampAnim(grids, "extinguish");
    // Zeroing both counts makes NumLamps 0, so loops over the grid build nothing even if a caller
    // ignores the result. A 13 x 2 grid is refused; 12 x 12, with 144 lamps, is the largest
    // accepted.
    if (numRows < 1 || numCols < 1 || numRows > kMaxSide || numCols > kMaxSide) {
        numRows = numCols = 0;
        return false;
    }
    return true;
}

void WallLampData::Load(TXmlNode* level)
{
    // Both lists are emptied first, so a second Load does not add to the results of the first.
    problems.clear();
    startLists.clear();
    // A null level ends here as a missing grid, so the code below can use level without a test.
    if (!Read(level ? level->GetChild("Grids") : nullptr)) {
        problems.push_back("no torch grid, or one empty or too large: no torches");
        return;
    }

    if (TXmlNode* levels = level->GetChild("LevelsData")) {
        levels->ResetChildren();
        while (TXmlNode* list = levels->GetNextChild("LevelInitLampLit")) {
            std::vector<int> indices;
            for (int i : ToIntVector(SplitBySpace(list->GetAttribute("data")))) {
                // Indices count row by row from 0. In a grid of 3 rows and 4 columns "0 5 12"
                // keeps 0 and 5 and reports 12, as the last torch is 11.
                if (i >= 0 && i < NumLamps())
                    indices.push_back(i);
                else
                    problems.push_back("a start list names a torch outside the grid: left out");
            }
            // Tested after the filtering, so a list with nothing but outside indices goes too.
            // WallLampPuzzle relies on this when it reads the first index of a list without a
            // check.
            if (!indices.empty())
                startLists.push_back(indices);
            else
                problems.push_back("an empty start list is left out");
        }
    }
    // Not a reason to stop: the scroll is still read.
    if (startLists.empty()) problems.push_back("no start list: the wall cannot be played");

    if (TXmlNode* scroll = level->GetChild("Scroll")) {
        scrollImagePath = scroll->GetAttribute("imagePath");
        scrollName = scroll->GetAttribute("name");
        scrollText = scroll->GetAttribute("scrollText");
        scrollInInventoryImgPath = scroll->GetAttribute("scrollInInventoryImgPath");
        targetReachedNavModuleName = scroll->GetAttribute("targetReachedNavModuleName");
    } else {
        problems.push_back("no Scroll element: the reward has no picture");
    }
}
