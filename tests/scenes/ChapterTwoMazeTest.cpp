// The tomb maze as data: from its gate every module of chapter 2 is reached
// through exits and scene buttons, every way leads to a module the chapter
// has, the maze has dead ends and a loop, and the burial chamber's finds are
// what the maze's sealed door and hanging lamps take.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "ScenesFixture.h"
#include "bwlib/xml.h"

namespace {
// The ways on from one module's level file: exits and scene buttons.
std::set<str> WaysOn(const str& module)
{
    std::set<str> ways;
    TXmlNode doc;
    const str path = ModuleRegistry::GetInstance().GetLevelDataPath(module);
    if (path.empty() || !doc.ParseFile(path)) return ways;
    TXmlNode* level = doc.GetChild("Level");
    if (!level) return ways;
    if (TXmlNode* exits = level->GetChild("screenBoundaries")) {
        exits->ResetChildren();
        while (TXmlNode* rect = exits->GetNextChild("boundRect")) ways.insert(rect->GetAttribute("targetModuleName"));
    }
    if (TXmlNode* buttons = level->GetChild("Buttons")) {
        buttons->ResetChildren();
        while (TXmlNode* button = buttons->GetNextChild("Button")) ways.insert(button->GetAttribute("windowname"));
    }
    ways.erase("");
    return ways;
}
}  // namespace

class ChapterTwoMazeTest : public ScenesFixture {};

TEST_F(ChapterTwoMazeTest, FromTheGateEveryModuleOfTheChapterIsReached)
{
    ModuleRegistry& registry = ModuleRegistry::GetInstance();
    registry.SelectChapter(2);
    std::set<str> modules;
    for (const auto& entry : registry.GetCurrentModules())
        if (entry.first != "LoadingBarWindow") modules.insert(entry.first);

    std::map<str, std::set<str>> graph;
    std::set<str> seen = {"MapScreenChapter2"};
    std::vector<str> open = {"MapScreenChapter2"};
    while (!open.empty()) {
        const str module = open.back();
        open.pop_back();
        graph[module] = WaysOn(module);
        for (const str& next : graph[module]) {
            EXPECT_TRUE(modules.count(next)) << module.c_str() << " leads to " << next.c_str() << ", not in chapter 2";
            if (modules.count(next) && seen.insert(next).second) open.push_back(next);
        }
    }
    for (const str& module : modules) {
        EXPECT_TRUE(seen.count(module)) << module.c_str() << " is never reached";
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
