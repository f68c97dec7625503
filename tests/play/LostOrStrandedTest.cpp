// Played as a player plays the real program: nothing the player carries is
// lost on the way out, and no finished puzzle leaves the player without a way
// on. Each run starts from a store that puts the player just before the
// place, as an earlier part of the game leaves it.
// - Gems set in the sarcophagus lid, then Escape, the main menu and yes to
//   saving: Continue finds all eight in the bar and the lid can be set.
// - The game closed while the bonus dialog is up: Continue opens the finished
//   lid with the dialog alone, and its OK opens the bonus pyramid.
// - A scroll opened just after the fourth lamp level is won: it is used up
//   with the rest of the inventory and never reaches chapter 3.
// - The pyramid field, both times: the HUD's Help answers.
// - The game closed just after the last jar is won: Continue, out by the left
//   exit, and up the heart's stair to the burial hall.
// The play scripts and screenshots are kept in <build>/game-run/lost-*/.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ChapterFour.h"
#include "ChapterTwo.h"
#include "Moves.h"
#include "Player.h"
#include "bwlib/files.h"
#include "e2e/GameRun.h"
#include "puzzles/sarcophagus/SarcophagusPuzzle.h"

using namespace play;

namespace {

using SavedItem = storedgame::Item;

// A returning player "Amira" in scene of chapter, with these items and scarabs.
void MakeSave(const fs::path& home, const str& scene, int chapter, const std::vector<SavedItem>& items, int scarabs = 0)
{
    gamerun::MakeSaveHolding(home.string(), scene, chapter, items, scarabs);
}

std::vector<SavedItem> LidGems()
{
    return storedgame::ItemsIn("Modules/Chapter4/SarcophagusPuzzle/Image/", SarcophagusPuzzle::FinaleItems());
}

// Every item the bar holds, those beyond its arrows too.
int ItemsInBar(const Look& look)
{
    return static_cast<int>(look.Spots("bar").size()) + look.Number("beyond");
}

// Plays f with a player on home; a stuck step fails the test with the game's output.
template <class F>
void Play(const fs::path& home, const std::string& name, F f)
{
    Player p(home.string(), (home / (name + ".play")).string());
    try {
        PastTheLogos(p);
        f(p);
    } catch (const Stuck& stuck) {
        p.End();
        FAIL() << stuck.what() << "\n" << p.Log();
    }
    p.Close();
    EXPECT_EQ(0, p.End()) << p.Log();
}

class LostOrStranded : public ::testing::Test {
protected:
    void SetUp() override { BwSetDataRoots({DUNEHOLD_DATA_DIR}); }
};

}  // namespace

TEST_F(LostOrStranded, GemsSetInTheLidComeBackAfterTheMainMenu)
{
    const fs::path home = FreshRunDir("lost-lid-gems");
    MakeSave(home, "SarcophagusScene", 4, LidGems());
    Play(home, "set-two-then-menu", [](Player& p) {
        ContinueGame(p, "SarcophagusScene");
        Press(p, "SarcophagusPuzzle");
        for (int set = 0; set < 2; ++set) {
            const Spot slot = p.See().Spots("slots").at(set);
            PickFromBar(p, slot.name);
            p.Click(slot.at, 600);
            CloseBubbles(p, 300);
        }
        Look look = p.See();
        Require(ItemsInBar(look) == 6, "two gems are not set", p);
        p.Shot("lid-two-set");
        SaveToMenu(p);
        ContinueGame(p, "SarcophagusPuzzle");
        look = p.See();
        p.Shot("lid-after-continue");
        EXPECT_EQ(ItemsInBar(look), 8) << look.Text();
        for (const Spot& slot : look.Spots("slots")) EXPECT_EQ(slot.kind, "empty") << slot.name;
        SolveSarcophagus(p);
    });
}

TEST_F(LostOrStranded, TheBonusDialogClosedWithTheGameLeadsToTheBonusPyramid)
{
    const fs::path home = FreshRunDir("lost-bonus-dialog");
    MakeSave(home, "SarcophagusScene", 4, LidGems(), 35);
    Play(home, "solve-then-close", [](Player& p) {
        ContinueGame(p, "SarcophagusScene");
        Press(p, "SarcophagusPuzzle");
        SolveSarcophagus(p);
        WaitForState(p, "dialog", "BonusYesNoDialog", 8000);
    });
    Play(home, "continue-to-the-bonus", [](Player& p) {
        ContinueGame(p, "SarcophagusPuzzle");
        Look look = WaitForState(p, "dialog", "BonusYesNoDialog", 8000);
        p.Wait(1200).Shot("bonus-after-continue");
        look = p.See();
        EXPECT_EQ(look.Get("lid"), "solved") << "the finished lid is shown";
        EXPECT_EQ(ItemsInBar(look), 0);
        p.Click(look.SpotOf("button", "yesButton"), 600);
        p.WaitFor("PyramidPuzzleUsage2", 8000);
        CloseBubbles(p);
        Require(p.See().Get("grid") != "-", "no bonus board", p);
    });
}

TEST_F(LostOrStranded, AScrollOpenedAsTheLastLampLevelIsWonIsUsedUp)
{
    const fs::path home = FreshRunDir("lost-lamp-scroll");
    std::vector<SavedItem> scrolls;
    for (const char* name : {"Scroll1", "Scroll2", "Scroll3", "Scroll4"})
        scrolls.push_back({name, "Modules/Chapter2/WallLampPuzzle/Image/scroll",
                           "Modules/Chapter2/WallLampPuzzle/Image/scrollInv"});
    MakeSave(home, "HangingLampPuzzle", 2, scrolls);
    Play(home, "win-with-a-scroll-open", [](Player& p) {
        ContinueGame(p, "HangingLampPuzzle");
        for (int level = 0; level < 4; ++level) {
            Look look = WaitForState(p, "lighting", "0");
            const LampGridSeen grid = SeeLamps(look, "lamps");
            const std::string scroll = "Scroll" + std::to_string(level + 1);
            for (int i : LampClicks(grid, ScrollPattern(scroll, grid.rows * grid.cols))) p.Click(grid.at[i], 400);
            if (level < 3) p.Wait(2200);
        }
        // Within the two seconds of the fourth win: a scroll from the bar.
        PickFromBar(p, "Scroll1");
        p.Wait(2500).Shot("lamps-last-level-won");
        Look look = p.See();
        EXPECT_EQ(look.Get("scroll"), "-") << "a scroll stays on the screen after the inventory was used up";
        p.WaitFor("LoadingBarWindow", 6000);
        p.WaitWhile("LoadingBarWindow", 20000);
        look = p.WaitFor("MapScreenChapter3", 10000);
        EXPECT_EQ(ItemsInBar(look), 0) << look.Text();
    });
}

TEST_F(LostOrStranded, ThePyramidFieldsAnswerHelp)
{
    const struct {
        const char* module;
        int chapter;
    } fields[] = {{"PyramidPuzzleUsage1", 3}, {"PyramidPuzzleUsage2", 4}};
    for (const auto& field : fields) {
        SCOPED_TRACE(field.module);
        const fs::path home = FreshRunDir(std::string("lost-help-") + field.module);
        MakeSave(home, field.module, field.chapter, {});
        Play(home, "help", [&](Player& p) {
            ContinueGame(p, field.module);
            p.Click(p.See().SpotOf("hud", "help"), 300);
            Look look = p.See();
            for (int waited = 0; !look.Bubble() && waited < 2000; waited += 250) look = p.Wait(250).See();
            p.Wait(1000).Shot("help");
            EXPECT_TRUE(look.Bubble()) << "the HUD's Help shows nothing";
        });
    }
}

TEST_F(LostOrStranded, JarsWonJustBeforeTheGameClosedStillLeadUpToTheBurialHall)
{
    const fs::path home = FreshRunDir("lost-jars");
    MakeSave(home, "ClayPotteryPuzzleUsage2", 4, {});
    Play(home, "win-then-close", [](Player& p) {
        ContinueGame(p, "ClayPotteryPuzzleUsage2");
        // The jars, as SolveClayPots plays them, until the last level is won.
        for (int round = 0; p.See().Get("level") != "4"; ++round) {
            Require(round < 400, "the jars are never won", p);
            const Look look = p.Last();
            if (look.Bubble())
                CloseBubbles(p, 300);
            else if (!ClayPotsMove(p, look))
                p.Wait(300);
        }
    });
    // Closed within the three seconds before the closing bubble.
    Play(home, "continue-and-climb", [](Player& p) {
        ContinueGame(p, "ClayPotteryPuzzleUsage2");
        p.Shot("jars-after-continue");
        p.Click(ExitTo("ClayPotteryPuzzleUsage2", "SphinxScene"), 300);
        p.WaitFor("SphinxScene");
        CloseBubbles(p);
        p.Shot("heart-after-the-jars");
        p.Click(ExitTo("SphinxScene", "SarcophagusScene"), 300);
        p.WaitFor("SarcophagusScene", 5000);
    });
}
