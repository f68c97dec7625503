// The real program played by its own clicks from New Game through chapter 1,
// stopped halfway with the window's close button and continued from the menu,
// to chapter 2's map. The play scripts sent and the screenshots are kept in
// <build>/game-run/chapter1/.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

#include "ChapterOne.h"
#include "Tally.h"
#include "../e2e/GameRun.h"

using namespace play;

TEST(GameRun, ChapterOneFromNewGameToChapterTwosMap)
{
    const fs::path dir = FreshRunDir("chapter1");
    ChapterOneResult r;
    const auto started = std::chrono::steady_clock::now();
    try {
        PlayChapterOne(dir.string(), r);
    } catch (const Stuck& stuck) {
        FAIL() << stuck.what();
    }
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::cout << "chapter 1: " << r.clock / 1000.0 << " s on the game's clock, " << wall << " s wall" << std::endl;

    const gamerun::SavedGame saved = gamerun::ReadSavedGame(dir.string());
    EXPECT_EQ(saved.screen, "MapScreenChapter2");
    EXPECT_EQ(saved.chapter, 2);
    EXPECT_TRUE(saved.items.empty()) << "every item chapter 1 gives is used in it";

    // The score and the scarabs as the level files and the finds work them out.
    const Worth worth = ChapterWorth(dir.string(), 1);
    const std::pair<int, int> score = SavedScore(dir.string());
    EXPECT_EQ(score.first, worth.score);
    EXPECT_EQ(score.second, worth.scarabs);
    EXPECT_EQ(worth.scarabs, worth.scarabsThere) << "every scarab of chapter 1 was found";
    EXPECT_GT(worth.itemsUsed, 0);
    std::cout << "chapter 1: score " << score.first << ", scarabs " << score.second << std::endl;

    // The next start continues at the map.
    Player p(dir.string(), (dir / "chapter1-third.play").string());
    try {
        PastTheLogos(p);
        ContinueGame(p, "MapScreenChapter2");
        p.Shot("c1-33-continued-at-the-map");
    } catch (const Stuck& stuck) {
        ADD_FAILURE() << stuck.what();
    }
    EXPECT_EQ(p.End(), 0);
}
