// Damaged home folders: a store whose index lost entries (it passes SQLite's
// quick check) is repaired before anything is written through it; an inventory
// that claims 65,536 items is read as what a bar can hold; a high-score file
// that is no regular file does not block the start.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <sqlite3.h>

#include "../e2e/GameRun.h"
#include "CoreProfiles.h"
#include "core/SaveGameData.h"

namespace {

using gamerun::Pragma;

int IndexRootPage(const std::string& path, int& pageSize)
{
    pageSize = std::stoi(Pragma(path, "PRAGMA page_size"));
    return std::stoi(Pragma(path, "SELECT rootpage FROM sqlite_master WHERE name = 'sqlite_autoindex_prefs_1'"));
}

std::string Bytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

class DamagedStoreTest : public CoreProfiles {};

}  // namespace

TEST_F(DamagedStoreTest, AStoreWithADamagedIndexKeepsItsRowsAndGrowsNoDuplicates)
{
    users->CreateNewUser("Amira", false);
    SaveGameData::GetInstance().SetCurrentScreenName("TentInterior2Scene");
    UserManager::DestroyInstance();  // closing merges the log into prefs.db

    // The tail of the index's page holds its first entries: wipe bytes there until
    // the quick check still passes and the full one no longer does.
    const std::string path = home + "/prefs.db";
    const std::string clean = Bytes(path);
    int pageSize = 0;
    const int page = IndexRootPage(path, pageSize);
    ASSERT_GT(page, 1);
    bool damaged = false;
    for (int n = 1; n <= 64 && !damaged; ++n) {
        std::string bytes = clean;
        const size_t end = static_cast<size_t>(page) * pageSize;
        for (size_t i = end - n; i < end; ++i) bytes[i] = 0;
        std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
        damaged = Pragma(path, "PRAGMA quick_check") == "ok" && Pragma(path, "PRAGMA integrity_check") != "ok";
    }
    ASSERT_TRUE(damaged) << "no wipe at the index's tail made a store that only the full check catches";

    users = UserManager::CreateInstance();
    ASSERT_EQ(1, users->GetNumUsers());
    users->SetCurrentUser(0, false);
    EXPECT_EQ(str("Amira"), users->GetCurrentUserName());
    EXPECT_EQ(str("TentInterior2Scene"), prefs().GetStr("currentScreenName", "", 0));
    for (int i = 0; i < 3; ++i) {
        users->ChangeCurrentUserName("Amira");
        SaveGameData::GetInstance().SetCurrentScreenName("CampWideViewScene");
        prefs().SetInt("soundlevel", 500 + i, 0);
    }
    UserManager::DestroyInstance();
    EXPECT_EQ("ok", Pragma(path, "PRAGMA integrity_check"));
    EXPECT_EQ("0", Pragma(path, "SELECT count(*) FROM (SELECT 1 FROM prefs GROUP BY user, key HAVING count(*) > 1)"));
    users = UserManager::CreateInstance();
    EXPECT_EQ(502, prefs().GetInt("soundlevel", 0, 0));
}

TEST_F(DamagedStoreTest, AnInventoryClaimingMoreItemsThanItHoldsIsReadAsTheItemsItHolds)
{
    users->CreateNewUser("Amira", false);
    prefs().SetInt("inventory_inventorySize", 65536, 0);
    prefs().SetStr("inventory_itemPathList0", "Modules/Chapter1/Items/dates", 0);
    prefs().SetStr("inventory_itemNameList0", "dates", 0);
    SaveGameData& save = SaveGameData::GetInstance();
    save.LoadInventory();
    ASSERT_EQ(1, save.Inventory().count);
    ASSERT_EQ(1u, save.Inventory().itemName.size());
    EXPECT_EQ(str("dates"), save.Inventory().itemName[0]);
}

TEST_F(DamagedStoreTest, AHighScoreFileThatIsAFifoIsReplacedNotWaitedFor)
{
    UserManager::DestroyInstance();
    const std::string path = home + "/highscores.txt";
    ASSERT_EQ(0, mkfifo(path.c_str(), 0600));
    HighScoreTable::GetInstance().InsertFor("Amira", 70);
    HighScoreTable::GetInstance().Load();  // returns: nothing waits for a writer
    struct stat st;
    ASSERT_EQ(0, stat(path.c_str(), &st));
    EXPECT_TRUE(S_ISREG(st.st_mode)) << "the table was written as a regular file";
    users = UserManager::CreateInstance();
}
