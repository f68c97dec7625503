// Chapter 1 played from New Game: the camp, the tent and its hidden-object
// scene, the oasis camp's scene, the pool below the sinkhole, the marker stone
// on the way, the clay pots, the tomb's seal and its inscription, the tomb key;
// the chapter ends in chapter 2's map. The oasis camp is left half done with
// the window's close button, and the next start continues from the menu.
#pragma once

#include <string>

#include "Moves.h"
#include "Puzzles.h"

namespace play {

struct ChapterOneResult {
    HogTally tent, oasis;
    int oasisFirstHalf = 0;
    int sceneScarabs = 0;
    long long clock = 0;  // the game's clock over both starts, ms
};

// The first start of a fresh home: the logos, the player's name, New Game, the
// story skipped; at the camp with its bubbles closed.
inline void NewGame(Player& p, const std::string& name)
{
    Look look = PastTheLogos(p);
    if (look.top == "mustentername") {
        p.Shot("c1-00-name");
        p.Type(name, 300).Click({370, 380}, 1500);
    }
    p.WaitFor("mainmenu");
    p.Wait(1200);  // the menu fades in before it takes clicks
    p.Click(kMenuNewGame, 600);
    p.WaitFor("introMovieDialog", 3000);
    p.Click({320, 370}, 2300);
    p.WaitFor("FlashContainer", 3000);
    p.Shot("c1-01-story");
    p.Click({400, 300}, 100).Click({400, 300}, 100).Click({400, 300}, 900);
    p.WaitFor("LoadingBarWindow", 3000);
    p.Shot("c1-02-loading");
    p.WaitWhile("LoadingBarWindow", 20000);
}

// Up to the close in the middle of the oasis camp's scene.
inline void ChapterOneFirstPart(Player& p, ChapterOneResult& r)
{
    NewGame(p, "Amira");
    p.WaitFor("CampWideViewScene");
    p.Shot("c1-03-camp");
    CloseBubbles(p);
    Press(p, "TentInterior2Scene");
    p.Shot("c1-04-tent");
    Press(p, "CampTentHOG");
    p.Shot("c1-05-tent-hog");
    r.tent = FindEverything(p, p.takeScarabs, "c1-06-tent-hog");
    p.Shot("c1-07-tent-hog-done");
    WalkTo(p, "TentInterior2Scene");
    UseItem(p, "spareKey");
    p.Shot("c1-08-chest-open");
    WalkTo(p, "CampWideViewScene");
    UseItem(p, "dates");
    p.Shot("c1-09-camel-fed");
    WalkTo(p, "DesertPathForkScene");
    p.Shot("c1-10-fork");
    // Father's map on the signpost: the dune top glows as the way on; a click
    // puts the map away.
    Press(p, "MapScreenChapter1");
    p.Wait(1500);
    p.Shot("c1-11-valley-map");
    p.Click({400, 300}, 300);
    p.WaitFor("DesertPathForkScene");
    CloseBubbles(p);
    WalkTo(p, "DesertHillScene");
    p.Shot("c1-12-hill");
    WalkTo(p, "DesertOasisPathScene");
    p.Shot("c1-12b-oasis-path");
    Press(p, "OasisCampHOG");
    p.Shot("c1-13-oasis-hog");
    r.oasisFirstHalf = FindSome(p, 4);
    p.Shot("c1-14-oasis-hog-half");
    // The window's close button, in the middle of the scene.
    p.Close();
}

// From the menu of the second start to chapter 2's map.
inline void ChapterOneSecondPart(Player& p, ChapterOneResult& r)
{
    PastTheLogos(p);
    ContinueGame(p, "OasisCampHOG");
    p.Shot("c1-15-oasis-hog-continued");
    r.oasis = FindEverything(p, p.takeScarabs, "c1-16-oasis-hog");
    p.Shot("c1-17-oasis-hog-done");
    WalkTo(p, "DesertOasisSinkholeScene");
    p.Shot("c1-18-sinkhole");
    UseItem(p, "ropeHook");
    p.Shot("c1-19-rope-fastened");
    Press(p, "WaterRingPuzzle");
    p.Shot("c1-20-pool");
    SolveWaterRings(p);
    // The fountain carries the player up the far side, onto the chalk trail.
    p.WaitFor("DesertPath1Scene");
    CloseBubbles(p);
    PickScarabs(p);
    p.Shot("c1-22-path");
    UseItem(p, "markerStone");
    p.Shot("c1-23-waymarker");
    WalkTo(p, "DesertPath2Scene");
    p.Shot("c1-24-dune-path");
    Press(p, "ClayPotteryPuzzleUsage1");
    p.Shot("c1-25-clay-pots");
    SolveClayPots(p, "ClayPotteryPuzzleUsage1");
    // The last lid shows the way between the dunes: on to the tomb.
    p.WaitFor("TombEntranceScene");
    CloseBubbles(p);
    PickScarabs(p);
    p.Shot("c1-26-tomb-entrance");
    UseItem(p, "scarabAmulet");
    p.Shot("c1-27-seal");
    Press(p, "HieroglyphicsOnePuzzleUsage1");
    p.Shot("c1-28-inscription");
    SolveGlyphs(p, "HieroglyphicsOnePuzzleUsage1");
    // The inscription read, the door opens: its last bubble leads into the tomb.
    p.WaitFor("TombPassage1Scene");
    CloseBubbles(p);
    p.Shot("c1-29-passage");
    UseItem(p, "tombKey", false);
    p.Wait(1500);
    p.Shot("c1-30-door-open");
    CloseBubbles(p);
    // The door's bubble leads on by itself; else through the open door: the
    // loading screen, then chapter 2's map.
    if (p.See().top == "TombPassage1Scene") {
        p.Click(ExitTo("TombPassage1Scene", "MapScreenChapter2"), 300);
        CloseBubbles(p);
    }
    p.WaitFor("LoadingBarWindow", 8000);
    p.Shot("c1-31-loading-chapter-2");
    p.WaitWhile("LoadingBarWindow", 20000);
    p.WaitFor("MapScreenChapter2");
    CloseBubbles(p);
    p.Shot("c1-32-chapter-2-map");
}

// Chapter 1 from New Game in a fresh home, in two starts, left saved at
// chapter 2's map. The play scripts sent are kept in home.
inline void PlayChapterOne(const std::string& home, ChapterOneResult& r, bool takeScarabs = true)
{
    {
        Player p(home, home + "/chapter1-first.play");
        p.takeScarabs = takeScarabs;
        ChapterOneFirstPart(p, r);
        r.clock += p.Clock();
        const int code = p.End();
        if (code != 0) throw Stuck("the first start ended with " + std::to_string(code) + ":\n" + p.Log());
    }
    Player p(home, home + "/chapter1-second.play");
    p.takeScarabs = takeScarabs;
    ChapterOneSecondPart(p, r);
    // The map has no pause dialog: the player quits there with the close button.
    p.Close();
    r.clock += p.Clock();
    const int code = p.End();
    if (code != 0) throw Stuck("the second start ended with " + std::to_string(code) + ":\n" + p.Log());
}

}  // namespace play
