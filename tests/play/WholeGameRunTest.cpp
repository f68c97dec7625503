// The whole game as players play it, by its own clicks. Chapter 4 is played
// from its map; the end is checked in the store and in the high-score file.
// The play scripts and the screenshots are kept in <build>/game-run/<name>/.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

#include "ChapterFour.h"
#include "Tally.h"
#include "../e2e/GameRun.h"
#include "core/HighScoreTable.h"

using namespace play;

namespace {

fs::path FreshRunDir(const std::string& name)
{
    fs::path dir = fs::path(DUNEHOLD_GEN_DIR).parent_path() / "game-run" / name;
    fs::remove_all(dir);
    fs::create_directories(dir / "shots");
    return dir;
}

// The score the high-score file holds for the player (-1 when none).
int HighScoreOf(const std::string& home, const str& player)
{
    BwSetHomeDir(home);
    HighScoreTable& table = HighScoreTable::GetInstance();
    table.Clear();
    table.Load();
    int found = -1;
    for (int i = 0; i < HighScoreTable::kEntries; ++i) {
        str name;
        int score = 0;
        table.Get(i, name, score);
        if (name == player) found = score;
    }
    table.Clear();
    BwSetHomeDir("");
    return found;
}

// A player at chapter 4's map with what chapter 3 leaves in the bar: the
// sceptre and the gem tile of the lid; scarabs as the store counts them.
// (Only until the earlier chapters' runs lead here.)
void SaveAtChapterFoursMap(const std::string& home, int scarabs)
{
    gamerun::WithStore(home, [&](UserManager& users) {
        users.CreateNewUser("Amira", false);
        SaveGameData& save = SaveGameData::GetInstance();
        SaveGameData::Transaction transaction;
        save.SetNotNewUser();
        save.SetCurrentScreenName("MapScreenChapter4");
        save.SetCurrentScreenNum(4);
        save.ClearInventory();
        InventoryRecord& record = save.Inventory();
        for (const str& name : {str("TScepter1"), str("TTile5")}) {
            const str picture = "Modules/Chapter4/SarcophagusPuzzle/Image/" + name;
            record.itemPath.push_back(picture);
            record.itemName.push_back(name);
            record.hogObjCategory.push_back(name);
            record.inventoryImgPath.push_back(picture);
            record.inventoryCatType.push_back("");
            record.scrollName.push_back("");
        }
        record.count = static_cast<int>(record.itemName.size());
        save.SaveInventory();
        save.SaveScarabCount(scarabs);
    });
}

// Chapter 4 from the save at its map to the main menu; the run's clocks.
void RunChapterFour(const fs::path& dir, Player& p, ChapterFourResult& r)
{
    const auto started = std::chrono::steady_clock::now();
    try {
        PastTheLogos(p);
        ContinueGame(p, "MapScreenChapter4");
        PlayChapterFour(p, r);
    } catch (const Stuck& stuck) {
        ADD_FAILURE() << stuck.what() << "\n" << p.Log();
    }
    EXPECT_EQ(p.End(), 0) << p.Log();
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::cout << dir.filename().string() << ": " << p.Clock() / 1000.0 << " s on the game's clock, " << wall
              << " s wall" << std::endl;
}

}  // namespace

TEST(WholeGame, ChapterFourFromItsMapEndsWithTheGoodWorkBubbleBelowThirtyFiveScarabs)
{
    const fs::path dir = FreshRunDir("chapter4-good-work");
    SaveAtChapterFoursMap(dir.string(), 3);
    ChapterFourResult r;
    {
        Player p(dir.string(), (dir / "chapter4.play").string());
        RunChapterFour(dir, p, r);
    }
    EXPECT_FALSE(r.bonus);
    EXPECT_GE(r.chamber.finds, 7) << "the treasure chamber's list";
    const std::pair<int, int> saved = SavedScore(dir.string());
    EXPECT_EQ(saved.first, r.score) << "the score the lid showed is the one saved";
    EXPECT_GT(saved.first, 0);
    EXPECT_EQ(HighScoreOf(dir.string(), "Amira"), saved.first) << "the final score is in the high-score table";
}
