// Every cut of the game's own chapter 1 hidden-object levels can be finished.
// Its own test program, so the module registry reads the real chapter 1; each
// hidden-object module of the chapter whose level has objects is played.
#include "hog/HogFinishLoop.h"

namespace {

TEST_F(HogFinishLoop, EveryCutOfTheGamesChapterOneLevelsCanBeFinished)
{
    Boot({});
    std::vector<str> modules;
    for (const auto& entry : ModuleRegistry::GetInstance().GetCurrentModules())
        if (entry.second.type == ModuleRecord::HOG) modules.push_back(entry.first);
    int played = 0;
    for (const str& module : modules) {
        Start("", module);
        {
            HogLevelMgr probe;
            probe.Load(module);
            if (!probe.FirstHogObject()) continue;  // no objects yet
        }
        ++played;
        RunSeeds(module);
    }
    if (played == 0) GTEST_SKIP() << "chapter 1 has no hidden-object level with objects yet";
}

}  // namespace
