// Every way out of the real program keeps what the player did in the scene:
// the window's close, SIGTERM, SIGINT, the play script's quit and the menu's
// Quit. Each run gives the dates from the bar to the camel (the camp's state
// and the inventory both change), leaves, and a second run continues: the
// camel stands aside, so the way out of the camp is open, and the bar is empty.
#include <gtest/gtest.h>

#include "GameRun.h"

using namespace gamerun;

namespace {

// Into the camp with the dates and onto the camel.
std::string DatesToTheCamel()
{
    return ToTheMenu() + ContinueInto("CampWideViewScene") +
           "wait 1500\nclick 607 367\nwait 1500\nclick 607 367\nwait 1500\nclick 607 367\nwait 1500\n"
           "click 253 562\nwait 300\nmove 610 385\nwait 100\nclick 610 385\nwait 2000\n"
           "click 607 367\nwait 1500\n";
}

struct WayOut {
    const char* name;
    const char* ending;  // the play script's last lines
    int signal;          // sent once the script has written shots/ready.png
};

// Waits at the end for the signal: the virtual clock still runs frames, so the
// program is busy in the scene when it arrives.
const char* const kWaitForSignal = "screenshot shots/ready.png\nwait 600000\n";

class WaysOut : public ::testing::TestWithParam<WayOut> {};

}  // namespace

TEST_P(WaysOut, TheNextContinueFindsTheSceneAndTheBarAsTheyWere)
{
    const WayOut& way = GetParam();
    const std::string home = BwHarness::MakeTempHome();
    MakeSave(home, "CampWideViewScene", 1, {"dates"});

    const std::string play = home + "/leave.play";
    WriteFile(play, DatesToTheCamel() + "screenshot shots/camel-aside.png\n" + way.ending);
    if (way.signal == 0) {
        ASSERT_EQ(0, RunGame(home, play));
    } else {
        const std::string log = home + "/leave.log";
        pid_t pid = StartGame(home, play, log);
        ASSERT_TRUE(WaitForFile(pid, home + "/shots/ready.png", 60000)) << ReadFile(log);
        ::kill(pid, way.signal);
        EXPECT_EQ(0, WaitGame(pid)) << ReadFile(log);
    }
    SavedGame left = ReadSavedGame(home);
    EXPECT_EQ(str("CampWideViewScene"), left.screen);
    EXPECT_EQ(1, left.chapter);
    EXPECT_TRUE(left.items.empty()) << "the camel ate the dates";

    // The camel stands aside (its two bubbles are closed): the way east leads to
    // the fork.
    const std::string again = home + "/again.play";
    WriteFile(again, ToTheMenu() + ContinueInto("CampWideViewScene") +
                         "wait 1500\nclick 607 367\nwait 1500\nclick 607 367\nwait 1500\nmove 760 300\nwait 100\nclick 760 300\nwait 2500\n"
                         "expect-top DesertPathForkScene\n");
    EXPECT_EQ(0, RunGame(home, again));
    if (!HasFailure()) fs::remove_all(home);
}

INSTANTIATE_TEST_SUITE_P(
    EveryWay, WaysOut,
    ::testing::Values(WayOut{"Close", "close\n", 0}, WayOut{"Quit", "quit\n", 0},
                      WayOut{"Sigterm", kWaitForSignal, SIGTERM}, WayOut{"Sigint", kWaitForSignal, SIGINT},
                      // Escape, the pause dialog's main menu, yes to saving, then Quit and yes.
                      WayOut{"MenuQuit",
                             "key Escape\nwait 1100\nclick 400 388\nwait 1000\nclick 300 405\nwait 1500\n"
                             "expect-top mainmenu\nclick 400 510\nwait 1000\nscreenshot shots/quit-question.png\n"
                             "click 320 370\nwait 1000\n",
                             0}),
    [](const ::testing::TestParamInfo<WayOut>& info) { return std::string(info.param.name); });
