// Running the real program headless from a test: in the foreground to its end,
// or in the background to be signalled or killed; and reading or preparing a
// home folder's saved game in-process between runs.
#pragma once

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include <sqlite3.h>

#include "Harness.h"
#include "StoredGame.h"
#include "bwlib/files.h"
#include "bwlib/prefs.h"
#include "core/SaveGameData.h"
#include "core/UserManager.h"
#include "modules/ModuleRegistry.h"

namespace gamerun {

namespace fs = std::filesystem;

inline std::string PlayFile(const char* name) { return std::string(DUNEHOLD_TEST_DATA_DIR) + "/../e2e/" + name; }

// Test data that lies over the game's own (searched first).
inline std::string OverlayRoot(const char* name) { return std::string(DUNEHOLD_TEST_DATA_DIR) + "/e2e/" + name; }

inline std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

inline void WriteFile(const std::string& path, const std::string& text)
{
    std::ofstream out(path, std::ios::binary);
    out << text;
}

// Starts the program on home with the play script; its output goes to log.
// The working folder is workDir (home when empty), so the script's screenshots
// land in its shots/.
inline pid_t StartGame(const std::string& home, const std::string& play, const std::string& log,
                       const std::vector<std::string>& dataRoots = {}, const std::string& workDir = "")
{
    std::vector<std::string> args = {DUNEHOLD_BINARY, "--headless", "--home", home, "--play", play};
    for (const std::string& root : dataRoots) {
        args.push_back("--data");
        args.push_back(root);
    }
    if (!dataRoots.empty()) {
        args.push_back("--data");
        args.push_back(DUNEHOLD_DATA_DIR);
    }
    pid_t pid = fork();
    if (pid == 0) {
        if (chdir((workDir.empty() ? home : workDir).c_str()) != 0) _exit(127);
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        FILE* out = std::freopen(log.c_str(), "w", stdout);
        FILE* err = std::freopen(log.c_str(), "a", stderr);
        (void)out;
        (void)err;
        std::vector<char*> argv;
        for (std::string& a : args) argv.push_back(&a[0]);
        argv.push_back(nullptr);
        execv(DUNEHOLD_BINARY, argv.data());
        _exit(127);
    }
    return pid;
}

// The exit code of a program that ended by itself, -signal for one a signal ended.
inline int WaitGame(pid_t pid)
{
    int status = 0;
    waitpid(pid, &status, 0);
    if (WIFEXITED(status)) return WEXITSTATUS(status);
    return WIFSIGNALED(status) ? -WTERMSIG(status) : -1000;
}

// Runs play on home to its end; a failure shows the program's output.
inline int RunGame(const std::string& home, const std::string& play, const std::vector<std::string>& dataRoots = {},
                   const std::string& workDir = "")
{
    const std::string log = home + "/run.log";
    const int code = WaitGame(StartGame(home, play, log, dataRoots, workDir));
    if (code != 0) ADD_FAILURE() << play << " ended with " << code << ":\n" << ReadFile(log);
    return code;
}

// Waits until path exists (true) or the program ended or time ran out (false).
inline bool WaitForFile(pid_t pid, const std::string& path, int timeoutMs)
{
    for (int waited = 0; waited < timeoutMs; waited += 10) {
        if (fs::exists(path)) return true;
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid) return fs::exists(path);
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

// The start of every restart: past the logos to the menu.
inline std::string ToTheMenu()
{
    return "wait 1200\nclick 400 300\nwait 1200\nclick 400 300\nwait 1200\nclick 400 300\nwait 1200\n"
           "expect-top mainmenu\n";
}

// Continue from the menu into the scene the store names.
inline std::string ContinueInto(const std::string& scene)
{
    return "click 400 285\nwait 300\nexpect-top LoadingBarWindow\nwait 4500\nexpect-top " + scene + "\n";
}

// The first column of the first row of sql on the store file, or SQLite's message.
inline std::string Pragma(const std::string& path, const char* sql)
{
    sqlite3* db = nullptr;
    std::string answer = "cannot open";
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
            answer = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        else
            answer = sqlite3_errmsg(db);
        sqlite3_finalize(st);
    }
    sqlite3_close(db);
    return answer;
}

struct SavedGame {
    int players = 0;
    int current = -1;
    str name;
    str screen;
    int chapter = 0;
    bool newUser = true;
    std::vector<str> items;
};

// Runs f with the home folder's store open and its first player selected.
template <class F>
void WithStore(const std::string& home, F f)
{
    BwSetHomeDir(home);
    UserManager* users = UserManager::CreateInstance();
    f(*users);
    UserManager::DestroyInstance();
    BwSetHomeDir("");
}

inline SavedGame ReadSavedGame(const std::string& home)
{
    SavedGame saved;
    WithStore(home, [&](UserManager& users) {
        saved.players = users.GetNumUsers();
        saved.current = users.GetCurrentUser();
        if (saved.players == 0) return;
        if (saved.current < 0) users.SetCurrentUser(0, false);
        saved.name = users.GetCurrentUserName();
        SaveGameData& save = SaveGameData::GetInstance();
        save.LoadCurrentScreen();
        saved.screen = save.CurrentScreenName();
        saved.chapter = save.CurrentScreenNum();
        saved.newUser = save.IsNewUser();
        save.LoadInventory();
        saved.items = save.Inventory().itemName;
    });
    return saved;
}

// The first player's completion marks, by module name (the saved flags follow
// the registry's order of all modules; read only, as the registry's own
// clearing would write them).
inline std::map<std::string, bool> CompletedModules(const std::string& home)
{
    std::map<std::string, bool> done;
    WithStore(home, [&](UserManager& users) {
        users.SetCurrentUser(0, false);
        std::vector<bool> flags;
        SaveGameData::GetInstance().LoadAllModulesCompleted(flags);
        size_t i = 0;
        for (const auto& entry : ModuleRegistry::GetInstance().GetAllModules()) {
            done[entry.first.std()] = i < flags.size() && flags[i];
            ++i;
        }
    });
    return done;
}

// A returning player "Amira" who stands in scene of chapter with these items
// in the bar and these scarabs found.
inline void MakeSaveHolding(const std::string& home, const str& scene, int chapter,
                            const std::vector<storedgame::Item>& items, int scarabs = 0)
{
    WithStore(home, [&](UserManager& users) {
        users.CreateNewUser("Amira", false);
        SaveGameData::Transaction transaction;
        storedgame::StandIn(scene, chapter, items, storedgame::kEmptyBar);
        if (scarabs) SaveGameData::GetInstance().SaveScarabCount(scarabs);
    });
}

// The same with the items of these names, their pictures in the folder given.
inline void MakeSave(const std::string& home, const str& scene, int chapter, const std::vector<str>& items,
                     const str& pictures = "Modules/Chapter1/Items/")
{
    MakeSaveHolding(home, scene, chapter, storedgame::ItemsIn(pictures, items));
}

}  // namespace gamerun
