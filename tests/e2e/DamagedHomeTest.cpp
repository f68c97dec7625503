// The real program on damaged home folders and data: a bar that claims 65,536
// items, a store with a profile at index 100,000, a store whose index lost
// entries, and a camp whose layout and exits sit near the int limit. Each run
// reaches the menu, continues into the camp and walks into the tent within
// seconds, and reports nothing (an AddressSanitizer or UndefinedBehaviorSanitizer
// build would write its findings into the log).
#include <gtest/gtest.h>

#include <chrono>

#include "GameRun.h"

using namespace gamerun;

namespace {

void CountOf65536Items(const std::string& home)
{
    MakeSave(home, "CampWideViewScene", 1, {"dates"});
    WithStore(home, [](UserManager& users) {
        users.SetCurrentUser(0, false);
        users.GetPrefs()->SetInt("inventory_inventorySize", 65536, 0);
    });
}

void ProfileAtIndex100000(const std::string& home)
{
    MakeSave(home, "CampWideViewScene", 1, {});
    BwSetHomeDir(home);
    {
        TPrefs damaged(true);  // the framework's own bound lets it write that far
        TPrefs::Batch batch(damaged);
        for (int i = damaged.GetNumUsers(); i <= 100000; ++i) damaged.SetInt("soundlevel", 1, i, false);
    }
    BwSetHomeDir("");
}

// Wipes bytes at the tail of the index's page until only the full check sees it.
void IndexLostEntries(const std::string& home)
{
    MakeSave(home, "CampWideViewScene", 1, {});
    const std::string path = home + "/prefs.db";
    const std::string clean = ReadFile(path);
    const int pageSize = std::stoi(Pragma(path, "PRAGMA page_size"));
    const int page = std::stoi(Pragma(path, "SELECT rootpage FROM sqlite_master WHERE name = 'sqlite_autoindex_prefs_1'"));
    for (int n = 1; n <= 64; ++n) {
        std::string bytes = clean;
        const size_t end = static_cast<size_t>(page) * pageSize;
        for (size_t i = end - n; i < end; ++i) bytes[i] = 0;
        WriteFile(path, bytes);
        if (Pragma(path, "PRAGMA quick_check") == "ok" && Pragma(path, "PRAGMA integrity_check") != "ok") return;
    }
    ADD_FAILURE() << "could not damage the index";
}

void HugeCoordinates(const std::string& home) { MakeSave(home, "CampWideViewScene", 1, {}); }

struct Damage {
    const char* label;
    void (*make)(const std::string& home);
    const char* overlay;  // a data root of tests/data/e2e in front of the game's, or null
};

class DamagedHome : public ::testing::TestWithParam<Damage> {};

}  // namespace

TEST_P(DamagedHome, TheGameReachesTheMenuAndPlaysWithinSeconds)
{
    const Damage& damage = GetParam();
    const std::string home = BwHarness::MakeTempHome();
    damage.make(home);
    const std::string play = home + "/play.play";
    WriteFile(play, ToTheMenu() + ContinueInto("CampWideViewScene") +
                        "wait 1500\nclick 607 367\nwait 1500\nclick 607 367\nwait 1500\nclick 607 367\nwait 1500\n"
                        "click 230 300\nwait 2500\nexpect-top TentInterior2Scene\n");
    const auto start = std::chrono::steady_clock::now();
    std::vector<std::string> roots;
    if (damage.overlay) roots.push_back(OverlayRoot(damage.overlay));
    ASSERT_EQ(0, RunGame(home, play, roots));
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_LT(seconds, 60.0) << "the run took " << seconds << " s";

    const std::string log = ReadFile(home + "/run.log");
    EXPECT_EQ(std::string::npos, log.find("runtime error")) << log;
    EXPECT_EQ(std::string::npos, log.find("Sanitizer")) << log;
    const std::string store = home + "/prefs.db";
    EXPECT_EQ("ok", Pragma(store, "PRAGMA integrity_check"));
    EXPECT_EQ("0", Pragma(store, "SELECT count(*) FROM (SELECT 1 FROM prefs GROUP BY user, key HAVING count(*) > 1)"));
    SavedGame saved = ReadSavedGame(home);
    EXPECT_EQ(str("TentInterior2Scene"), saved.screen);
    EXPECT_LE(saved.players, UserManager::kMaxProfiles);
    if (!HasFailure()) fs::remove_all(home);
}

INSTANTIATE_TEST_SUITE_P(Runs, DamagedHome,
                         ::testing::Values(Damage{"InventoryOf65536", &CountOf65536Items, nullptr},
                                           Damage{"ProfileAt100000", &ProfileAtIndex100000, nullptr},
                                           Damage{"IndexLostEntries", &IndexLostEntries, nullptr},
                                           Damage{"CoordinatesNearTheIntLimit", &HugeCoordinates, "huge-coordinates"}),
                         [](const ::testing::TestParamInfo<Damage>& info) { return std::string(info.param.label); });
