// Every cut of the tomb maze's burial chamber can be finished, and finishing
// it earns the bronze key and the three scrolls the rest of the maze needs.
#include "hog/HogFinishLoop.h"

namespace {

TEST_F(HogFinishLoop, EveryCutOfTheBurialChamberCanBeFinished)
{
    Start("", "TombChamberHOG");
    chapter = 2;
    ModuleRegistry::GetInstance().SelectChapter(chapter);
    HogLevelMgr probe;
    probe.Load("TombChamberHOG");
    ASSERT_NE(probe.FirstHogObject(), nullptr);
    RunSeeds("TombChamberHOG");
}

}  // namespace
