// The real program played by its own clicks, chapter after chapter, each
// chapter's run starting from the save the one before it left. The play
// scripts sent are kept in <build>/game-run/<test>/, with the screenshots.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

#include "ChapterOne.h"
#include "Harness.h"

using namespace play;

namespace {

fs::path RunDir(const std::string& name)
{
    fs::path dir = fs::path(DUNEHOLD_GEN_DIR).parent_path() / "game-run" / name;
    fs::remove_all(dir);
    fs::create_directories(dir / "shots");
    return dir;
}

}  // namespace

TEST(GameRun, ChapterOneFromNewGameToChapterTwosMap)
{
    const fs::path dir = RunDir("chapter1");
    ChapterOneResult r;
    const auto started = std::chrono::steady_clock::now();
    {
        Player p(dir.string(), (dir / "chapter1-a.play").string());
        try {
            ChapterOneFirstPart(p, r);
        } catch (const Stuck& stuck) {
            ADD_FAILURE() << stuck.what() << "\n" << p.Log();
        }
        EXPECT_EQ(p.End(), 0) << p.Log();
    }
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::cout << "chapter 1: " << wall << " s wall" << std::endl;
}
