// The whole game as players play it, by its own clicks: New Game, the four
// chapters one start after the other, every scarab found, the bonus dialog and
// the bonus pyramid, the ending and the main menu; then a second player of the
// same home who finds no scarabs of their own and ends without the bonus.
// Chapter 4 is also played alone from a save at its map. The ends are checked
// in the store and in the high-score file. The play scripts and the
// screenshots are kept in <build>/game-run/<name>/.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

#include "ChapterFour.h"
#include "ChapterOne.h"
#include "Tally.h"
#include "../e2e/GameRun.h"

using namespace play;

namespace {

// Chapter 4 from the save at its map to the main menu.
void RunChapterFour(const std::string& home, const std::string& script, ChapterFourResult& r, bool takeScarabs = true)
{
    Player p(home, home + "/" + script);
    p.takeScarabs = takeScarabs;
    try {
        PastTheLogos(p);
        p.Wait(1200);  // the menu fades in
        ContinueGame(p, "MapScreenChapter4");
        PlayChapterFour(p, r);
    } catch (const Stuck& stuck) {
        p.End();
        throw Stuck(std::string(stuck.what()) + "\n" + p.Log());
    }
    r.clock = p.Clock();
    const int code = p.End();
    if (code != 0) throw Stuck("the game ended with " + std::to_string(code) + "\n" + p.Log());
}

// A second player for the home, added on the menu's player list (who is then
// the current player), and the game quit there.
void AddPlayer(const std::string& home, const std::string& name)
{
    Player p(home, home + "/add-" + name + ".play");
    try {
        PastTheLogos(p);
        p.Wait(1200);
        p.Click({75, 576}, 800);  // the change-player button under the welcome
        p.WaitFor("chooseplayer");
        p.Shot("players");
        p.Click({580, 132}, 300).Type(name, 300);
        p.Click({500, 186}, 800);  // Add
        p.WaitFor("chooseplayer");
        p.Click({660, 520}, 800);  // Done
        p.WaitFor("mainmenu");
        p.Shot("players-" + name);
        p.Close();
    } catch (const Stuck& stuck) {
        p.End();
        throw Stuck(std::string(stuck.what()) + "\n" + p.Log());
    }
    const int code = p.End();
    if (code != 0) throw Stuck("the game ended with " + std::to_string(code) + "\n" + p.Log());
}

double Seconds(std::chrono::steady_clock::time_point since)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

}  // namespace

TEST(WholeGame, ChapterFourFromItsMapEndsWithTheGoodWorkBubbleBelowThirtyFiveScarabs)
{
    const fs::path dir = FreshRunDir("chapter4");
    SaveAtChapterFoursMap(dir.string());
    ChapterFourResult r;
    const auto started = std::chrono::steady_clock::now();
    try {
        RunChapterFour(dir.string(), "chapter4.play", r);
    } catch (const Stuck& stuck) {
        FAIL() << stuck.what();
    }
    std::cout << "chapter 4: " << r.clock / 1000.0 << " s on the game's clock, " << Seconds(started) << " s wall"
              << std::endl;
    EXPECT_FALSE(r.bonus);
    EXPECT_GE(r.chamber.finds, 7) << "the treasure chamber's list";
    const std::pair<int, int> saved = SavedScore(dir.string());
    EXPECT_EQ(saved.first, r.score) << "the score the lid showed is the one saved";
    EXPECT_EQ(saved.second, r.scarabs);
    EXPECT_GT(saved.first, 0);
    EXPECT_EQ(HighScoreOf(dir.string(), "Amira"), saved.first) << "the final score is in the high-score table";
}

TEST(WholeGame, NewGameToTheEndWithEveryScarabAndTheBonusThenAPlayerWithoutTheBonus)
{
    const fs::path dir = FreshRunDir("whole-game");
    const std::string home = dir.string();
    ChapterFourResult amira, nefret;
    auto started = std::chrono::steady_clock::now();
    long long clock = 0;
    try {
        ChapterOneResult r1;
        PlayChapterOne(home, r1);
        ChapterTwoResult r2;
        PlayChapterTwoFromSave(home, r2);
        ChapterThreeResult r3;
        PlayChapterThreeFromSave(home, r3);
        RunChapterFour(home, "chapter4.play", amira);
        clock = r1.clock + r2.clock + r3.clock + amira.clock;
    } catch (const Stuck& stuck) {
        FAIL() << stuck.what();
    }
    std::cout << "whole game, every scarab: " << clock / 1000.0 << " s on the game's clock, " << Seconds(started)
              << " s wall" << std::endl;
    EXPECT_TRUE(amira.bonus) << "every scarab found: the bonus dialog";
    EXPECT_GE(amira.scarabs, 35);
    EXPECT_EQ(amira.bonusLevels, 3);
    const std::pair<int, int> saved = SavedScore(home, 0);
    EXPECT_EQ(saved.second, amira.scarabs);
    EXPECT_GE(saved.first, amira.score);
    EXPECT_EQ(HighScoreOf(home, "Amira"), saved.first) << "the final score is in the high-score table";

    // Another player of the same home: New Game without picking up a scarab.
    started = std::chrono::steady_clock::now();
    try {
        AddPlayer(home, "Nefret");
        ChapterOneResult r1;
        PlayChapterOne(home, r1, false);
        ChapterTwoResult r2;
        PlayChapterTwoFromSave(home, r2, false);
        ChapterThreeResult r3;
        PlayChapterThreeFromSave(home, r3, false);
        RunChapterFour(home, "chapter4-nefret.play", nefret, false);
        clock = r1.clock + r2.clock + r3.clock + nefret.clock;
    } catch (const Stuck& stuck) {
        FAIL() << stuck.what();
    }
    std::cout << "whole game, second player: " << clock / 1000.0 << " s on the game's clock, " << Seconds(started)
              << " s wall" << std::endl;
    EXPECT_FALSE(nefret.bonus);
    EXPECT_EQ(nefret.scarabs, 0) << "no scarab picked up anywhere";
    const std::pair<int, int> second = SavedScore(home, 1);
    EXPECT_EQ(second.second, nefret.scarabs);
    EXPECT_EQ(HighScoreOf(home, "Nefret"), second.first) << "the second player's score is in the table too";
    EXPECT_EQ(HighScoreOf(home, "Amira"), saved.first) << "the first player's entry stays";
    EXPECT_EQ(gamerun::ReadSavedGame(home).players, 2);
}
