// A player's progress in the preference store, under the current profile's
// index: which modules are done, what each scene still shows, the inventory,
// where to continue, puzzle flags and the score. This is the one place that
// names the saved keys and lays out their byte blocks. Every write is flushed
// at once.
//
// Arrays are stored as a size key (int) and a status block: one byte per
// boolean entry, four little-endian bytes per integer entry. A count below 1
// writes only the size key; bytes the store lacks read as 0.
#pragma once

#include <vector>

#include "bwlib/str.h"

class TPrefs;

// The six strings every inventory item carries, as parallel lists, in this order.
struct InventoryRecord {
    std::vector<str> itemPath;
    std::vector<str> itemName;
    std::vector<str> hogObjCategory;
    std::vector<str> inventoryImgPath;
    std::vector<str> inventoryCatType;
    std::vector<str> scrollName;
    int count = 0;
};

// The saved state of one scene: the scene's managers fill it before a save and
// read it after a load.
struct ScreenStateRecord {
    std::vector<bool> screenHiddenObj;
    int screenHiddenObjCount = 0;
    std::vector<bool> interactiveObj;
    int interactiveObjCount = 0;
    std::vector<bool> imageObj;
    int imageObjCount = 0;
    std::vector<bool> buttonObj;
    int buttonObjCount = 0;
    std::vector<int> hogObj;
    int hogObjCount = 0;
    std::vector<bool> hogCompObjActiv;
    int hogCompObjActivCount = 0;
    std::vector<bool> hogSubCompTargReach;
    int hogSubCompTargReachCount = 0;
    str currentScreenName;
    int currentScreenNum = 0;
};

class SaveGameData {
public:
    // A stored count above this is taken as damage and read as this many entries.
    static constexpr int kMaxEntries = 65536;
    // The most items a bar can hold from the game's scenes, with room to spare; a
    // saved inventory that claims more is damaged and is read as this many.
    static constexpr int kMaxInventoryItems = 256;

    static SaveGameData& GetInstance();

    // Writes made while a Transaction lives reach the store together, in one
    // commit when the outermost one ends, so a game killed mid-save keeps the
    // whole previous save or the whole new one, never half of a record.
    class Transaction {
    public:
        Transaction();
        ~Transaction();
        Transaction(const Transaction&) = delete;
        Transaction& operator=(const Transaction&) = delete;
    };

    // Called on every profile change; the keys always follow the current profile.
    void SetUser(int index);

    // Binds the Lua global IsNewUser to this object.
    void BindScriptFunctions();

    // Progress flags and numbers.
    bool IsNewUser();
    void SetNotNewUser();
    bool IsGameCompleted();
    void SetGameCompleted(int value);
    void SaveScore(int score);
    int GetScore(int profile);
    void SaveScarabCount(int count);
    int GetScarabCount(int profile);
    void SetHintFrameNum(int frame);
    int GetHintFrameNum();

    // Current scene.
    void SetCurrentScreenName(const str& name);
    void SetCurrentScreenNum(int num);  // the key only; the record keeps its number
    void LoadCurrentScreen();
    str CurrentScreenName() const;
    int CurrentScreenNum() const;

    // Scene state.
    ScreenStateRecord& ScreenObjectStatus();
    void SaveScreenState(const str& name);
    void LoadScreenState(const str& name);
    void ClearScreenState();

    // The registry's completion flags (one per module, per profile).
    void SaveAllModulesCompleted(const std::vector<bool>& flags);
    void LoadAllModulesCompleted(std::vector<bool>& flags);

    // Inventory.
    InventoryRecord& Inventory();
    void SaveInventory();
    void LoadInventory();
    void ClearInventory();

    // Puzzle flags under a module name.
    void SaveScrollGameOver(const bool* isScrollClicked, const bool* isGameOver, const str& module);
    void LoadScrollGameOver(bool* isScrollClicked, bool* isGameOver, const str& module);
    void SaveTilesPlaced(const bool* isTilesPlaced, const str& module);
    void LoadTilesPlaced(bool* isTilesPlaced, const str& module);

    // Wall-puzzle flags.
    void SaveWallPuzzleFlags();
    void StoreWallPuzzleFlags();
    void LoadWallPuzzleFlags();
    void GetWallPuzzleFlags(bool& allGemsFixed, bool& cageOpened) const;

    // The rock inventory: an 8-byte record (count, shown flag) and the names.
    void SaveRockInventory(const std::vector<str>& names, bool shown);

    // New game: the counts, the wall-puzzle flags and the inventory count become
    // 0, and IsNewUser is bound again.
    void Reset();

    // Array primitives: the status block of count entries under statusKey.
    void SaveBoolArray(const std::vector<bool>& array, int count, const str& statusKey);
    void LoadBoolArray(std::vector<bool>& array, int count, const str& statusKey);
    void SaveIntArray(const std::vector<int>& array, int count, const str& statusKey);
    void LoadIntArray(std::vector<int>& array, int count, const str& statusKey);

private:
    SaveGameData();
    SaveGameData(const SaveGameData&) = delete;
    SaveGameData& operator=(const SaveGameData&) = delete;

    // Open Transactions; writes are flushed one by one only outside them.
    int transactionDepth = 0;
    bool Flushing() const { return transactionDepth == 0; }

    // The store and the current profile; null without a UserManager.
    TPrefs* Prefs() const;
    int User() const;
    int GetInt(const str& key, int def) const;
    void SetInt(const str& key, int value);
    str GetStr(const str& key, const str& def) const;
    void SetStr(const str& key, const str& value);
    // The entries of an array: its size key, bounded by the status block's own
    // length (entryBytes per entry) when the two disagree.
    int ArrayCount(const str& sizeKey, const str& statusKey, int entryBytes) const;
    // The inventory's size, bounded by the items the store holds.
    int InventoryCount() const;

    int allGemsFixed = 0;
    int cageOpened = 0;
    InventoryRecord inventory;
    ScreenStateRecord screen;
    int rockCount = 0;
    bool rockShown = false;
};
