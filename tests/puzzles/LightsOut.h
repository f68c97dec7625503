// The lamp puzzles' rule for tests: a click toggles a lamp and its left,
// right, lower and upper neighbours. ClicksFor tries every set of clicks
// (a bit per lamp) and gives the first non-empty one that turns from into
// to, or -1.
#pragma once

#include <vector>

inline int ClicksFor(int rows, int cols, const std::vector<bool>& from, const std::vector<bool>& to)
{
    const int n = rows * cols;
    for (int clicks = 1; clicks < (1 << n); ++clicks) {
        std::vector<bool> state = from;
        for (int i = 0; i < n; ++i) {
            if (!(clicks & (1 << i))) continue;
            const int r = i / cols, c = i % cols;
            state[i] = !state[i];
            if (c > 0) state[i - 1] = !state[i - 1];
            if (c + 1 < cols) state[i + 1] = !state[i + 1];
            if (r + 1 < rows) state[i + cols] = !state[i + cols];
            if (r > 0) state[i - cols] = !state[i - cols];
        }
        if (state == to) return clicks;
    }
    return -1;
}
