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
    HogTally tent, oasisFirstHalf, oasisRest;
    long long clockAtClose = 0;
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
    r.tent = FindEverything(p, true, "c1-06-tent-hog");
    p.Shot("c1-07-tent-hog-done");
    WalkTo(p, "TentInterior2Scene");
    UseItem(p, "spareKey");
    p.Shot("c1-08-chest-open");
    WalkTo(p, "CampWideViewScene");
    UseItem(p, "dates");
    p.Shot("c1-09-camel-fed");
    WalkTo(p, "DesertPathForkScene");
    p.Shot("c1-10-fork");
    WalkTo(p, "DesertHillScene");
    p.Shot("c1-11-hill");
    WalkTo(p, "DesertOasisPathScene");
    p.Shot("c1-12-oasis-path");
    Press(p, "OasisCampHOG");
    p.Shot("c1-13-oasis-hog");
}

}  // namespace play
