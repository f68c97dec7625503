// The real program, headless, on the game's data: a newcomer's first start
// through the front door into chapter 1 and back; a second start that earns an
// item in the tent's hidden-object scene, uses it and continues; and chains of
// runs killed at random moments (in the menu, in scenes, in module switches,
// chapter changes and New Game -> Yes), after which every start still reaches
// the menu and Continue finds a whole saved game.
// The screenshots of the runs land in <build>/frontdoor-run/shots/.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <thread>

#include "GameRun.h"
#include "Harness.h"
#include "modules/ModuleRegistry.h"
#include "bwlib/files.h"
#include "core/SaveGameData.h"
#include "core/UserManager.h"

namespace fs = std::filesystem;

namespace {

fs::path RunDir()
{
    fs::path dir = fs::path(DUNEHOLD_GEN_DIR).parent_path() / "frontdoor-run";
    fs::create_directories(dir / "shots");
    return dir;
}

int RunGame(const std::string& home, const std::string& play)
{
    return gamerun::RunGame(home, play, {}, RunDir().string());
}

struct SavedGame {
    str screen;
    int chapter = 0;
    bool newUser = true;
    std::vector<str> items;
};

SavedGame ReadSavedGame(const std::string& home)
{
    SavedGame saved;
    BwSetHomeDir(home);
    UserManager* users = UserManager::CreateInstance();
    if (users->GetNumUsers() > 0) {
        users->SetCurrentUser(0, false);
        SaveGameData& save = SaveGameData::GetInstance();
        save.LoadCurrentScreen();
        saved.screen = save.CurrentScreenName();
        saved.chapter = save.CurrentScreenNum();
        saved.newUser = save.IsNewUser();
        save.LoadInventory();
        saved.items = save.Inventory().itemName;
    }
    UserManager::DestroyInstance();
    BwSetHomeDir("");
    return saved;
}

}  // namespace

TEST(FrontDoorRun, ANewcomerReachesChapterOneAndContinuesWhereTheyLeft)
{
    const std::string home = BwHarness::MakeTempHome();
    ASSERT_EQ(0, RunGame(home, gamerun::PlayFile("first-run.play")));
    SavedGame first = ReadSavedGame(home);
    EXPECT_EQ(first.screen, "CampWideViewScene");
    EXPECT_EQ(first.chapter, 1);
    EXPECT_FALSE(first.newUser);

    ASSERT_EQ(0, RunGame(home, gamerun::PlayFile("second-run.play")));
    SavedGame second = ReadSavedGame(home);
    EXPECT_EQ(second.screen, "DesertPathForkScene");
    EXPECT_TRUE(second.items.empty()) << "the camel ate the dates";
    fs::remove_all(home);
}

namespace {

// The chained kill runs: each run is the restart after the previous kill. It
// must reach the menu (it writes shots/menu-<n>.png there), then it continues
// the saved game (or starts a new one, every fourth run, through New Game ->
// Yes) and walks: the tent's button and exit (module switches) and the camp's
// test exit through the loading screen back into chapter 1 (a chapter change).
// It is killed at a random moment after the menu.
std::string ChainPlay(int run, const gamerun::SavedGame& saved)
{
    std::string play = "wait 1200\nclick 400 300\nwait 1200\nclick 400 300\nwait 1200\nclick 400 300\nwait 1200\n";
    if (saved.players == 0) play += "expect-top mustentername\ntype Bast\nwait 300\nclick 370 380\nwait 1500\n";
    play += "expect-top mainmenu\nscreenshot shots/menu-" + std::to_string(run) + ".png\n";
    const bool newGame = saved.newUser || run % 4 == 3;
    if (!newGame) {
        play += gamerun::ContinueInto(saved.screen.c_str());
    } else {
        play += "click 400 228\nwait 600\n";
        if (!saved.newUser) play += "click 320 370\nwait 600\n";  // Yes: the profile starts over
        play += "click 320 370\nwait 2300\nclick 400 300\nwait 100\nclick 400 300\nwait 100\nclick 400 300\nwait 900\n"
                "expect-top LoadingBarWindow\nwait 4500\nexpect-top CampWideViewScene\n";
    }
    const std::string bubbles = "wait 1200\nclick 607 367\nwait 1000\nclick 607 367\nwait 1000\nclick 607 367\nwait 1000\n";
    for (int step = 0; step < 3; ++step) {
        // From the camp the tent flap, then the way down (back to the camp) and
        // the camp's south exit into chapter 1's tent through the loading screen.
        play += bubbles + "click 230 300\nwait 2000\n" + bubbles + "move 450 445\nwait 100\nclick 450 445\nwait 2500\n" +
                bubbles + "move 450 445\nwait 100\nclick 450 445\nwait 5000\n";
    }
    return play;
}

class KilledRuns : public ::testing::TestWithParam<int> {};

}  // namespace

// Killed at any moment, in the menu, inside scenes, during a module switch or
// a chapter change, the game never leaves a half-written save: every restart
// reaches the menu, the store is whole, and Continue opens the scene it names.
TEST_P(KilledRuns, EveryRestartReachesTheMenuAndContinuesAWholeSave)
{
    namespace g = gamerun;
    const int kills = 25;
    std::mt19937 random(static_cast<unsigned>(std::random_device()()) + GetParam());
    std::uniform_int_distribution<int> moment(0, 3000);  // ms of real time after the menu
    std::vector<str> modules;
    ModuleRegistry::GetInstance().SelectChapter(1);
    ModuleRegistry::GetInstance().CollectModuleNames(modules);

    const std::string home = BwHarness::MakeTempHome();
    g::SavedGame saved;
    for (int run = 0; run <= kills; ++run) {
        const int delay = moment(random);
        SCOPED_TRACE("run " + std::to_string(run) + ", killed " + std::to_string(delay) + " ms after the menu");
        const std::string play = home + "/chain.play";
        g::WriteFile(play, ChainPlay(run, saved));
        const std::string log = home + "/chain.log";
        pid_t pid = g::StartGame(home, play, log, {g::OverlayRoot("chapter-exits")});
        ASSERT_GT(pid, 0);
        const bool menu = g::WaitForFile(pid, home + "/shots/menu-" + std::to_string(run) + ".png", 60000);
        if (run == kills || !menu) {
            // The last run only proves the restart and the Continue, and quits.
            ::kill(pid, SIGTERM);
            ASSERT_TRUE(menu) << g::ReadFile(log);
            const int code = g::WaitGame(pid);
            EXPECT_TRUE(code == 0 || code == 3) << g::ReadFile(log);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(delay));
        ::kill(pid, SIGKILL);
        const int code = g::WaitGame(pid);
        // A run that ended by itself before the kill ran to its end or stopped at a failed expect.
        ASSERT_TRUE(code == -SIGKILL || code == 0) << "exit " << code << ":\n" << g::ReadFile(log);

        // The store is whole, one record a moment.
        const std::string store = home + "/prefs.db";
        EXPECT_EQ("ok", g::Pragma(store, "PRAGMA integrity_check"));
        EXPECT_EQ("0", g::Pragma(store, "SELECT count(*) FROM (SELECT 1 FROM prefs GROUP BY user, key HAVING count(*) > 1)"));
        saved = g::ReadSavedGame(home);
        ASSERT_EQ(1, saved.players) << "the player survives every moment";
        EXPECT_EQ(0, saved.current);
        EXPECT_EQ(str("Bast"), saved.name);
        if (!saved.newUser) {
            EXPECT_EQ(saved.chapter, 1);
            ASSERT_NE(std::find(modules.begin(), modules.end(), saved.screen), modules.end())
                << "a saved scene of chapter 1: " << saved.screen.c_str();
        }
    }
    if (!HasFailure()) fs::remove_all(home);
}

INSTANTIATE_TEST_SUITE_P(FourChains, KilledRuns, ::testing::Values(0, 1, 2, 3));
