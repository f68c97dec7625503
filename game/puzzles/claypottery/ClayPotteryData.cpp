/*
 * Reads the clay pots' levels from XML, repairing bad values as it goes and noting each repair,
 * and deals the lids over the pots. Load fills the record that the puzzle plays from; dealing is
 * separate and works on plain number lists, a shuffle followed by a check for a solved result.
 */
#include "puzzles/claypottery/ClayPotteryData.h"

#include <algorithm>
#include <cstdlib>

#include "bwlib/geom.h"
#include "bwlib/xml.h"
#include "toolkit/NumericFunctions.h"

void ClayPotteryData::Load(TXmlNode* module)
{
    TXmlNode* node = module ? module->GetChild("Level") : nullptr;
    if (!node) {
        problems.push_back("no inner Level element: no level can be played");
        return;
    }
    topPosY = BwClampCoordf(node->GetAttribute("topPosY").to_float());
    bottomPosY = BwClampCoordf(node->GetAttribute("bottomPosY").to_float());
    totalLevels = node->GetAttribute("totalLevels").to_int();
    node->ResetChildren();
    int index = 0;
    while (TXmlNode* child = node->GetNextChild()) {
        ClayPotteryLevel level;
        level.numPots = child->GetAttribute("numPots").to_int();
        level.initialPotXPos = BwClampCoordf(child->GetAttribute("initialPotXPos").to_float());
        level.time = child->GetAttribute("time").to_float();
        level.offSetValue = BwClampCoordf(child->GetAttribute("offSetValue").to_float());
        // Counts left-out levels too, so a message names the element's place in the file: if the
        // second of three has one pot, "level 2" is reported and two levels remain.
        ++index;
        if (level.numPots < 2) {
            problems.push_back(str::format("level %d has fewer than two pots: left out", index));
            continue;
        }
        // Written as a negation so that a NaN time is raised as well.
        if (!(level.time >= 1000.0f)) {
            problems.push_back(str::format("level %d has less than a second: 1000 ms", index));
            level.time = 1000.0f;
        }
        levels.push_back(level);
    }
    const int count = static_cast<int>(levels.size());
    // Checked after the loop, when the left-out levels are known: 3 declared with 2 kept becomes
    // 2, while a smaller count stands.
    if (totalLevels > count || totalLevels < 0) {
        problems.push_back(str::format("totalLevels %d with %d levels: %d", totalLevels, count, count));
        totalLevels = count;
    }
}

std::vector<int> DealLidOrder(const std::vector<int>& potNumbers)
{
    return RedrawSolvedDeal(potNumbers, MakeShuffledRange(static_cast<int>(potNumbers.size()), 0));
}

std::vector<int> RedrawSolvedDeal(const std::vector<int>& potNumbers, std::vector<int> lids)
{
    // The shared shuffle reseeds from the clock in seconds and would repeat
    // itself; these draws go on from the generator as it stands.
    for (int attempt = 0; attempt < 8 && lids == potNumbers && lids.size() >= 2; ++attempt)
        for (size_t i = lids.size() - 1; i > 0; --i) std::swap(lids[i], lids[std::rand() % (i + 1)]);
    // With distinct numbers a turn by one moves each lid off its pot: 0 1 2 becomes 1 2 0.
    if (lids == potNumbers && lids.size() >= 2) std::rotate(lids.begin(), lids.begin() + 1, lids.end());
    return lids;
}
