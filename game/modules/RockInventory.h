// The rock strip's record: the stone-plaque rocks the player holds and whether
// the strip is shown. One process-wide object from start-up to exit; it writes
// its record into the saved game whenever the game saves for good.
#pragma once

#include <vector>

#include "bwlib/str.h"

class RockInventory {
public:
    // A rock of the strip is known by the name its record stores.
    struct Rock {
        str name;
        bool visible = true;
    };

    // Made on the first call, kept until Destroy.
    static RockInventory* GetInstance();
    // Deletes the object; a later GetInstance makes a new one.
    static void Destroy();

    // The names of the rocks held go into the saved game with the shown flag.
    void Save();
    // New game: every rock hidden and let go, the strip hidden, and the empty
    // record saved.
    void HideAll();
    // Every rock deleted (exit).
    void DeleteAllRocks();

    bool IsStripShown() const { return stripShown; }
    const std::vector<str>& GetSavedNames() const { return savedNames; }
    int GetRockCount() const { return static_cast<int>(rocks.size()); }

private:
    RockInventory() {}
    ~RockInventory();
    RockInventory(const RockInventory&) = delete;
    RockInventory& operator=(const RockInventory&) = delete;

    std::vector<Rock*> rocks;   // owned
    std::vector<int> places;    // the strip slot of each rock
    bool stripShown = false;
    std::vector<str> savedNames;

    static RockInventory* instance;
};
