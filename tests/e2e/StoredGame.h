// A saved game put straight into a home folder's store, as an earlier part of
// the game would leave it: the scene the player stands in and what the bar
// holds. Free of the test framework, so the window bench's homes use it too.
#pragma once

#include <string>
#include <vector>

#include "bwlib/files.h"
#include "core/SaveGameData.h"
#include "core/UserManager.h"

namespace storedgame {

// An item in the bar: its name, its picture, and the bar's own picture of it.
struct Item {
    str name, picture, barPicture;
};

// The items of these names, both pictures in the folder given.
inline std::vector<Item> ItemsIn(const str& folder, const std::vector<str>& names)
{
    std::vector<Item> items;
    for (const str& name : names) items.push_back({name, folder + name, folder + name});
    return items;
}

inline std::vector<Item> ChapterOneItems(const std::vector<str>& names)
{
    return ItemsIn("Modules/Chapter1/Items/", names);
}

// Where the bar's items go: into an empty bar, or after those already saved.
enum BarStart { kEmptyBar, kSavedBar };

// The current player's saved game stands in scene of chapter with the items in
// the bar, in one commit.
inline void StandIn(const str& scene, int chapter, const std::vector<Item>& items, BarStart bar)
{
    SaveGameData& save = SaveGameData::GetInstance();
    SaveGameData::Transaction transaction;
    save.SetNotNewUser();
    save.SetCurrentScreenName(scene);
    save.SetCurrentScreenNum(chapter);
    InventoryRecord& record = save.Inventory();
    if (bar == kEmptyBar) {
        save.ClearInventory();
        record.count = 0;
    } else {
        save.LoadInventory();
    }
    for (const Item& item : items) {
        record.itemPath.push_back(item.picture);
        record.itemName.push_back(item.name);
        record.hogObjCategory.push_back(item.name);
        record.inventoryImgPath.push_back(item.barPicture);
        record.inventoryCatType.push_back("");
        record.scrollName.push_back("");
    }
    record.count += static_cast<int>(items.size());
    save.SaveInventory();
}

// Runs f on home's store with its first player current ("Amira", made when
// the home has no player yet).
template <class F>
void WithFirstPlayer(const std::string& home, F f)
{
    BwSetHomeDir(home);
    UserManager* users = UserManager::CreateInstance();
    if (users->GetNumUsers() == 0) users->CreateNewUser("Amira", false);
    users->SetCurrentUser(0, false);
    f(*users);
    UserManager::DestroyInstance();
    BwSetHomeDir("");
}

}  // namespace storedgame
