// The real program never leaves the player on a screen that takes no input:
// a chapter change into something that cannot be opened keeps the scene, and
// a Continue from a store that names a chapter or scene the game cannot open
// reaches a scene that answers a click.
#include <gtest/gtest.h>

#include "GameRun.h"

using namespace gamerun;

namespace {

// The camp's first bubble has three pages.
const char* const kCampBubble = "wait 1500\nclick 607 367\nwait 1500\nclick 607 367\nwait 1500\nclick 607 367\nwait 1500\n";
// The tent flap leads into the tent: the scene took the click.
const char* const kIntoTheTent = "click 230 300\nwait 2500\nexpect-top TentInterior2Scene\n";

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

}  // namespace

TEST(NoDeadEnds, AChapterExitToWhatCannotBeOpenedKeepsTheScene)
{
    const std::string home = BwHarness::MakeTempHome();
    MakeSave(home, "CampWideViewScene", 1, {});
    const std::string play = home + "/exits.play";
    // West: a scene chapter 2 does not have. North: there is no chapter 5.
    WriteFile(play, ToTheMenu() + ContinueInto("CampWideViewScene") + kCampBubble +
                        "move 40 300\nwait 100\nclick 40 300\nwait 2500\nexpect-top CampWideViewScene\n"
                        "move 400 40\nwait 100\nclick 400 40\nwait 2500\nexpect-top CampWideViewScene\n"
                        "screenshot shots/still-in-the-camp.png\n" +
                        kIntoTheTent);
    ASSERT_EQ(0, RunGame(home, play, {OverlayRoot("chapter-exits")}));
    const std::string log = ReadFile(home + "/run.log");
    EXPECT_TRUE(Contains(log, "\"TombMaze99\" cannot be opened in chapter 2")) << log;
    EXPECT_TRUE(Contains(log, "there is no chapter 5")) << log;

    // Nothing of the refused changes was saved: the tent, in chapter 1.
    SavedGame saved = ReadSavedGame(home);
    EXPECT_EQ(str("TentInterior2Scene"), saved.screen);
    EXPECT_EQ(1, saved.chapter);
    if (!HasFailure()) fs::remove_all(home);
}

namespace {

struct StoredPlace {
    const char* label;
    const char* scene;
    int chapter;
    bool map;  // the chapter's map opens first; a click on it leads into the camp
};

class ContinueFrom : public ::testing::TestWithParam<StoredPlace> {};

}  // namespace

TEST_P(ContinueFrom, AStoredPlaceThatCannotBeOpenedStillLeadsIntoAScene)
{
    const StoredPlace& place = GetParam();
    const std::string home = BwHarness::MakeTempHome();
    MakeSave(home, place.scene, place.chapter, {});
    const std::string play = home + "/continue.play";
    const std::string map = "expect-top MapScreenChapter1\nclick 400 300\nwait 2500\n";
    WriteFile(play, ToTheMenu() + "click 400 285\nwait 300\nexpect-top LoadingBarWindow\nwait 4500\n" +
                        (place.map ? map : "") + "expect-top CampWideViewScene\n" + kCampBubble + kIntoTheTent);
    ASSERT_EQ(0, RunGame(home, play));
    // The next save names the place the game really opened.
    SavedGame saved = ReadSavedGame(home);
    EXPECT_EQ(str("TentInterior2Scene"), saved.screen);
    EXPECT_EQ(1, saved.chapter);
    if (!HasFailure()) fs::remove_all(home);
}

INSTANTIATE_TEST_SUITE_P(DamagedStores, ContinueFrom,
                         ::testing::Values(StoredPlace{"Chapter0", "CampWideViewScene", 0, false},
                                           StoredPlace{"Chapter5", "CampWideViewScene", 5, false},
                                           StoredPlace{"Chapter99", "CampWideViewScene", 99, false},
                                           StoredPlace{"UnknownScene", "NoSuchScene", 1, true},
                                           StoredPlace{"UnknownSceneInChapter5", "NoSuchScene", 5, true}),
                         [](const ::testing::TestParamInfo<StoredPlace>& info) {
                             return std::string(info.param.label);
                         });
