// The home folders the window bench (window_cpu.sh) starts the game on: one
// player whose saved game stands in a chapter 1 scene, in a window or full
// screen. Usage: bench_window_homes HOME SCENE 0|1 [ITEM ...]
#include <cstdio>
#include <cstdlib>
#include <string>

#include "bwlib/files.h"
#include "core/SaveGameData.h"
#include "core/UserManager.h"

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: %s HOME SCENE 0|1 [ITEM ...]\n", argv[0]);
        return 2;
    }
    BwSetHomeDir(argv[1]);
    UserManager* users = UserManager::CreateInstance();
    if (users->GetNumUsers() == 0) users->CreateNewUser("Amira", false);
    users->SetCurrentUser(0, false);
    users->SetFullscreenPref(std::string(argv[3]) == "1");
    SaveGameData& save = SaveGameData::GetInstance();
    save.SetNotNewUser();
    save.SetCurrentScreenName(argv[2]);
    save.SetCurrentScreenNum(1);
    save.LoadInventory();
    InventoryRecord& record = save.Inventory();
    for (int i = 4; i < argc; ++i) {
        const str name = argv[i];
        const str picture = "Modules/Chapter1/Items/" + name;
        record.itemPath.push_back(picture);
        record.itemName.push_back(name);
        record.hogObjCategory.push_back(name);
        record.inventoryImgPath.push_back(picture);
        record.inventoryCatType.push_back("");
        record.scrollName.push_back("");
        record.count += 1;
    }
    save.SaveInventory();
    UserManager::DestroyInstance();
    BwSetHomeDir("");
    return 0;
}
