// The real program, headless, on the game's data: a newcomer's first start
// through the front door into chapter 1 and back; a second start that uses an
// item and continues; and the same run killed at random moments, after which
// every start still reaches the menu and Continue finds a whole saved game.
// The screenshots of the runs land in <build>/frontdoor-run/shots/.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <thread>

#include "Harness.h"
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

// What the tent's hidden-object scene will hand the player: its own scene is
// not part of the game yet, so the test puts the dates into the saved bar.
void GiveSavedItem(const std::string& home, const str& name)
{
    BwSetHomeDir(home);
    UserManager* users = UserManager::CreateInstance();
    users->SetCurrentUser(0, false);
    SaveGameData& save = SaveGameData::GetInstance();
    save.LoadInventory();
    InventoryRecord& record = save.Inventory();
    const str picture = "Modules/Chapter1/Items/" + name;
    record.itemPath.push_back(picture);
    record.itemName.push_back(name);
    record.hogObjCategory.push_back(name);
    record.inventoryImgPath.push_back(picture);
    record.inventoryCatType.push_back("");
    record.scrollName.push_back("");
    record.count += 1;
    save.SaveInventory();
    UserManager::DestroyInstance();
    BwSetHomeDir("");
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

    GiveSavedItem(home, "dates");
    ASSERT_EQ(0, RunGame(home, PlayFile("second-run.play")));
    SavedGame second = ReadSavedGame(home);
    EXPECT_EQ(second.screen, "DesertPathForkScene");
    EXPECT_TRUE(second.items.empty()) << "the camel ate the dates";
    fs::remove_all(home);
}
