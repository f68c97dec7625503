#include "puzzles/hanginglamp/HangingLampData.h"

#include "bwlib/xml.h"
#include "toolkit/NumericFunctions.h"

namespace {
const int kMaxSide = 12;

}  // namespace

void HangingLampData::Load(TXmlNode* level)
{
    problems.clear();
    startLists.clear();
    requiredLists.clear();
    lights.clear();
    TXmlNode* grids = level ? level->GetChild("Grids") : nullptr;
    if (grids) {
        lampStandImgPath = grids->GetAttribute("lampStandImgPath");
        lampHolderImgPath = grids->GetAttribute("lampHolderImgPath");
        collisionBoxImgPath = grids->GetAttribute("collisionBoxImgPath");
        numRows = grids->GetAttribute("numRows").to_int();
        numCols = grids->GetAttribute("numCols").to_int();
        initGridPosX = grids->GetAttribute("initGridPosX").to_float();
        initGridPosY = grids->GetAttribute("initGridPosY").to_float();
        spacingBetweenHorzGrids = grids->GetAttribute("spacingBetweenHorzGrids").to_int();
        spacingBetweenVertGrids = grids->GetAttribute("spacingBetweenVertGrids").to_int();
        litSoundPath = ReadLampSoundPath(grids, "litSound");
        extinguishSoundPath = ReadLampSoundPath(grids, "extinguishSound");
        leverPullSoundPath = ReadLampSoundPath(grids, "leverPullSound");
        levelEndSoundPath = ReadLampSoundPath(grids, "levelEndSoundPath");
        animLit = ReadLampAnim(grids, "lit");
        animFire = ReadLampAnim(grids, "fire");
        animReflection = ReadLampAnim(grids, "fireReflection");
        animExtinguish = ReadLampAnim(grids, "extinguish");
    } else {
        problems.push_back("no Grids element: no lamps");
    }
    if (numRows < 1 || numCols < 1 || numRows > kMaxSide || numCols > kMaxSide) {
        if (grids) problems.push_back("the lamp grid is empty or too large: no lamps");
        numRows = numCols = 0;
    }

    auto inGrid = [&](const str& text) {
        std::vector<int> kept;
        for (int i : ToIntVector(SplitBySpace(text)))
            if (i >= 0 && i < NumLamps()) kept.push_back(i);
            else problems.push_back("a lamp index outside the grid is left out");
        return kept;
    };
    if (TXmlNode* levels = level ? level->GetChild("LevelsData") : nullptr) {
        levels->ResetChildren();
        while (TXmlNode* entry = levels->GetNextChild("LevelInitLampLit")) {
            startLists.push_back(inGrid(entry->GetAttribute("data")));
            requiredLists.push_back(inGrid(entry->GetAttribute("requiredData")));
        }
    }
    TXmlNode* completion = level ? level->GetChild("LevelCompletionData") : nullptr;
    if (TXmlNode* on = completion ? completion->GetChild("LightsOn") : nullptr) {
        on->ResetChildren();
        while (TXmlNode* light = on->GetNextChild("light"))
            lights.push_back({light->GetAttribute("path"), light->GetAttribute("posX").to_float(),
                              light->GetAttribute("posY").to_float()});
    }
    if (TXmlNode* lever = completion ? completion->GetChild("LiverHandAnim") : nullptr) {
        leverAnimPath = lever->GetAttribute("path");
        leverPosX = lever->GetAttribute("posX").to_float();
        leverPosY = lever->GetAttribute("posY").to_float();
    }
    // The puzzle always plays four levels: missing ones are empty (all lamps
    // dark, nothing required), so a short file cannot read past its lists.
    if (static_cast<int>(startLists.size()) != kLevels || static_cast<int>(lights.size()) != kLevels)
        problems.push_back("the puzzle needs four levels and four lights: the missing ones are empty");
    startLists.resize(kLevels);
    requiredLists.resize(kLevels);
    lights.resize(kLevels);
}
