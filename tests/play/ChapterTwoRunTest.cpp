// Chapter 2 played by its own clicks, from the save chapter 1's run leaves at
// chapter 2's map to chapter 3's map; the store then holds chapter 3's map,
// what the chapter completes, and the score and scarabs of both chapters.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>

#include "../e2e/GameRun.h"
#include "ChapterOne.h"
#include "ChapterTwo.h"
#include "Tally.h"
#include "modules/ModuleRegistry.h"

using namespace play;

namespace {

struct Stored {
    str screen;
    int chapter = 0;
    std::vector<std::string> completed;  // chapter 2's modules stored completed
};

Stored ReadStore(const std::string& home)
{
    Stored stored;
    gamerun::WithStore(home, [&](UserManager& users) {
        users.SetCurrentUser(0, false);
        SaveGameData& save = SaveGameData::GetInstance();
        save.LoadCurrentScreen();
        stored.screen = save.CurrentScreenName();
        stored.chapter = save.CurrentScreenNum();
    });
    for (const auto& entry : gamerun::CompletedModules(home))
        if (entry.second && ModuleRegistry::GetInstance().GetAllModules().at(str(entry.first.c_str())).chapterIndex == 1)
            stored.completed.push_back(entry.first);
    return stored;
}

}  // namespace

TEST(GameRun, ChapterTwoFromItsMapThroughTheTombMazeToChapterThreesMap)
{
    const fs::path dir = FreshRunDir("chapter2");
    ChapterOneResult first;
    ChapterTwoResult r;
    auto started = std::chrono::steady_clock::now();
    try {
        PlayChapterOne(dir.string(), first);
        started = std::chrono::steady_clock::now();
        PlayChapterTwoFromSave(dir.string(), r);
    } catch (const Stuck& stuck) {
        FAIL() << stuck.what();
    }
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::cout << "chapter 2: " << r.clock / 1000.0 << " s on the game's clock, " << wall << " s wall; " << r.torchClicks
              << " torch clicks, " << r.tilePairs << " tile pairs, " << r.lampClicks << " lamp clicks" << std::endl;

    // Every passage walked, the dead ends and both ways round the loop included.
    for (int n = 36; n <= 49; ++n)
        EXPECT_NE(std::find(r.walked.begin(), r.walked.end(), "TombMaze" + std::to_string(n)), r.walked.end())
            << "TombMaze" << n << " was never entered";
    EXPECT_GT(r.chamber.finds, 0);

    // The score and the scarabs as the level files and the finds of both chapters work them out.
    const Worth one = ChapterWorth(dir.string(), 1), two = ChapterWorth(dir.string(), 2);
    const std::pair<int, int> score = SavedScore(dir.string());
    EXPECT_EQ(two.scarabs, two.scarabsThere) << "every scarab of chapter 2 was found";
    EXPECT_EQ(r.scarabsAtEnd - r.scarabsAtStart, two.scarabs);
    EXPECT_EQ(score.first, one.score + two.score);
    EXPECT_EQ(score.second, one.scarabs + two.scarabs);
    std::cout << "chapter 2: score " << score.first << ", scarabs " << score.second << std::endl;

    Stored stored = ReadStore(dir.string());
    EXPECT_EQ(stored.screen, "MapScreenChapter3");
    EXPECT_EQ(stored.chapter, 3);
    // What completes in this chapter: the two puzzles that hand out or open
    // the way, the burial chamber, and the sealed door once its key turned. The
    // hanging lamps keep nothing (the next chapter follows at once), and the
    // passages have nothing to finish.
    std::sort(stored.completed.begin(), stored.completed.end());
    EXPECT_EQ(stored.completed, (std::vector<std::string>{"DecorativeInlayPuzzle", "TombChamberHOG", "TombMaze46",
                                                          "WallLampPuzzle"}));
}
