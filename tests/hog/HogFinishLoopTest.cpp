// Every cut of the fixture garden (every object type, 3 of its 7 plain
// objects cut on each fresh visit) can be finished. To run the loop on another
// level, add its data root and module name to kLevels.
#include "HogFinishLoop.h"

namespace {

struct LevelUnderTest {
    std::string root;  // a data root in front of the game's data ("" for none)
    const char* module;
};

const LevelUnderTest kLevels[] = {
    {HogFixtureRoot(), "GardenHOG"},
};

TEST_F(HogFinishLoop, EveryCutOfTheFixtureLevelsCanBeFinished)
{
    for (const LevelUnderTest& level : kLevels) {
        Start(level.root, level.module);
        RunSeeds(level.module);
    }
}

}  // namespace
