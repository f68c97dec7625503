// The real program, headless, on the game's data: a newcomer's first start
// through the front door into chapter 1 and back; a second start that earns an
// item in the tent's hidden-object scene, uses it and continues; and the same
// run killed at random moments, after which every start still reaches the menu
// and Continue finds a whole saved game.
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

std::string PlayFile(const char* name) { return std::string(DUNEHOLD_TEST_DATA_DIR) + "/../e2e/" + name; }

std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

std::string Command(const std::string& home, const std::string& play, const std::string& log)
{
    return "cd '" + RunDir().string() + "' && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy '" +
           std::string(DUNEHOLD_BINARY) + "' --headless --home '" + home + "' --play '" + play + "' > '" + log +
           "' 2>&1";
}

int RunGame(const std::string& home, const std::string& play)
{
    const std::string log = home + "/run.log";
    int status = std::system(Command(home, play, log).c_str());
    int code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    if (code != 0) ADD_FAILURE() << play << " ended with " << code << ":\n" << ReadFile(log);
    return code;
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
    ASSERT_EQ(0, RunGame(home, PlayFile("first-run.play")));
    SavedGame first = ReadSavedGame(home);
    EXPECT_EQ(first.screen, "CampWideViewScene");
    EXPECT_EQ(first.chapter, 1);
    EXPECT_FALSE(first.newUser);

    ASSERT_EQ(0, RunGame(home, PlayFile("second-run.play")));
    SavedGame second = ReadSavedGame(home);
    EXPECT_EQ(second.screen, "DesertPathForkScene");
    EXPECT_TRUE(second.items.empty()) << "the camel ate the dates";
    fs::remove_all(home);
}

namespace {

// Starts the first run in the background (its screenshots go to home/shots).
pid_t StartFirstRun(const std::string& home)
{
    const std::string play = PlayFile("first-run.play");
    const std::string log = home + "/killed-run.log";
    pid_t pid = fork();
    if (pid == 0) {
        if (chdir(home.c_str()) != 0) _exit(127);
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        FILE* out = std::freopen(log.c_str(), "w", stdout);
        FILE* err = std::freopen(log.c_str(), "a", stderr);
        (void)out;
        (void)err;
        execl(DUNEHOLD_BINARY, DUNEHOLD_BINARY, "--headless", "--home", home.c_str(), "--play", play.c_str(),
              static_cast<char*>(nullptr));
        _exit(127);
    }
    return pid;
}

// The start after a kill: past the logos to the menu (through the name dialog
// when no player was made yet), then Continue into the saved scene.
std::string RestartPlay(const SavedGame& saved, bool hasPlayer)
{
    std::string play = "wait 1500\nclick 400 300\nwait 1500\nclick 400 300\nwait 1500\nclick 400 300\nwait 1500\n";
    if (!hasPlayer) play += "expect-top mustentername\ntype Bast\nwait 300\nclick 370 380\nwait 1500\n";
    play += "expect-top mainmenu\nscreenshot shots/restart-menu.png\n";
    if (!saved.newUser) {
        play += "click 400 285\nwait 300\nexpect-top LoadingBarWindow\nwait 4500\n";
        play += "expect-top " + std::string(saved.screen.c_str()) + "\nscreenshot shots/restart-continued.png\n";
    }
    return play;
}

bool HasPlayer(const std::string& home)
{
    BwSetHomeDir(home);
    UserManager* users = UserManager::CreateInstance();
    const bool any = users->GetNumUsers() > 0;
    UserManager::DestroyInstance();
    BwSetHomeDir("");
    return any;
}

}  // namespace

// Killed at any moment, the game never leaves a half-written save: the next
// start reaches the menu, and Continue opens the scene the store names, with
// an inventory whose lists agree.
TEST(FrontDoorRun, AKilledRunAlwaysRestartsIntoAWholeSavedGame)
{
    std::random_device seed;
    std::mt19937 random(seed());
    std::uniform_int_distribution<int> moment(50, 6500);  // ms of real time; a whole run takes about 6 s
    std::vector<str> modules;
    ModuleRegistry::GetInstance().SelectChapter(1);
    ModuleRegistry::GetInstance().CollectModuleNames(modules);

    for (int kill = 0; kill < 10; ++kill) {
        const int delay = moment(random);
        SCOPED_TRACE("killed after " + std::to_string(delay) + " ms");
        const std::string home = BwHarness::MakeTempHome();
        pid_t pid = StartFirstRun(home);
        ASSERT_GT(pid, 0);
        std::this_thread::sleep_for(std::chrono::milliseconds(delay));
        ::kill(pid, SIGKILL);
        int status = 0;
        waitpid(pid, &status, 0);

        const bool hasPlayer = HasPlayer(home);
        SavedGame saved = ReadSavedGame(home);
        if (hasPlayer && !saved.newUser) {
            EXPECT_EQ(saved.chapter, 1);
            EXPECT_NE(std::find(modules.begin(), modules.end(), saved.screen), modules.end())
                << "a saved scene the chapter knows: " << saved.screen.c_str();
        }

        const std::string restart = home + "/restart.play";
        {
            std::ofstream out(restart);
            out << RestartPlay(saved, hasPlayer);
        }
        ASSERT_EQ(0, RunGame(home, restart));
        SavedGame after = ReadSavedGame(home);
        if (!saved.newUser) {
            EXPECT_EQ(after.screen, saved.screen);
            EXPECT_EQ(after.items, saved.items) << "what was saved before the kill is there";
        }
        fs::remove_all(home);
    }
}
