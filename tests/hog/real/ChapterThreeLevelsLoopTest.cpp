// Every cut of the pyramid's offerings can be finished.
#include "hog/HogFinishLoop.h"

namespace {

TEST_F(HogFinishLoop, EveryCutOfThePyramidsOfferingsCanBeFinished)
{
    Start("", "PyramidHallHOG");
    chapter = 3;
    ModuleRegistry::GetInstance().SelectChapter(chapter);
    HogLevelMgr probe;
    probe.Load("PyramidHallHOG");
    ASSERT_NE(probe.FirstHogObject(), nullptr);
    RunSeeds("PyramidHallHOG");
}

}  // namespace
