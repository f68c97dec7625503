// Chapter 4 played from its map: the gate between the sphinx's paws, the
// passage and its glyph panel, which opens the treasure chamber; the chamber's
// hidden-object scene (the sphinx key and six gems of the lid); the bronze
// door; the jars in the heart of the sphinx, whose last lid opens the stair to
// the burial hall; the sarcophagus lid set with the eight gems of chapters 3
// and 4. Then the end: fewer than 35 scarabs give the good-work bubble and the
// ending movie; 35 or more the bonus dialog, whose button opens the bonus
// pyramid, won, then the ending movie. Both end at the main menu.
#pragma once

#include <string>

#include "ChapterThree.h"
#include "ChapterTwo.h"
#include "Moves.h"
#include "Puzzles.h"
#include "../e2e/GameRun.h"

namespace play {

// A player at chapter 4's map with what chapter 3 leaves in the bar: the
// sceptre and the gem tile of the lid.
inline void SaveAtChapterFoursMap(const std::string& home)
{
    gamerun::MakeSave(home, "MapScreenChapter4", 4, {"TScepter1", "TTile5"}, "Modules/Chapter4/SarcophagusPuzzle/Image/");
}

struct ChapterFourResult {
    HogTally chamber;
    bool bonus = false;
    int bonusLevels = 0;  // the bonus pyramid's levels won
    int scarabs = -1;     // as the burial hall showed them, before the lid
    int score = -1;       // as the lid showed it when it was solved
    long long clock = 0;  // the game's clock of the start, ms (a right click's 50 ms not counted)
};

// The sarcophagus lid: each empty socket gets the gem of its shape from the
// bar, then right clicks turn a crooked gem until it locks. Ends when the lid
// shows solved.
inline void SolveSarcophagus(Player& p)
{
    for (int round = 0; round < 60; ++round) {
        Look look = p.See();
        if (look.Get("lid") == "solved") return;
        Require(!look.Get("slots").empty(), "no sarcophagus lid on screen", p);
        bool moved = false;
        for (const Spot& slot : look.Spots("slots")) {
            if (slot.kind == "empty") {
                PickFromBar(p, slot.name);
                Require(Unword(p.See().Get("carrying")) == slot.name, "the bar did not hand out " + slot.name, p);
                p.Click(slot.at, 600);
                moved = true;
                break;
            }
            if (slot.kind == "set") {
                p.Move(slot.at).Wait(100).Send("rclick " + Player::Xy(slot.at));
                p.Wait(500);
                moved = true;
                break;
            }
        }
        Require(moved, "a lid with every gem locked that is not solved", p);
    }
    throw Stuck("a sarcophagus lid that is never solved; the screen shows:\n" + p.Last().Text());
}

// The ending movie, then the main menu (the movie cannot be skipped).
inline void WatchTheEnding(Player& p, const std::string& shotName)
{
    p.WaitFor("FlashContainer", 8000);
    p.Wait(3000).Shot(shotName);
    p.WaitFor("mainmenu", 140000, 2000);
}

// From chapter 4's map to the main menu after the ending.
inline void PlayChapterFour(Player& p, ChapterFourResult& r)
{
    p.WaitFor("MapScreenChapter4", 20000);
    CloseBubbles(p);
    p.Shot("c4-01-map");
    p.Click(ExitTo("MapScreenChapter4", "SphinxEntranceScene"), 300);
    p.WaitFor("SphinxEntranceScene");
    CloseBubbles(p);
    PickScarabs(p);
    p.Shot("c4-02-entrance");
    WalkTo(p, "SphinxPassageScene");
    p.Shot("c4-03-passage");
    Require(!p.See().Has("buttons", "SphinxChamberHOG"), "the treasure chamber is open before the glyph panel", p);

    // The glyph panel opens the treasure chamber.
    Press(p, "HieroglyphicsOnePuzzle");
    p.Shot("c4-04-glyph-panel");
    SolveGlyphs(p, "HieroglyphicsOnePuzzle");
    p.WaitFor("SphinxChamberHOG");
    CloseBubbles(p);
    p.Shot("c4-05-chamber-hog");
    r.chamber = FindEverything(p, p.takeScarabs, "c4-06-chamber-hog");
    p.Shot("c4-07-chamber-hog-done");
    WalkTo(p, "SphinxPassageScene");
    UseItem(p, "sphinxKey");
    p.Shot("c4-08-door-open");
    WalkTo(p, "SphinxScene");
    p.Shot("c4-09-heart");

    // The jars open the stair to the burial hall.
    Press(p, "ClayPotteryPuzzleUsage2");
    p.Shot("c4-10-jars");
    SolveClayPots(p, "ClayPotteryPuzzleUsage2");
    p.WaitFor("SarcophagusScene");
    CloseBubbles(p);
    PickScarabs(p);
    p.Shot("c4-11-burial-hall");
    r.scarabs = p.See().Number("scarabs");

    Press(p, "SarcophagusPuzzle", false);
    p.Shot("c4-12-lid");
    CloseBubbles(p);
    SolveSarcophagus(p);
    r.score = p.See().Number("score");
    p.Wait(1000).Shot("c4-13-lid-solved");

    // 2.5 s after the last gem: the good-work bubble, or the bonus dialog.
    Look look = p.See();
    for (int waited = 0; !look.Bubble() && look.Get("dialog") != "BonusYesNoDialog"; waited += 250) {
        Require(waited < 8000, "nothing follows the solved lid", p);
        p.Wait(250);
        look = p.See();
    }
    if (look.Get("dialog") == "BonusYesNoDialog") {
        r.bonus = true;
        p.Wait(1200).Shot("c4-14-bonus-dialog");
        p.Click(p.See().SpotOf("button", "yesButton"), 600);
        p.WaitFor("PyramidPuzzleUsage2");
        CloseBubbles(p);
        p.Shot("c4-15-bonus-pyramid");
        r.bonusLevels = SolvePyramid(p, "PyramidPuzzleUsage2", "c4-16-bonus-pyramid");
        p.Wait(1200).Shot("c4-17-bonus-last-bubble");
        CloseBubbles(p);
        WatchTheEnding(p, "c4-18-ending");
    } else {
        p.Wait(1200).Shot("c4-14-good-work");
        CloseBubbles(p);
        WatchTheEnding(p, "c4-15-ending");
    }
    p.Shot("c4-99-menu");
}

}  // namespace play
