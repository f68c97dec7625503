// The pyramid as data: from chapter 3's map every module of the chapter is
// reached, each way leads to a module of the chapter, and the way out leads
// on into chapter 4.
#include <gtest/gtest.h>

#include "ChapterGraph.h"
#include "ScenesFixture.h"

class ChapterThreePyramidTest : public ScenesFixture {};

TEST_F(ChapterThreePyramidTest, FromTheMapEveryModuleIsReachedAndTheWayOutLeadsToChapterFour)
{
    ModuleRegistry& registry = ModuleRegistry::GetInstance();
    registry.SelectChapter(3);
    std::map<str, std::set<str>> graph = WalkFrom("MapScreenChapter3");
    for (const auto& entry : registry.GetCurrentModules()) {
        if (entry.first == "LoadingBarWindow") continue;
        EXPECT_TRUE(graph.count(entry.first)) << entry.first.c_str() << " is never reached";
    }
    for (const auto& entry : graph)
        for (const str& next : entry.second)
            EXPECT_TRUE(registry.GetCurrentModules().count(next) || next == "MapScreenChapter4")
                << entry.first.c_str() << " leads to " << next.c_str();
    EXPECT_TRUE(graph["PyramidExitScene"].count("MapScreenChapter4"));
}
