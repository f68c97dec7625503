// Every cut of the sphinx's treasure chamber can be finished.
#include "hog/HogFinishLoop.h"

namespace {

TEST_F(HogFinishLoop, EveryCutOfTheSphinxsTreasureCanBeFinished)
{
    Start("", "SphinxChamberHOG");
    chapter = 4;
    ModuleRegistry::GetInstance().SelectChapter(chapter);
    HogLevelMgr probe;
    probe.Load("SphinxChamberHOG");
    ASSERT_NE(probe.FirstHogObject(), nullptr);
    RunSeeds("SphinxChamberHOG");
}

}  // namespace
