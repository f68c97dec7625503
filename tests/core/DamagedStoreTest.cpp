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

#include "CoreProfiles.h"
#include "core/SaveGameData.h"

namespace {

std::string Pragma(const std::string& path, const char* pragma)
{
    sqlite3* db = nullptr;
    std::string answer = "cannot open";
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, pragma, -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
            answer = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        else
            answer = sqlite3_errmsg(db);
        sqlite3_finalize(st);
    }
    sqlite3_close(db);
    return answer;
}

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

TEST_F(DamagedStoreTest, AnInventoryClaimingMoreItemsThanABarHoldsIsReadAsABarsWorth)
{
    users->CreateNewUser("Amira", false);
    prefs().SetInt("inventory_inventorySize", 65536, 0);
    prefs().SetStr("inventory_itemNameList0", "dates", 0);
    SaveGameData& save = SaveGameData::GetInstance();
    save.LoadInventory();
    EXPECT_EQ(SaveGameData::kMaxInventoryItems, save.Inventory().count);
    EXPECT_EQ(static_cast<size_t>(SaveGameData::kMaxInventoryItems), save.Inventory().itemName.size());
    EXPECT_EQ(str("dates"), save.Inventory().itemName[0]);
}

