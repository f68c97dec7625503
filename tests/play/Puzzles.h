// How a player wins each puzzle from what it shows: one function a puzzle,
// each returning once the puzzle has left for its scene.
#pragma once

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "Moves.h"
#include "Player.h"

namespace play {

// A puzzle's loop: look, stop when it has left, close its bubbles, else act.
// act returns false when it did nothing (then the game runs on a little).
template <class Act>
void PlayPuzzle(Player& p, const std::string& module, Act act, int maxRounds = 2000)
{
    for (int round = 0; round < maxRounds; ++round) {
        Look look = p.See();
        if (look.top != module) return;
        if (look.Bubble()) {
            CloseBubbles(p, 300);
            continue;
        }
        if (!act(look)) p.Wait(300);
    }
    throw Stuck(module + " was never won; the screen shows:\n" + p.Last().Text());
}

// The pool: watch where the rings rise, one after the other, then click them in
// that order.
inline void SolveWaterRings(Player& p, const std::string& module = "WaterRingPuzzle")
{
    std::vector<std::string> seen;  // the places the rings rose at, in order
    PlayPuzzle(p, module, [&](const Look& look) {
        const std::string rising = look.Get("rising");
        if (rising != "-" && (seen.empty() || seen.back() != rising)) seen.push_back(rising);
        const std::vector<Spot> waiting = look.Spots("rings");
        if (waiting.empty() || rising != "-") {
            p.Wait(250);
            return true;
        }
        for (const std::string& place : seen) {
            Point at;
            std::sscanf(place.c_str(), "%d,%d", &at.x, &at.y);
            p.Click(at, 150);
        }
        seen.clear();
        p.Wait(1500);
        return true;
    });
}

// One move on the clay pots: the lid of the leftmost wrong pot's pattern one
// pot nearer, by raising it, then its neighbour's. False when there is no move
// to make yet (the pots are busy, or every lid is on its pot and the next
// level is dealt soon).
inline bool ClayPotsMove(Player& p, const Look& look)
{
    if (look.Get("busy") == "1") return false;
    std::vector<int> pots, lids;
    std::vector<Point> at;
    for (const Spot& s : look.Spots("pots")) {
        pots.push_back(std::atoi(s.name.c_str()));
        lids.push_back(std::atoi(s.kind.c_str()));
        at.push_back(s.at);
    }
    size_t wrong = 0;
    while (wrong < pots.size() && pots[wrong] == lids[wrong]) ++wrong;
    if (wrong == pots.size()) return false;
    size_t own = wrong + 1;
    while (own < lids.size() && lids[own] != pots[wrong]) ++own;
    Require(own < lids.size(), "no lid of pot " + std::to_string(pots[wrong]) + "'s pattern", p);
    p.Click(at[own], 300);
    p.Click(at[own - 1], 1200);
    return true;
}

// The clay pots: every lid onto the pot of its pattern by swapping neighbours,
// the leftmost wrong pot first.
inline void SolveClayPots(Player& p, const std::string& module)
{
    PlayPuzzle(p, module, [&](const Look& look) { return ClayPotsMove(p, look); });
}

// The phrase wall: find the phrase's pictures as a chain of touching cells and
// click them in order.
inline bool FindChain(const std::vector<int>& cells, int rows, int cols, const std::vector<int>& phrase,
                      std::vector<int>& chain)
{
    if (chain.size() == phrase.size()) return true;
    const int want = phrase[chain.size()];
    std::vector<int> next;
    if (chain.empty()) {
        for (int i = 0; i < static_cast<int>(cells.size()); ++i) next.push_back(i);
    } else {
        const int r = chain.back() / cols, c = chain.back() % cols;
        for (int dr = -1; dr <= 1; ++dr)
            for (int dc = -1; dc <= 1; ++dc)
                if ((dr || dc) && r + dr >= 0 && r + dr < rows && c + dc >= 0 && c + dc < cols)
                    next.push_back((r + dr) * cols + c + dc);
    }
    for (int i : next) {
        if (i >= static_cast<int>(cells.size()) || cells[i] != want) continue;
        if (std::find(chain.begin(), chain.end(), i) != chain.end()) continue;
        chain.push_back(i);
        if (FindChain(cells, rows, cols, phrase, chain)) return true;
        chain.pop_back();
    }
    return false;
}

inline void SolveGlyphs(Player& p, const std::string& module)
{
    PlayPuzzle(p, module, [&](const Look& look) {
        const std::vector<Spot> spots = look.Spots("cells");
        std::vector<int> cells, phrase;
        for (const Spot& s : spots) cells.push_back(s.name == "x" ? -1 : std::atoi(s.name.c_str()));
        const std::string row = look.Get("phrase");
        if (row.empty() || row == "-" || look.Get("read") != "0") return false;
        for (size_t at = 0; at < row.size();) {
            phrase.push_back(std::atoi(row.c_str() + at));
            at = row.find(',', at);
            at = at == std::string::npos ? row.size() : at + 1;
        }
        if (std::count(cells.begin(), cells.end(), -1) > 0) return false;  // pictures still falling
        std::vector<int> chain;
        if (!FindChain(cells, look.Number("rows"), look.Number("cols"), phrase, chain)) return false;
        for (int i : chain) p.Click(spots[i].at, 150);
        p.Wait(2500);
        return true;
    });
}

}  // namespace play
