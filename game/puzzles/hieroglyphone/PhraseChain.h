// The current phrase: copies of its grid cells in phrase order, shown in the
// row at the top, the cursor (items accepted so far) and the id of the last
// accepted cell.
//
// Pick chooses a phrase: a chain of steps + 1 grid cells, each one of the
// eight cells around the one before. It walks from start cells in a random
// order, taking a random free neighbour at each step and backing up from a
// dead end, so a chain is found whenever one exists; every walk together
// visits at most kMaxVisits cells, after which the grid's snake path (row 0
// left to right, row 1 right to left, ...) gives the chain.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "puzzles/hieroglyphone/HieroglyphicsOneCell.h"

class PhraseChain {
public:
    static const int kMaxVisits = 4096;

    std::vector<std::unique_ptr<HieroglyphicsOneCell>> items;
    int cursor = 0;
    int lastAcceptedId = -1;

    void Clear()
    {
        items.clear();
        cursor = 0;
        lastAcceptedId = -1;
    }
    bool Complete() const { return !items.empty() && cursor >= static_cast<int>(items.size()); }
    HieroglyphicsOneCell* Expected() const
    {
        return cursor < static_cast<int>(items.size()) ? items[static_cast<size_t>(cursor)].get() : nullptr;
    }

    // The neighbours of cell i: left, right, below, above, above-left,
    // above-right, below-left, below-right, those inside the grid.
    static std::vector<int> Neighbours(int i, int rows, int cols);
    // roll() gives the random numbers; visits, when given, counts the cells the
    // walks looked at. Empty only when the grid holds fewer than steps + 1 cells.
    static std::vector<int> Pick(int rows, int cols, int steps, const std::function<int()>& roll,
                                 int* visits = nullptr);
};
