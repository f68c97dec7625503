// The real program, headless, plays chapter 1's two puzzles from their scenes:
// a player whose game stands at the sinkhole with the rope hook in the bar
// continues, fastens the rope, enters the pool, loses one level and wins the
// rest, and the fountain carries them on to the chalk trail with the puzzle
// completed; continuing at
// the dune path, the player enters the clay pots, lets one level's sand run
// out and wins the rest, and the last lid shows the way on to the tomb. A
// third start on the dune path finds the pots completed and their button
// leading nowhere, and walks back to the chalk trail. The screenshots land in <build>/puzzles-run/shots/.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "GameRun.h"
#include "Harness.h"
#include "bwlib/files.h"
#include "core/SaveGameData.h"
#include "core/UserManager.h"
#include "modules/ModuleRegistry.h"

namespace fs = std::filesystem;

namespace {

fs::path RunDir()
{
    fs::path dir = fs::path(DUNEHOLD_GEN_DIR).parent_path() / "puzzles-run";
    fs::create_directories(dir / "shots");
    return dir;
}

int RunGame(const std::string& home, const std::string& play)
{
    return gamerun::RunGame(home, gamerun::PlayFile(play.c_str()), {}, RunDir().string());
}

// A player whose saved game stands in a chapter 1 scene with these items in the
// bar (as the hidden-object scenes before it would have handed them over).
void SaveGameAt(const std::string& home, const str& scene, const std::vector<str>& items)
{
    storedgame::WithFirstPlayer(home, [&](UserManager&) {
        storedgame::StandIn(scene, 1, storedgame::ChapterOneItems(items), storedgame::kSavedBar);
    });
}

struct Saved {
    str screen;
    bool waterRings = false;
    bool clayPots = false;
};

Saved ReadSaved(const std::string& home)
{
    Saved saved;
    BwSetHomeDir(home);
    UserManager* users = UserManager::CreateInstance();
    users->SetCurrentUser(0, false);
    SaveGameData& save = SaveGameData::GetInstance();
    save.LoadCurrentScreen();
    saved.screen = save.CurrentScreenName();
    // The saved flags follow the registry's order of all modules (read only:
    // the registry's own clearing would write them).
    std::vector<bool> flags;
    save.LoadAllModulesCompleted(flags);
    size_t i = 0;
    for (const auto& entry : ModuleRegistry::GetInstance().GetAllModules()) {
        const bool done = i < flags.size() && flags[i];
        if (entry.first == "WaterRingPuzzle") saved.waterRings = done;
        if (entry.first == "ClayPotteryPuzzleUsage1") saved.clayPots = done;
        ++i;
    }
    UserManager::DestroyInstance();
    BwSetHomeDir("");
    return saved;
}

}  // namespace

TEST(PuzzlesRun, ChapterOnesPuzzlesAreLostWonAndStayCompleted)
{
    const std::string home = BwHarness::MakeTempHome();
    SaveGameAt(home, "DesertOasisSinkholeScene", {"ropeHook"});
    ASSERT_EQ(0, RunGame(home, "puzzles-water.play"));
    Saved afterWater = ReadSaved(home);
    EXPECT_TRUE(afterWater.waterRings);
    EXPECT_EQ(afterWater.screen, "DesertPath1Scene");

    SaveGameAt(home, "DesertPath2Scene", {});
    ASSERT_EQ(0, RunGame(home, "puzzles-clay.play"));
    Saved afterClay = ReadSaved(home);
    EXPECT_TRUE(afterClay.clayPots);
    EXPECT_TRUE(afterClay.waterRings);
    EXPECT_EQ(afterClay.screen, "TombEntranceScene");

    SaveGameAt(home, "DesertPath2Scene", {});

    ASSERT_EQ(0, RunGame(home, "puzzles-second.play"));
    Saved later = ReadSaved(home);
    EXPECT_TRUE(later.waterRings);
    EXPECT_TRUE(later.clayPots);
    EXPECT_EQ(later.screen, "DesertPath1Scene");
    fs::remove_all(home);
}
