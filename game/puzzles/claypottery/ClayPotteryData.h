// The clay pots' level data as one record: in the module's "Level" element a
// nested "Level" with "topPosY", "bottomPosY" and "totalLevels", whose child
// elements (any name) are the levels. Checked at load: a level of fewer than
// two pots is left out, a level time below one second is raised to it, and
// "totalLevels" is cut to the levels there are. Each change is one line of
// `problems`.
#pragma once

#include <vector>

#include "bwlib/str.h"

class TXmlNode;

struct ClayPotteryLevel {
    int numPots = 0;
    float initialPotXPos = 0;
    float time = 0;
    float offSetValue = 0;
};

struct ClayPotteryData {
    std::vector<ClayPotteryLevel> levels;
    float topPosY = 0;
    float bottomPosY = 0;
    int totalLevels = 0;
    std::vector<str> problems;

    void Load(TXmlNode* level);
};

// The lids' order over pots dealt in this order: the toolkit's shuffled range,
// drawn again without reseeding while it would put every lid on its own pot,
// and after a few tries turned by one place, which never matches. Two pots or
// more always get a deal that is not solved.
std::vector<int> DealLidOrder(const std::vector<int>& potNumbers);
// The repair step of DealLidOrder: lids unchanged unless they equal the pots.
std::vector<int> RedrawSolvedDeal(const std::vector<int>& potNumbers, std::vector<int> lids);
