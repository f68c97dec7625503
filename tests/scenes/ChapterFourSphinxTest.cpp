// The sphinx as data: from chapter 4's map every module of the chapter is
// reached and each way leads to a module of the chapter.
#include <gtest/gtest.h>

#include "ChapterGraph.h"
#include "ScenesFixture.h"

class ChapterFourSphinxTest : public ScenesFixture {};

TEST_F(ChapterFourSphinxTest, FromTheMapEveryModuleIsReached)
{
    ModuleRegistry& registry = ModuleRegistry::GetInstance();
    registry.SelectChapter(4);
    std::map<str, std::set<str>> graph = WalkFrom("MapScreenChapter4");
    for (const auto& entry : registry.GetCurrentModules()) {
        // The bonus pyramid opens from the finale's dialog, not from a scene.
        if (entry.first == "LoadingBarWindow" || entry.first == "PyramidPuzzleUsage2") continue;
        EXPECT_TRUE(graph.count(entry.first)) << entry.first.c_str() << " is never reached";
    }
    for (const auto& entry : graph)
        for (const str& next : entry.second)
            EXPECT_TRUE(registry.GetCurrentModules().count(next)) << entry.first.c_str() << " leads to " << next.c_str();
}
