/*
 * Finds a random path of different, touching cells for a phrase. Pick tries the starts in random
 * order and Extend grows each path depth first, stepping back from dead ends. Both draw on one
 * budget of tried cells, which bounds the work; when the search fails, a fixed snake path is used
 * instead.
 */
#include "puzzles/hieroglyphone/PhraseChain.h"

#include <algorithm>

namespace {
// A random order of 0..n-1 from roll().
std::vector<int> Shuffled(int n, const std::function<int()>& roll)
{
    std::vector<int> v;
    for (int k = 0; k < n; ++k) v.push_back(k);
    for (int k = n - 1; k > 0; --k) {
        // A negative roll leaves a negative remainder: for k = 3, -6 % 4 is -2, which becomes 2.
        int r = roll() % (k + 1);
        if (r < 0) r = -r;
        std::swap(v[static_cast<size_t>(k)], v[static_cast<size_t>(r)]);
    }
    return v;
}

// Extends chain to length, backing up from dead ends; false when the budget ran out
// or no chain of that length starts with the cells given.
bool Extend(std::vector<int>& chain, std::vector<bool>& used, size_t length, int rows, int cols,
            const std::function<int()>& roll, int& budget, int& visits)
{
    if (chain.size() >= length) return true;
    const std::vector<int> next = PhraseChain::Neighbours(chain.back(), rows, cols);
    for (int k : Shuffled(static_cast<int>(next.size()), roll)) {
        const int cell = next[static_cast<size_t>(k)];
        if (used[static_cast<size_t>(cell)]) continue;
        // The budget is shared by reference through the whole recursion, so once it is spent every
        // level above gives up at its next try.
        if (--budget < 0) return false;
        ++visits;
        used[static_cast<size_t>(cell)] = true;
        chain.push_back(cell);
        if (Extend(chain, used, length, rows, cols, roll, budget, visits)) return true;
        chain.pop_back();
        used[static_cast<size_t>(cell)] = false;
    }
    return false;
}
}  // namespace

// Needs cols above 0. Cells over the edge are left out: in a 3 by 4 grid, cell 0 gives 1, 4, 5.
// Touching works both ways, so a step can be checked from either end.
std::vector<int> PhraseChain::Neighbours(int i, int rows, int cols)
{
    const int r = i / cols, c = i % cols;
    const int dr[] = {0, 0, 1, -1, -1, -1, 1, 1};
    const int dc[] = {-1, 1, 0, 0, -1, 1, -1, 1};
    std::vector<int> out;
    for (int k = 0; k < 8; ++k) {
        const int rr = r + dr[k], cc = c + dc[k];
        if (rr >= 0 && rr < rows && cc >= 0 && cc < cols) out.push_back(rr * cols + cc);
    }
    return out;
}

std::vector<int> PhraseChain::Pick(int rows, int cols, int steps, const std::function<int()>& roll, int* visits)
{
    int seen = 0;
    const int count = rows * cols;
    const size_t length = static_cast<size_t>(steps) + 1;
    std::vector<int> chain;
    if (rows <= 0 || cols <= 0 || steps < 0 || static_cast<int>(length) > count) {
        if (visits) *visits = 0;
        return chain;
    }
    int budget = kMaxVisits;
    for (int start : Shuffled(count, roll)) {
        if (--budget < 0) break;
        ++seen;
        std::vector<bool> used(static_cast<size_t>(count), false);
        chain.assign(1, start);
        used[static_cast<size_t>(start)] = true;
        if (Extend(chain, used, length, rows, cols, roll, budget, seen)) {
            if (visits) *visits = seen;
            return chain;
        }
        if (budget < 0) break;
    }
    // The snake path: each cell touches the next one.
    chain.clear();
    // Odd rows run backwards so that the turn between rows touches: with 3 columns the path is 0,
    // 1, 2, 5, 4, 3, 6. It always reaches length, which was checked against count above.
    for (int r = 0; r < rows && chain.size() < length; ++r)
        for (int k = 0; k < cols && chain.size() < length; ++k) chain.push_back(r * cols + (r % 2 ? cols - 1 - k : k));
    if (visits) *visits = seen;
    return chain;
}
