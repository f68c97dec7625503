// Chapter 2 played by its own clicks, from a home saved at chapter 2's map to
// chapter 3's map; the store then holds chapter 3's map, every puzzle and
// scene of the chapter completed and the scarabs picked up on the way.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>

#include "../e2e/GameRun.h"
#include "ChapterTwo.h"
#include "Harness.h"
#include "modules/ModuleRegistry.h"

using namespace play;

namespace {

fs::path RunDir(const std::string& name)
{
    fs::path dir = fs::path(DUNEHOLD_GEN_DIR).parent_path() / "game-run" / name;
    fs::remove_all(dir);
    fs::create_directories(dir / "shots");
    return dir;
}

// The scarabs the chapter's maze scenes hold, by their level files.
int MazeScarabs()
{
    int count = 0;
    for (int n = 36; n <= 49; ++n) {
        TXmlNode doc;
        const std::string path = LevelPath("TombMaze" + std::to_string(n));
        if (path.empty() || !doc.ParseFile(str(path.c_str()))) continue;
        TXmlNode* objects = doc.GetChild("Level") ? doc.GetChild("Level")->GetChild("ObjectsList") : nullptr;
        if (!objects) continue;
        objects->ResetChildren();
        while (TXmlNode* o = objects->GetNextChild("Object")) count += o->GetAttribute("isScarabObj") == "true";
    }
    return count;
}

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
        // The saved flags follow the registry's order of all modules.
        std::vector<bool> flags;
        save.LoadAllModulesCompleted(flags);
        size_t i = 0;
        for (const auto& entry : ModuleRegistry::GetInstance().GetAllModules()) {
            const bool done = i < flags.size() && flags[i];
            if (entry.second.chapterIndex == 1 && done) stored.completed.push_back(entry.first.std());
            ++i;
        }
    });
    return stored;
}

}  // namespace

TEST(GameRun, ChapterTwoFromItsMapThroughTheTombMazeToChapterThreesMap)
{
    const fs::path dir = RunDir("chapter2");
    gamerun::MakeSave(dir.string(), "MapScreenChapter2", 2, {});
    ChapterTwoResult r;
    const auto started = std::chrono::steady_clock::now();
    try {
        PlayChapterTwoFromSave(dir.string(), r);
    } catch (const Stuck& stuck) {
        FAIL() << stuck.what();
    }
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::cout << "chapter 2: " << r.clock / 1000.0 << " s on the game's clock, " << wall << " s wall" << std::endl;

    // Every passage walked, the dead ends and both ways round the loop included.
    for (int n = 36; n <= 49; ++n)
        EXPECT_NE(std::find(r.walked.begin(), r.walked.end(), "TombMaze" + std::to_string(n)), r.walked.end())
            << "TombMaze" << n << " was never entered";
    EXPECT_GT(r.chamber.finds, 0);
    EXPECT_EQ(r.scarabsAtEnd - r.scarabsAtStart, MazeScarabs() + r.chamber.scarabs);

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
