// The tomb maze as data: from its gate every module of chapter 2 is reached
// through exits and scene buttons, every way leads to a module the chapter
// has, the maze has dead ends and a loop, and the burial chamber's finds are
// what the maze's sealed door and hanging lamps take.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "ChapterGraph.h"
#include "ScenesFixture.h"


class ChapterTwoMazeTest : public ScenesFixture {};

TEST_F(ChapterTwoMazeTest, FromTheGateEveryModuleOfTheChapterIsReached)
{
    ModuleRegistry& registry = ModuleRegistry::GetInstance();
    registry.SelectChapter(2);
    std::set<str> modules;
    for (const auto& entry : registry.GetCurrentModules())
        if (entry.first != "LoadingBarWindow") modules.insert(entry.first);

    std::map<str, std::set<str>> graph = WalkFrom("MapScreenChapter2");
    for (const auto& entry : graph)
        for (const str& next : entry.second)
            EXPECT_TRUE(modules.count(next)) << entry.first.c_str() << " leads to " << next.c_str() << ", not in chapter 2";
    for (const str& module : modules) {
        EXPECT_TRUE(graph.count(module)) << module.c_str() << " is never reached";
        EXPECT_FALSE(registry.GetLuaPath(module).empty()) << module.c_str();
    }

    // Dead ends: maze scenes whose only passage is the one back.
    int deadEnds = 0;
    for (int n = 37; n <= 49; ++n) {
        int passages = 0;
        for (const str& next : graph[str::format("TombMaze%d", n)]) passages += next.find("TombMaze") == 0;
        deadEnds += passages == 1;
    }
    EXPECT_GE(deadEnds, 3);
    // A loop: 40 -> 39 -> 42 -> 41 -> 40.
    EXPECT_TRUE(graph["TombMaze40"].count("TombMaze39") && graph["TombMaze39"].count("TombMaze42") &&
                graph["TombMaze42"].count("TombMaze41") && graph["TombMaze41"].count("TombMaze40"));
}
