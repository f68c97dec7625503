// Chapter 3 played by its own clicks, from the save the chapter 2 run leaves
// at chapter 3's map (after the chapter 1 run) to chapter 4's map; the store
// then names chapter 4's map, holds every module of the chapter that play
// completes as completed, and the score and scarabs of the three chapters.
// The play scripts and the screenshots are kept in <build>/game-run/chapter3/.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <iostream>

#include "ChapterOne.h"
#include "ChapterThree.h"
#include "ChapterTwo.h"
#include "Harness.h"
#include "Tally.h"
#include "e2e/GameRun.h"
#include "modules/ModuleRegistry.h"

using namespace play;

TEST(GameRun, ChapterThreeFromItsMapToChapterFoursMap)
{
    const fs::path dir = FreshRunDir("chapter3");
    ChapterOneResult one;
    ChapterTwoResult two;
    ChapterThreeResult r;
    auto started = std::chrono::steady_clock::now();
    try {
        PlayChapterOne(dir.string(), one);
        PlayChapterTwoFromSave(dir.string(), two);
        started = std::chrono::steady_clock::now();
        PlayChapterThreeFromSave(dir.string(), r);
    } catch (const Stuck& stuck) {
        FAIL() << stuck.what();
    }
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::cout << "chapter 3: " << r.clock / 1000.0 << " s on the game's clock, " << wall << " s wall; wall "
              << r.wallClicks << " clicks, " << r.wallResets << " resets; niche " << r.nicheClicks << " clicks, "
              << r.nicheResets << " resets; " << r.pyramidLevels << " pyramid levels" << std::endl;

    EXPECT_GE(r.offerings.finds, 10);
    EXPECT_EQ(r.pyramidLevels, 3);
    // The score and the scarabs as the level files and the finds of the three chapters work them out.
    const Worth first = ChapterWorth(dir.string(), 1), second = ChapterWorth(dir.string(), 2),
                third = ChapterWorth(dir.string(), 3);
    const std::pair<int, int> score = SavedScore(dir.string());
    EXPECT_EQ(third.scarabs, third.scarabsThere) << "every scarab of chapter 3 was found";
    EXPECT_EQ(score.first, first.score + second.score + third.score);
    EXPECT_EQ(score.second, first.scarabs + second.scarabs + third.scarabs);
    std::cout << "after chapter 3: score " << score.first << ", scarabs " << score.second << std::endl;
    const gamerun::SavedGame saved = gamerun::ReadSavedGame(dir.string());
    EXPECT_EQ(saved.screen, str("MapScreenChapter4"));
    EXPECT_EQ(saved.chapter, 4);
    const std::map<std::string, bool> done = gamerun::CompletedModules(dir.string());
    for (const char* module : {"PyramidHallHOG", "PyramidHall2Scene", "HieroglyphicTwoPuzzle",
                               "HieroglyphicTwoPuzzleUsage1", "PyramidPuzzleUsage1"})
        EXPECT_TRUE(done.count(module) && done.at(module)) << module << " is not stored completed";
}
