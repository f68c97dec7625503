// Each chapter played by its own clicks and killed (SIGKILL) at a random
// moment: in a find's flight, at its arrival, in an item's use, a module
// switch, a chapter change, the ending movie. After each kill the store must
// mean what it says: the score and the scarabs are what its found objects,
// picked scarabs and used items are worth (so nothing is paid twice or lost),
// no item stands twice in the bar, and a completed game's score stands in the
// high-score file. The game is then
// started again, continues, and quits; the store still means what it says.
//
// Each chapter is one test, so the four run side by side. The kills per test
// (DUNEHOLD_KILLS, default 4) and the seed (DUNEHOLD_KILL_SEED, printed) can be
// set to repeat or widen a run. The runs' folders are in <build>/game-run/.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <random>
#include <thread>

#include "ChapterFour.h"
#include "ChapterOne.h"
#include "ChapterThree.h"
#include "ChapterTwo.h"
#include "Tally.h"
#include "../e2e/GameRun.h"

using namespace play;

namespace {

int EnvInt(const char* name, int fallback)
{
    const char* v = std::getenv(name);
    return v && *v ? std::atoi(v) : fallback;
}

bool GameCompleted(const std::string& home)
{
    bool completed = false;
    gamerun::WithStore(home, [&](UserManager& users) {
        if (users.GetNumUsers() > 0) {
            users.SetCurrentUser(0, false);
            completed = SaveGameData::GetInstance().IsGameCompleted();
        }
    });
    return completed;
}

// Whether the store in home means what it says; a message when it does not.
std::string Meaning(const std::string& home)
{
    const std::string store = home + "/prefs.db";
    if (!std::filesystem::exists(store)) return "";  // killed before the first save
    if (gamerun::Pragma(store, "PRAGMA integrity_check") != "ok") return "the store is damaged";
    const gamerun::SavedGame game = gamerun::ReadSavedGame(home);
    if (game.players == 0) return "";
    const StoreWorth worth = WorthOfStore(home);
    const std::pair<int, int> saved = SavedScore(home);
    std::string problems;
    if (saved.first != worth.score)
        problems += "score " + std::to_string(saved.first) + ", but the finds and uses stored are worth " +
                    std::to_string(worth.score) + "\n";
    if (saved.second != worth.scarabs)
        problems += std::to_string(saved.second) + " scarabs, but " + std::to_string(worth.scarabs) +
                    " are stored as picked up\n";
    std::map<std::string, int> inBar;
    for (const str& item : game.items) ++inBar[item.std()];
    for (const auto& item : inBar)
        if (item.second > 1) problems += item.first + " stands " + std::to_string(item.second) + " times in the bar\n";
    if (GameCompleted(home) && HighScoreOf(home, "Amira") != saved.first)
        problems += "the game is completed with " + std::to_string(saved.first) +
                    ", but the high-score file holds " + std::to_string(HighScoreOf(home, "Amira")) + "\n";
    return problems;
}

void CopyHome(const std::filesystem::path& from, const std::filesystem::path& to)
{
    std::filesystem::remove_all(to);
    std::filesystem::create_directories(to / "shots");
    for (const auto& entry : std::filesystem::directory_iterator(from))
        if (entry.is_regular_file()) std::filesystem::copy_file(entry.path(), to / entry.path().filename());
}

// Plays chapter (1 to 4) from the start that home holds.
void PlayChapter(int chapter, const std::string& home)
{
    switch (chapter) {
    case 1: {
        ChapterOneResult r;
        PlayChapterOne(home, r);
        break;
    }
    case 2: {
        ChapterTwoResult r;
        PlayChapterTwoFromSave(home, r);
        break;
    }
    case 3: {
        ChapterThreeResult r;
        PlayChapterThreeFromSave(home, r);
        break;
    }
    default: {
        Player p(home, home + "/chapter4.play");
        PastTheLogos(p);
        p.Wait(1200);
        ContinueGame(p, "MapScreenChapter4");
        ChapterFourResult r;
        PlayChapterFour(p, r);
        const int code = p.End();
        if (code != 0) throw Stuck("the game ended with " + std::to_string(code) + "\n" + p.Log());
    }
    }
}

// The start of a chapter's runs: the save its previous chapters leave.
void MakeStart(int chapter, const std::string& home)
{
    if (chapter == 4) {
        SaveAtChapterFoursMap(home);
        return;
    }
    for (int earlier = 1; earlier < chapter; ++earlier) PlayChapter(earlier, home);
}

// Kills the game that runs after ms of wall time, unless cancelled first.
class Killer {
public:
    explicit Killer(int ms) : thread([this, ms] {
        std::unique_lock<std::mutex> hold(lock);
        if (!wake.wait_for(hold, std::chrono::milliseconds(ms), [this] { return cancelled; }))
            killed = TheLiveGame().Kill();
    }) {}
    ~Killer() { Cancel(); }
    void Cancel()
    {
        {
            std::lock_guard<std::mutex> hold(lock);
            cancelled = true;
        }
        wake.notify_all();
        if (thread.joinable()) thread.join();
    }
    bool Killed() const { return killed; }

private:
    std::mutex lock;
    std::condition_variable wake;
    bool cancelled = false;
    std::atomic<bool> killed{false};
    std::thread thread;
};

// The restart after a kill: to the menu, Continue into the saved scene when
// there is one to continue, a few seconds there, and the close button.
void Restart(const std::string& home)
{
    const gamerun::SavedGame saved = gamerun::ReadSavedGame(home);
    Player p(home, home + "/restart.play");
    Look look = PastTheLogos(p);
    if (look.top == "mustentername") return;  // killed before the player had a name
    p.WaitFor("mainmenu");
    if (saved.players > 0 && !saved.newUser && !GameCompleted(home)) {
        ContinueGame(p, saved.screen.c_str());
        p.Wait(3000);
    }
    p.Close();
    const int code = p.End();
    if (code != 0) throw Stuck("the restart ended with " + std::to_string(code) + "\n" + p.Log());
}

class KilledChapters : public ::testing::TestWithParam<int> {};

}  // namespace

TEST_P(KilledChapters, EveryKillLeavesAStoreThatMeansWhatItSays)
{
    const int chapter = GetParam();
    const int kills = EnvInt("DUNEHOLD_KILLS", 4);
    const unsigned seed = static_cast<unsigned>(EnvInt("DUNEHOLD_KILL_SEED", static_cast<int>(std::random_device()())));
    std::cout << "chapter " << chapter << ": " << kills << " kills, seed " << seed << std::endl;
    const fs::path dir = FreshRunDir("killed-chapter" + std::to_string(chapter));
    const fs::path start = dir / "start";
    fs::create_directories(start / "shots");
    // The uninterrupted run first: how long the chapter takes, and that it ends
    // with a store that means what it says.
    std::chrono::duration<double> length;
    try {
        MakeStart(chapter, start.string());
        CopyHome(start, dir / "whole");
        const auto began = std::chrono::steady_clock::now();
        PlayChapter(chapter, (dir / "whole").string());
        length = std::chrono::steady_clock::now() - began;
    } catch (const Stuck& stuck) {
        FAIL() << stuck.what();
    }
    EXPECT_EQ("", Meaning((dir / "whole").string())) << "the uninterrupted run";
    const int lengthMs = static_cast<int>(length.count() * 1000);

    std::mt19937 random(seed + static_cast<unsigned>(chapter));
    std::uniform_int_distribution<int> moment(lengthMs / 50, lengthMs);
    int killed = 0;
    for (int k = 0; k < kills; ++k) {
        const int at = moment(random);
        SCOPED_TRACE("kill " + std::to_string(k) + " at " + std::to_string(at) + " ms of " +
                     std::to_string(lengthMs) + " (seed " + std::to_string(seed) + ")");
        const fs::path run = dir / ("kill" + std::to_string(k));
        CopyHome(start, run);
        bool ended = false;
        {
            Killer killer(at);
            try {
                PlayChapter(chapter, run.string());
                ended = true;
            } catch (const Stuck&) {
            }
            killer.Cancel();
            if (!killer.Killed() && !ended) ADD_FAILURE() << "the run stopped without a kill";
            killed += killer.Killed();
        }
        const std::string afterKill = Meaning(run.string());
        EXPECT_EQ("", afterKill) << "after the kill";
        try {
            Restart(run.string());
        } catch (const Stuck& stuck) {
            ADD_FAILURE() << "the restart: " << stuck.what();
        }
        EXPECT_EQ("", Meaning(run.string())) << "after the restart";
        if (!HasFailure()) fs::remove_all(run);
    }
    std::cout << "chapter " << chapter << ": " << killed << " of " << kills << " runs killed" << std::endl;
}

INSTANTIATE_TEST_SUITE_P(FourChapters, KilledChapters, ::testing::Values(1, 2, 3, 4));
