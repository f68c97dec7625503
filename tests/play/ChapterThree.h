// Chapter 3 played from its map: the entrance and the first hall, the offerings
// of the second hall and the sun disk for its stone door, the room of glyphs
// (its scarab and its tile wall), the niche's tile wall at the end of the third
// hall and the stair behind it, the model of the pyramid field in the deep
// base, once more through the broken niche, and the way out into chapter 4's
// map. The two puzzles are won from what their windows show (SolveTileWall,
// SolvePyramid; the pyramid's solver serves any grid size, for the bonus game
// too).
#pragma once

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "Moves.h"
#include "Player.h"

namespace play {

struct ChapterThreeResult {
    HogTally offerings;
    int wallClicks = 0, nicheClicks = 0;  // tile-wall clicks that broke or unlocked a sign
    int wallResets = 0, nicheResets = 0;
    int pyramidLevels = 0;
    long long clock = 0;  // the game's clock over the chapter, ms
};

// "1;0;2" as numbers ("-" is none).
inline std::vector<int> NumberList(const std::string& list)
{
    std::vector<int> numbers;
    if (list.empty() || list == "-") return numbers;
    std::istringstream items(list);
    for (std::string item; std::getline(items, item, ';');) numbers.push_back(std::atoi(item.c_str()));
    return numbers;
}

// ---- the tile wall ----

struct TileWallTally {
    int clicks = 0, resets = 0;
};

// Plays the tile wall on screen (its opening bubbles closed) until it shows its
// last bubble, which is left open for the caller. Each round: a wall sign that
// stands still and matches a sign in the row or sliding in (not grey) is
// clicked; else the next sign is waited for. The reset bubble of a full grey
// row is closed and play goes on.
inline TileWallTally SolveTileWall(Player& p, const std::string& module, const std::string& shotPrefix)
{
    TileWallTally tally;
    bool shotMidway = false;
    for (int waited = 0; waited < 300000;) {
        Look look = p.See();
        Require(look.top == module, "the tile wall " + module + " is not on screen", p);
        if (look.Bubble()) {
            if (look.Get("bubble") == "last_diag") return tally;
            Require(look.Get("bubble") == "reset_chatBubble", "an unexpected bubble on the wall", p);
            ++tally.resets;
            CloseBubbles(p, 400);
            continue;
        }
        Point target;
        for (const char* key : {"incoming", "row"}) {
            for (const Spot& sign : look.Spots(key)) {
                if (sign.kind == "grey") continue;
                for (const Spot& tile : look.Spots("wall"))
                    if (tile.name == sign.name && tile.kind.empty()) {
                        target = tile.at;
                        break;
                    }
                if (target.Valid()) break;
            }
            if (target.Valid()) break;
        }
        if (!target.Valid()) {
            p.Wait(250);
            waited += 250;
            continue;
        }
        p.Click(target, 150);
        waited += 300;
        ++tally.clicks;
        if (!shotMidway && tally.clicks == 3) {
            p.Shot(shotPrefix + "-playing");
            shotMidway = true;
        }
    }
    throw Stuck("the tile wall " + module + " was never won; the screen shows:\n" + p.Last().Text());
}

// ---- the pyramid field ----

// The pyramids a solution places: row by row, for each cell true when a pyramid
// stands there, with every row and column count met and no pyramid on a palm.
// Empty when there is none. Rows send their pyramids to columns by augmenting
// paths (a small flow: row -> free cell -> column).
inline std::vector<bool> PyramidSolution(int rows, int cols, const std::vector<int>& rowTargets,
                                         const std::vector<int>& colTargets, const std::vector<bool>& palm)
{
    std::vector<bool> put(static_cast<size_t>(rows * cols), false);
    std::vector<int> colLeft(colTargets);
    // One pyramid of row r more, moving others along the columns as needed.
    std::function<bool(int, std::vector<bool>&)> augment = [&](int r, std::vector<bool>& seenRow) -> bool {
        seenRow[static_cast<size_t>(r)] = true;
        for (int c = 0; c < cols; ++c) {
            const size_t i = static_cast<size_t>(r * cols + c);
            if (palm[i] || put[i]) continue;
            if (colLeft[static_cast<size_t>(c)] > 0) {
                put[i] = true;
                --colLeft[static_cast<size_t>(c)];
                return true;
            }
            // Column c is full: another row gives up its pyramid in c and finds another column.
            for (int o = 0; o < rows; ++o) {
                const size_t j = static_cast<size_t>(o * cols + c);
                if (o == r || !put[j] || seenRow[static_cast<size_t>(o)]) continue;
                put[j] = false;
                put[i] = true;
                if (augment(o, seenRow)) return true;
                put[i] = false;
                put[j] = true;
            }
        }
        return false;
    };
    for (int r = 0; r < rows; ++r)
        for (int k = 0; k < rowTargets[static_cast<size_t>(r)]; ++k) {
            std::vector<bool> seenRow(static_cast<size_t>(rows), false);
            if (!augment(r, seenRow)) return {};
        }
    for (int left : colLeft)
        if (left != 0) return {};
    return put;
}

// Plays the pyramid field on screen, level after level, until a bubble opens
// (the closing bubble after the last level, left open for the caller).
// Returns the levels won. Any grid size.
inline int SolvePyramid(Player& p, const std::string& module, const std::string& shotPrefix)
{
    for (int level = 0; level < 12; ++level) {
        Look look = p.See();
        Require(look.top == module, "the pyramid field " + module + " is not on screen", p);
        if (look.Bubble()) return level;
        int rows = 0, cols = 0;
        Require(std::sscanf(look.Get("grid").c_str(), "%dx%d", &rows, &cols) == 2, "no pyramid grid shown", p);
        const std::vector<int> rowTargets = NumberList(look.Get("rowtargets"));
        const std::vector<int> colTargets = NumberList(look.Get("coltargets"));
        const std::vector<Spot> cells = look.Spots("cells");
        Require(static_cast<int>(rowTargets.size()) == rows && static_cast<int>(colTargets.size()) == cols &&
                    static_cast<int>(cells.size()) == rows * cols,
                "a pyramid grid shown in part", p);
        std::vector<bool> palm(cells.size(), false);
        for (size_t i = 0; i < cells.size(); ++i) palm[i] = cells[i].kind == "palm";
        const std::vector<bool> put = PyramidSolution(rows, cols, rowTargets, colTargets, palm);
        Require(!put.empty(), "the numbers shown have no solution", p);
        const std::vector<Spot> holders = look.Spots("holder");  // its tile count @ its place
        Require(!holders.empty() && holders[0].at.Valid(), "no tile holder shown", p);
        const Point holder = holders[0].at;
        // A pyramid where the solution has none goes back to the holder first.
        for (size_t i = 0; i < cells.size(); ++i)
            if (cells[i].kind == "pyramid" && !put[i]) p.Click(cells[i].at, 200).Click(holder, 200);
        int placed = 0;
        for (size_t i = 0; i < cells.size(); ++i) {
            if (!put[i] || cells[i].kind == "pyramid") continue;
            p.Click(holder, 200);
            p.Click(cells[i].at, 250);
            ++placed;
            if (placed == 1 && level == 0) p.Shot(shotPrefix + "-placing");
        }
        p.Wait(400);
        look = p.See();
        Require(look.Bubble() || look.Get("grid") != std::to_string(rows) + "x" + std::to_string(cols),
                "a pyramid field whose numbers were met stayed", p);
        if (!look.Bubble()) p.Shot(shotPrefix + "-level" + std::to_string(level + 2));
    }
    throw Stuck("a pyramid field that never ends; the screen shows:\n" + p.Last().Text());
}

// ---- the chapter ----

// A tile wall that bars the way: pressed, won, and through to the place its
// last bubble leads to, with that place's bubbles closed and scarabs taken.
inline TileWallTally PlayTileWallThrough(Player& p, const std::string& wall, const std::string& beyond,
                                         const std::string& shots)
{
    Press(p, wall);
    p.Shot(shots);
    TileWallTally tally = SolveTileWall(p, wall, shots + "-playing");
    p.Shot(shots + "-won");
    CloseBubbles(p, 400);
    p.WaitFor(beyond);
    CloseBubbles(p);
    PickScarabs(p);
    return tally;
}

// From chapter 3's map on screen to chapter 4's map.
inline void PlayChapterThree(Player& p, ChapterThreeResult& r)
{
    const long long start = p.Clock();
    p.WaitFor("MapScreenChapter3");
    p.Shot("c3-00-map");
    p.Click({400, 300}, 300);
    p.WaitFor("PyramidEntranceScene");
    CloseBubbles(p);
    PickScarabs(p);
    p.Shot("c3-01-entrance");
    WalkTo(p, "PyramidHall1Scene");
    p.Shot("c3-02-hall1");
    WalkTo(p, "PyramidHall2Scene");
    p.Shot("c3-03-hall2");

    // The offerings hold the sun disk; it opens the stone door.
    Press(p, "PyramidHallHOG");
    p.Shot("c3-04-offerings");
    r.offerings = FindEverything(p, p.takeScarabs, "c3-05-offerings");
    p.Shot("c3-06-offerings-done");
    WalkTo(p, "PyramidHall2Scene");
    UseItem(p, "sunDisk");
    p.Shot("c3-07-door-open");

    WalkTo(p, "HieroglyphicRoomScene");
    p.Shot("c3-08-glyph-room");
    // The wall walls up the passage on: its last bubble leads through.
    TileWallTally wall = PlayTileWallThrough(p, "HieroglyphicTwoPuzzle", "PyramidHall3Scene", "c3-09-wall");
    r.wallClicks = wall.clicks;
    r.wallResets = wall.resets;

    // The niche at the end of the third hall: the way on is behind its wall.
    p.Shot("c3-12-hall3");
    TileWallTally niche = PlayTileWallThrough(p, "HieroglyphicTwoPuzzleUsage1", "PyramidBaseScene", "c3-13-niche");
    r.nicheClicks = niche.clicks;
    r.nicheResets = niche.resets;
    p.Shot("c3-16-base");

    // Back up the stair and through the broken niche again: it leads down.
    WalkTo(p, "PyramidHall3Scene");
    Require(!p.See().Has("buttons", "HieroglyphicTwoPuzzleUsage1"), "the broken niche's button still leads in", p);
    p.Click(ExitTo("PyramidHall3Scene", "HieroglyphicTwoPuzzleUsage1"), 300);
    p.WaitFor("HieroglyphicTwoPuzzleUsage1");
    p.Wait(700);
    p.Shot("c3-17-niche-broken");
    CloseBubbles(p);
    p.WaitFor("PyramidBaseScene");
    CloseBubbles(p);

    // The model of the field: its last bubble opens the slab to the way out.
    Press(p, "PyramidPuzzleUsage1");
    p.Shot("c3-18-pyramid");
    r.pyramidLevels = SolvePyramid(p, "PyramidPuzzleUsage1", "c3-18-pyramid");
    p.Shot("c3-19-pyramid-won");
    CloseBubbles(p, 600);
    p.WaitFor("PyramidExitScene");
    CloseBubbles(p);
    PickScarabs(p);
    p.Shot("c3-21-exit");
    p.Click(ExitTo("PyramidExitScene", "MapScreenChapter4"), 300);
    p.WaitFor("LoadingBarWindow", 3000);
    p.Wait(800);  // faded in
    p.Shot("c3-22-loading");
    p.WaitWhile("LoadingBarWindow", 20000);
    p.WaitFor("MapScreenChapter4");
    p.Wait(700);
    p.Shot("c3-23-chapter4-map");
    r.clock = p.Clock() - start;
}

// A home saved at chapter 3's map in, saved at chapter 4's map out: the
// logos, Continue, the chapter, and the game quit there (a quit saves). The
// play script and the screenshots go into home.
inline void PlayChapterThreeFromSave(const std::string& home, ChapterThreeResult& r, bool takeScarabs = true)
{
    Player p(home, home + "/chapter3.play");
    p.takeScarabs = takeScarabs;
    try {
        PastTheLogos(p);
        p.Wait(1200);  // the menu fades in
        ContinueGame(p, "MapScreenChapter3");
        PlayChapterThree(p, r);
    } catch (const Stuck& stuck) {
        p.End();
        throw Stuck(std::string(stuck.what()) + "\n" + p.Log());
    }
    const int code = p.End();
    if (code != 0) throw Stuck("the game ended with " + std::to_string(code) + "\n" + p.Log());
}

}  // namespace play
