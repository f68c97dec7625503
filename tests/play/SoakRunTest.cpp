// A long session: 150,000 random inputs (clicks, right clicks, moves, pauses)
// in chapter 4's scenes, fed to the real program as it reads them. Whatever the
// inputs do there, the program's memory at the end stays within a tenth of
// what it held after the first 10,000. The seed is printed
// (DUNEHOLD_SOAK_SEED repeats a run). A sanitized build plays the same inputs
// for its own checks but does not weigh the memory: its allocator holds freed
// blocks back (a quarter of a gigabyte) and only lets them go as it fills.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <random>
#include <set>
#include <string>

#include "Moves.h"
#include "Tally.h"
#include "../e2e/GameRun.h"

using namespace play;

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kMemoryMeansWhatIsHeld = false;
#else
constexpr bool kMemoryMeansWhatIsHeld = true;
#endif

// The resident memory of a process, in kB (0 when it cannot be read).
long ResidentKb(pid_t pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);)
        if (line.compare(0, 6, "VmRSS:") == 0) return std::atol(line.c_str() + 6);
    return 0;
}

}  // namespace

TEST(Soak, ChapterFoursMemoryStaysFlatOverAHundredAndFiftyThousandInputs)
{
    const char* fixed = std::getenv("DUNEHOLD_SOAK_SEED");
    const unsigned seed = fixed && *fixed ? static_cast<unsigned>(std::atol(fixed)) : std::random_device()();
    std::cout << "soak seed " << seed << std::endl;
    const fs::path dir = FreshRunDir("soak");
    const std::string home = dir.string();
    gamerun::MakeSave(home, "SphinxEntranceScene", 4, {});
    std::set<std::string> scenes;
    for (const std::string& module : ChapterModules(4)) scenes.insert(module);

    Player p(home, home + "/soak.play");
    long early = 0, late = 0;
    try {
        PastTheLogos(p);
        ContinueGame(p, "SphinxEntranceScene");
        std::mt19937 random(seed);
        std::uniform_int_distribution<int> x(0, 799), y(0, 599), kind(0, 99);
        const int waits[] = {16, 50, 200, 1000};
        for (int i = 1; i <= 150000; ++i) {
            const int k = kind(random);
            const std::string at = std::to_string(x(random)) + " " + std::to_string(y(random));
            if (k < 45) {
                p.Send("click " + at);
                // The pause dialog's buttons lead out of the game: it is shut at once.
                if (p.See().Get("dialog") == "PauseDialog") p.Key("Escape", 800);
            } else if (k < 85)
                p.Send("move " + at);
            else if (k < 90)
                p.Send("rclick " + at);
            else
                p.Send("wait " + std::to_string(waits[k % 4]));
            if (i % 100 == 0) {
                // Back into the chapter when a click left it (the menu's
                // Continue, Escape for an options window or a dialog).
                const Look look = p.See();
                if (look.top == "mainmenu") {
                    p.Wait(1500).Click(kMenuContinue, 300);
                    p.WaitWhile("mainmenu", 3000);
                    p.WaitWhile("LoadingBarWindow", 20000);
                } else if (!scenes.count(look.top) && look.top != "LoadingBarWindow") {
                    p.Key("Escape", 500);
                }
            }
            if (i == 10000) early = ResidentKb(p.Pid());
        }
        p.See();
        late = ResidentKb(p.Pid());
    } catch (const Stuck& stuck) {
        p.End();
        FAIL() << stuck.what() << "\n" << p.Log();
    }
    std::cout << "soak: " << early << " kB after 10,000 inputs, " << late << " kB after 150,000" << std::endl;
    EXPECT_GT(early, 0);
    if (kMemoryMeansWhatIsHeld) {
        EXPECT_LE(late, early + early / 10);
    }
    p.Close();
    EXPECT_EQ(0, p.End());
}
