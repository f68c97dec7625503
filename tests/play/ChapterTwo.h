// Chapter 2 played from its map: into the tomb maze, through its passages
// (into the dead ends and around the loop, as a player finding the way does),
// the rock screen, the wall of torches and its scroll, the inlay tiles, the
// burial chamber's hidden-object scene and its bronze key on the sealed door,
// and last the hanging lamps, read from the scrolls, which lead through the
// loading screen into chapter 3's map.
//
// Every puzzle is won from what it shows ("look"); the rules a player learns
// from the help bubbles (a torch toggles its cross, two equal tiles pair) are
// the solvers' only knowledge.
#pragma once

#include <algorithm>
#include <cstdlib>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "Moves.h"
#include "Player.h"

namespace play {

struct ChapterTwoResult {
    HogTally chamber;
    int scarabsAtStart = 0, scarabsAtEnd = 0;
    int torchClicks = 0, tilePairs = 0, lampClicks = 0;
    std::vector<std::string> walked;  // every scene entered, in order
    long long clock = 0;              // the game's clock at the end
};

// ---- general moves ----

// Waits until key=value shows (or throws after maxMs).
inline Look WaitForState(Player& p, const std::string& key, const std::string& value, int maxMs = 15000)
{
    for (int waited = 0;; waited += 250) {
        Look look = p.See();
        if (look.Get(key) == value) return look;
        if (waited >= maxMs) throw Stuck("waited for " + key + "=" + value + "; the screen shows:\n" + look.Text());
        p.Wait(250);
    }
}

// A grid of lamps as the screen shows it: places sorted into rows and
// columns, each lamp's index row * cols + column.
struct LampGridSeen {
    int rows = 0, cols = 0;
    std::vector<Point> at;   // by index
    std::vector<bool> lit;   // by index
};

inline LampGridSeen SeeLamps(const Look& look, const std::string& key)
{
    const std::vector<Spot> spots = look.Spots(key);
    std::set<int> xs, ys;
    for (const Spot& s : spots) xs.insert(s.at.x), ys.insert(s.at.y);
    LampGridSeen grid;
    grid.rows = static_cast<int>(ys.size());
    grid.cols = static_cast<int>(xs.size());
    grid.at.assign(grid.rows * grid.cols, Point());
    grid.lit.assign(grid.rows * grid.cols, false);
    for (const Spot& s : spots) {
        const int r = static_cast<int>(std::distance(ys.begin(), ys.find(s.at.y)));
        const int c = static_cast<int>(std::distance(xs.begin(), xs.find(s.at.x)));
        grid.at[r * grid.cols + c] = s.at;
        grid.lit[r * grid.cols + c] = s.name == "lit";
    }
    return grid;
}

// The fewest lamps to click so that exactly the lamps of want burn, where a
// click toggles a lamp and its left, right, upper and lower neighbours.
// Searched over every set of clicks (a grid of a dozen lamps is small).
inline std::vector<int> LampClicks(const LampGridSeen& grid, const std::vector<bool>& want)
{
    const int n = grid.rows * grid.cols;
    std::vector<unsigned> cross(n, 0);
    for (int i = 0; i < n; ++i) {
        const int r = i / grid.cols, c = i % grid.cols;
        cross[i] = 1u << i;
        if (c > 0) cross[i] |= 1u << (i - 1);
        if (c + 1 < grid.cols) cross[i] |= 1u << (i + 1);
        if (r > 0) cross[i] |= 1u << (i - grid.cols);
        if (r + 1 < grid.rows) cross[i] |= 1u << (i + grid.cols);
    }
    unsigned now = 0, goal = 0;
    for (int i = 0; i < n; ++i) {
        if (grid.lit[i]) now |= 1u << i;
        if (want[i]) goal |= 1u << i;
    }
    int best = -1;
    unsigned bestSet = 0;
    for (unsigned set = 0; set < (1u << n); ++set) {
        unsigned state = now;
        for (int i = 0; i < n; ++i)
            if (set & (1u << i)) state ^= cross[i];
        const int count = __builtin_popcount(set);
        if (state == goal && (best < 0 || count < best)) best = count, bestSet = set;
    }
    std::vector<int> clicks;
    if (best < 0) return clicks;
    for (int i = 0; i < n; ++i)
        if (bestSet & (1u << i)) clicks.push_back(i);
    return clicks;
}

// ---- the puzzles ----

// The wall of torches: waits for the start torches, puts every one out, takes
// the scroll; ends when the puzzle has left for its scene.
inline void PlayWallLamps(Player& p, ChapterTwoResult& r)
{
    CloseBubbles(p);
    Look look = WaitForState(p, "lighting", "0");
    p.Shot("c2-wall-lamps");
    LampGridSeen grid = SeeLamps(look, "torches");
    Require(grid.rows * grid.cols > 0, "no torches on the wall", p);
    const std::vector<int> clicks = LampClicks(grid, std::vector<bool>(grid.lit.size(), false));
    Require(!clicks.empty(), "no way to put the torches out", p);
    for (int i : clicks) {
        p.Click(grid.at[i], 500);
        ++r.torchClicks;
    }
    look = p.See();
    for (const Spot& s : look.Spots("torches")) Require(s.name == "out", "a torch still burns", p);
    // The scroll fades in; clicked, it flies to the bar.
    for (int waited = 0; !look.Has("scroll", "Scroll1"); waited += 250) {
        Require(waited < 5000, "no scroll after the last torch", p);
        p.Wait(250);
        look = p.See();
    }
    p.Shot("c2-wall-lamps-scroll");
    p.Click(look.SpotOf("scroll", "Scroll1"), 1500);
    p.WaitWhile("WallLampPuzzle");
}

// The inlay tiles: every picture lies on two tiles, all face up; equal ones
// are paired, one pair after the other.
inline void PlayInlayTiles(Player& p, ChapterTwoResult& r)
{
    CloseBubbles(p);
    Look look = WaitForState(p, "board", "playing", 20000);
    p.Shot("c2-inlay-tiles");
    for (int round = 0; round < 40; ++round) {
        look = p.See();
        if (look.Get("board") != "playing") break;
        std::map<std::string, std::vector<Point>> byPicture;
        for (const Spot& s : look.Spots("tiles"))
            if (s.kind.empty()) byPicture[s.name].push_back(s.at);
        auto pair = std::find_if(byPicture.begin(), byPicture.end(),
                                 [](const std::pair<const std::string, std::vector<Point>>& e) { return e.second.size() >= 2; });
        Require(pair != byPicture.end(), "no two equal tiles left on the board", p);
        p.Click(pair->second[0], 400).Click(pair->second[1], 900);
        ++r.tilePairs;
        if (r.tilePairs == 3) p.Shot("c2-inlay-tiles-half");
    }
    look = p.See();
    Require(look.Get("board") == "won" || look.top != "DecorativeInlayPuzzle", "the tiles are not all paired", p);
    p.WaitWhile("DecorativeInlayPuzzle");
}

// The lamps a scroll shows burning: the scroll N is level N's pattern, read
// from the puzzle's level file (the picture of the scroll draws it).
inline std::vector<bool> ScrollPattern(const std::string& scroll, int lamps)
{
    std::vector<bool> want(lamps, false);
    TXmlNode doc;
    if (!doc.ParseFile(str(LevelPath("HangingLampPuzzle").c_str()))) return want;
    TXmlNode* levels = doc.GetChild("Level") ? doc.GetChild("Level")->GetChild("LevelsData") : nullptr;
    if (!levels) return want;
    const int wanted = std::atoi(scroll.substr(6).c_str());
    levels->ResetChildren();
    int n = 0;
    while (TXmlNode* level = levels->GetNextChild("LevelInitLampLit"))
        if (++n == wanted) {
            std::istringstream in(level->GetAttribute("requiredData").c_str());
            for (int i; in >> i;)
                if (i >= 0 && i < lamps) want[i] = true;
        }
    return want;
}

inline int LitBowls(const Look& look)
{
    int lit = 0;
    for (const Spot& s : look.Spots("bowls")) lit += s.name == "lit";
    return lit;
}

// A scroll picked from the bar, read while it is shown large and clicked
// away; its name (scrolls that look alike lie on one place of the bar, and
// the one on top is the one picked).
inline std::string ReadAScroll(Player& p, const std::string& wanted)
{
    Look look = p.See();
    std::string pick = look.Has("bar", wanted) ? wanted : "";
    for (const Spot& s : look.Spots("bar"))
        if (pick.empty() && s.name.compare(0, 6, "Scroll") == 0 && s.name != "Scroll1") pick = s.name;
    Require(!pick.empty(), "no scroll in the bar to read " + wanted, p);
    PickFromBar(p, pick);
    std::string shown;
    for (int waited = 0;; waited += 250) {
        shown = p.See().Get("scroll");
        if (shown != "-" && shown != "moving" && !shown.empty()) break;
        Require(waited < 6000, "the scroll picked is not shown", p);
        p.Wait(250);
    }
    const std::string name = p.Last().Spots("scroll").at(0).name;
    p.Shot("c2-hanging-lamps-" + name);
    p.Click(p.Last().SpotOf("scroll", name), 300);
    WaitForState(p, "scroll", "-", 3000);
    return name;
}

// The hanging lamps: before each level its scroll (the scroll of that number)
// is read, then the lamps are set to its pattern. In the second level one
// lamp is clicked by mistake first and the lever pulled to start again. After
// the fourth bowl the loading screen leads on.
inline void PlayHangingLamps(Player& p, ChapterTwoResult& r)
{
    CloseBubbles(p);
    p.Shot("c2-hanging-lamps");
    std::set<std::string> read;
    for (int level = 0; level < 4; ++level) {
        Look look = WaitForState(p, "lighting", "0");
        Require(LitBowls(look) == level, "the bowls do not show level " + std::to_string(level + 1), p);
        const std::string scroll = "Scroll" + std::to_string(level + 1);
        for (int tries = 0; !read.count(scroll); ++tries) {
            Require(tries < 4, scroll + " is never shown", p);
            read.insert(ReadAScroll(p, scroll));
        }
        look = p.See();
        LampGridSeen grid = SeeLamps(look, "lamps");
        if (level == 1) {
            // A lamp clicked by mistake; the lever lights the start again.
            p.Click(grid.at[4], 500);
            ++r.lampClicks;
            look = p.See();
            const std::vector<Spot> lever = look.Spots("lever");
            Require(!lever.empty(), "no lever", p);
            p.Click(lever[0].at, 300);
            WaitForState(p, "lever", "still@" + std::to_string(lever[0].at.x) + "," + std::to_string(lever[0].at.y));
            look = WaitForState(p, "lighting", "0");
            const LampGridSeen again = SeeLamps(look, "lamps");
            Require(again.lit == grid.lit, "the lever did not light the level's start again", p);
            grid = again;
        }
        const std::vector<int> clicks = LampClicks(grid, ScrollPattern(scroll, grid.rows * grid.cols));
        for (int i : clicks) {
            p.Click(grid.at[i], 400);
            ++r.lampClicks;
        }
        p.Wait(700);
        Require(LitBowls(p.See()) == level + 1, "the lamps burn as " + scroll + " shows but no bowl lit", p);
        p.Shot("c2-hanging-lamps-level" + std::to_string(level + 1));
        if (level < 3) p.Wait(2000);
    }
}

// ---- the chapter ----

// Walks to target through exits, one scene at a time, each new scene shot once.
inline void Walk(Player& p, const std::string& target, ChapterTwoResult& r)
{
    CloseBubbles(p);  // a scene a puzzle led back to greets the player first
    std::vector<std::string> route = Route(Here(p), target);
    Require(!route.empty() || Here(p) == target, "no way to " + target, p);
    for (const std::string& next : route) {
        WalkTo(p, next);
        if (std::find(r.walked.begin(), r.walked.end(), next) == r.walked.end()) p.Shot("c2-" + next);
        r.walked.push_back(next);
    }
}

// From chapter 2's map on screen to chapter 3's map.
inline void PlayChapterTwo(Player& p, ChapterTwoResult& r)
{
    Look look = p.WaitFor("MapScreenChapter2");
    r.scarabsAtStart = look.Number("scarabs");
    p.Shot("c2-map");
    // The glowing place on the map: the maze's gate.
    p.Click({110, 140}, 300);
    p.WaitFor("TombMaze36");
    CloseBubbles(p);
    PickScarabs(p);
    p.Shot("c2-TombMaze36");
    r.walked.push_back("TombMaze36");

    // Left from the scarab hall: a dead end with the rock screen, which leads
    // back into it.
    Walk(p, "TombMaze38", r);
    Press(p, "RockScreen");
    p.Shot("c2-rock-screen");
    Require(p.See().Get("strip") == "0", "a rock strip on the rock screen", p);
    WalkTo(p, WaysOut("RockScreen").at(0).target);
    p.WaitFor("TombMaze38");  // back in the passage

    // Back through the scarab hall and right: the wall of torches.
    Walk(p, "TombMaze40", r);
    Press(p, "WallLampPuzzle", false);
    PlayWallLamps(p, r);
    p.WaitFor("TombMaze40");  // back in the hall of torches
    Require(p.See().Has("bar", "Scroll1") || p.Last().Number("beyond") > 0, "the wall's scroll is not in the bar", p);

    // Round the loop: right and up to the inlay tiles of the jackal shrine...
    Walk(p, "TombMaze39", r);
    Walk(p, "TombMaze42", r);
    Press(p, "DecorativeInlayPuzzle", false);
    PlayInlayTiles(p, r);
    p.WaitFor("TombMaze42");  // back at the shrine
    // ...and on round it, back to the hall of torches.
    Walk(p, "TombMaze41", r);
    Walk(p, "TombMaze40", r);

    // Up the other side, up again, and left into the collapsed passage: a dead end.
    Walk(p, "TombMaze41", r);
    Walk(p, "TombMaze43", r);
    Walk(p, "TombMaze45", r);
    Walk(p, "TombMaze44", r);

    // The burial chamber.
    Press(p, "TombChamberHOG");
    p.Shot("c2-chamber");
    r.chamber = FindEverything(p, p.takeScarabs, "c2-chamber");
    p.Shot("c2-chamber-done");
    WalkTo(p, "TombMaze44");
    r.walked.push_back("TombMaze44");

    // The sealed door and its bronze key.
    Walk(p, "TombMaze46", r);
    UseItem(p, "bronzeKey");
    p.Shot("c2-TombMaze46-open");

    // Through the door; right into a dead end, then up to the lamps.
    Walk(p, "TombMaze49", r);
    Walk(p, "TombMaze48", r);
    Press(p, "HangingLampPuzzle", false);
    PlayHangingLamps(p, r);

    p.WaitFor("LoadingBarWindow", 6000);
    p.Wait(800).Shot("c2-loading");  // once it has faded in
    p.WaitWhile("LoadingBarWindow", 20000);
    look = p.WaitFor("MapScreenChapter3", 10000);
    p.Wait(1000).Shot("c2-chapter3-map");
    r.scarabsAtEnd = look.Number("scarabs");
    r.clock = p.Clock();
}

// A home saved at chapter 2's map, played on to chapter 3's map and closed
// there (the map is saved as the current screen). The script sent is home/chapter2.play; a stuck run throws Stuck
// with the game's last output.
inline void PlayChapterTwoFromSave(const std::string& home, ChapterTwoResult& r, bool takeScarabs = true)
{
    fs::create_directories(fs::path(home) / "shots");
    Player p(home, (fs::path(home) / "chapter2.play").string());
    p.takeScarabs = takeScarabs;
    try {
        PastTheLogos(p);
        ContinueGame(p, "MapScreenChapter2");
        PlayChapterTwo(p, r);
    } catch (const Stuck& stuck) {
        p.End();
        throw Stuck(std::string(stuck.what()) + "\n" + p.Log());
    }
    // The map has no pause dialog: the player quits there with the close button.
    p.Close();
    const int code = p.End();
    if (code != 0) throw Stuck("the game ended with " + std::to_string(code) + "\n" + p.Log());
}

}  // namespace play
