// The clay pots' rule for tests: a row is solved by swapping neighbouring lids
// until each lid stands on the pot of its number. FirstLidSwap gives the left
// pot of the first neighbours whose lids stand in the wrong order, or -1 when
// every lid is home.
#pragma once

#include <memory>
#include <vector>

#include "puzzles/claypottery/ClayPot.h"
#include "puzzles/claypottery/PotTop.h"

inline int FirstLidSwap(const std::vector<std::unique_ptr<ClayPot>>& pots)
{
    auto home = [&](int number) {
        for (size_t j = 0; j < pots.size(); ++j)
            if (pots[j]->GetNumber() == number) return static_cast<int>(j);
        return -1;
    };
    for (size_t i = 0; i + 1 < pots.size(); ++i)
        if (home(pots[i]->GetLid()->GetNumber()) > home(pots[i + 1]->GetLid()->GetNumber()))
            return static_cast<int>(i);
    return -1;
}
