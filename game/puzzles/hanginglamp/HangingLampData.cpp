/*
 * Turns the level file into a record whose lists the puzzle can index directly. The grid is read
 * first, because its lamp count decides which indices of the level lists are kept. The lists and
 * lights are then brought to four entries, and refused indices or a wrong number of levels or
 * lights are noted in problems for the caller to report.
 */
#include "puzzles/hanginglamp/HangingLampData.h"

#include "bwlib/geom.h"
#include "bwlib/xml.h"
#include "toolkit/NumericFunctions.h"

void HangingLampData::Load(TXmlNode* level)
{
    problems.clear();
    startLists.clear();
    requiredLists.clear();
    lights.clear();
    TXmlNode* grids = level ? level->GetChild("Grids") : nullptr;
    if (!Read(grids)) problems.push_back("no lamp grid, or one empty or too large: no lamps");
    if (grids) {
        lampStandImgPath = grids->GetAttribute("lampStandImgPath");
        TXmlNode* lever = grids->GetChild("leverPullSound");
        leverPullSoundPath = lever ? lever->GetAttribute("path") : str();
        TXmlNode* end = grids->GetChild("levelEndSoundPath");
        levelEndSoundPath = end ? end->GetAttribute("path") : str();
    }

    // Keeps order and duplicates, as the puzzle lights the start list one by one in this order. In
    // a grid of 6 lamps "0 5 6" gives 0 and 5 and one entry in problems.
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
            // Both lists grow by one entry per level, even an empty one, so the same number picks
            // a level's start lamps and its pattern.
            startLists.push_back(inGrid(entry->GetAttribute("data")));
            requiredLists.push_back(inGrid(entry->GetAttribute("requiredData")));
        }
    }
    TXmlNode* completion = level ? level->GetChild("LevelCompletionData") : nullptr;
    if (TXmlNode* on = completion ? completion->GetChild("LightsOn") : nullptr) {
        on->ResetChildren();
        while (TXmlNode* light = on->GetNextChild("light"))
            lights.push_back({light->GetAttribute("path"), BwClampCoordf(light->GetAttribute("posX").to_float()),
                              BwClampCoordf(light->GetAttribute("posY").to_float())});
    }
    if (TXmlNode* lever = completion ? completion->GetChild("LiverHandAnim") : nullptr) {
        leverAnimPath = lever->GetAttribute("path");
        leverPosX = BwClampCoordf(lever->GetAttribute("posX").to_float());
        leverPosY = BwClampCoordf(lever->GetAttribute("posY").to_float());
    }
    // The puzzle always plays four levels: missing ones are empty (all lamps
    // dark, nothing required), so a short file cannot read past its lists.
    if (static_cast<int>(startLists.size()) != kLevels || static_cast<int>(lights.size()) != kLevels)
        problems.push_back("the puzzle needs four levels and four lights: the missing ones are empty");
    // resize also cuts entries beyond the fourth; with three levels in the file, entry 3 becomes
    // an empty list.
    startLists.resize(kLevels);
    requiredLists.resize(kLevels);
    lights.resize(kLevels);
}
