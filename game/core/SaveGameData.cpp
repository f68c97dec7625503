/*
 * Reads and writes one player's progress in the preference store: flags, score, current scene,
 * scene arrays, inventory and puzzle state. Small values pass straight through GetInt, SetInt,
 * GetStr and SetStr, which ask UserManager for the store and the profile at each call. Scene
 * state, inventory and wall puzzle flags also live in memory, and Save and Load methods copy them
 * to and from the store under string keys that must match on both sides. Without a store, reads
 * give their defaults and writes are dropped. Larger saves run inside a Transaction, so that a
 * flush follows when the outermost one ends.
 */
#include "core/SaveGameData.h"

#include <algorithm>
#include <cstdint>
#include <iostream>

#include "bwlib/prefs.h"
#include "core/GameScript.h"
#include "core/HighScoreTable.h"
#include "core/LuaBinding.h"
#include "core/UserManager.h"

namespace {

const char* const kInventory = "inventory";
// The order is tied to InventoryList: index 2 here must name the list that index 2 there returns.
// Index 0, the item paths, also marks where the stored inventory ends.
const char* const kInventoryLists[6] = {"_itemPathList",        "_itemNameList",         "_hogObjCategoryList",
                                        "_inventoryImgPathList", "_inventoryCatTypeList", "_scrollNamesList"};

// The pointer leads into r itself, so clearing or filling the list changes the record. The index
// is not checked and must be 0 to 5.
std::vector<str>* InventoryList(InventoryRecord& r, int list)
{
    std::vector<str>* lists[6] = {&r.itemPath,         &r.itemName,         &r.hogObjCategory,
                                  &r.inventoryImgPath, &r.inventoryCatType, &r.scrollName};
    return lists[list];
}

str Decimal(int i)
{
    return str::format("%d", i);
}

}  // namespace

SaveGameData& SaveGameData::GetInstance()
{
    static SaveGameData data;
    // A script host started after the first use (a second start in the same
    // process) gets IsNewUser too.
    lua_State* L = GameLuaState();
    // The global is compared with the same address the constructor bound, so repeated calls do not
    // build a new closure each time.
    if (L && !IsLuaGlobalBoundTo(L, "IsNewUser", &data)) data.BindScriptFunctions();
    return data;
}

SaveGameData::SaveGameData()
{
    BindScriptFunctions();
}

// Transactions nest through one shared counter. An outer and an inner one take it 0, 1, 2, 1, 0,
// and the flush comes only at the last step.
SaveGameData::Transaction::Transaction()
{
    ++GetInstance().transactionDepth;
}

SaveGameData::Transaction::~Transaction()
{
    SaveGameData& saved = GetInstance();
    // The store is looked up at this moment, not when the transaction began, so nothing is flushed
    // if the profiles have been closed in between.
    if (--saved.transactionDepth == 0)
        if (TPrefs* prefs = saved.Prefs()) prefs->Flush();
}

void SaveGameData::BindScriptFunctions()
{
    BindLuaMethod(GameLuaState(), "IsNewUser", this, &SaveGameData::IsNewUser);
}

// The argument is ignored because no profile number is kept here: User() asks UserManager at every
// access.
void SaveGameData::SetUser(int)
{
}

// The pointer is fetched anew each time and not kept, so a change of store is noticed at once.
// Callers must expect null.
TPrefs* SaveGameData::Prefs() const
{
    UserManager* users = UserManager::GetInstance();
    return users ? users->GetPrefs() : nullptr;
}

// The -1 for a missing UserManager does not reach the store, since Prefs() is null in the same
// case and callers test that first.
int SaveGameData::User() const
{
    UserManager* users = UserManager::GetInstance();
    return users ? users->GetCurrentUser() : -1;
}

int SaveGameData::GetInt(const str& key, int def) const
{
    TPrefs* prefs = Prefs();
    return prefs ? prefs->GetInt(key, def, User()) : def;
}

void SaveGameData::SetInt(const str& key, int value)
{
    if (TPrefs* prefs = Prefs()) prefs->SetInt(key, value, User(), Flushing());
}

str SaveGameData::GetStr(const str& key, const str& def) const
{
    TPrefs* prefs = Prefs();
    return prefs ? prefs->GetStr(key, def, User()) : def;
}

void SaveGameData::SetStr(const str& key, const str& value)
{
    if (TPrefs* prefs = Prefs()) prefs->SetStr(key, value, User(), Flushing());
}

// Decides how many entries a loader may read by weighing the stored size against the block's real
// length. With 4-byte entries and a 12-byte block, stored is 3: a size of 2 gives 2, while a size
// of 5, a negative size or no size at all gives 3 and a message.
int SaveGameData::ArrayCount(const str& sizeKey, const str& statusKey, int entryBytes) const
{
    TPrefs* prefs = Prefs();
    if (!prefs) return 0;
    const int bytes = prefs->GetBinarySize(statusKey, User());
    // The division drops an incomplete last entry, so 10 bytes of 4-byte entries count as 2. The
    // cap keeps a huge block from driving a huge load.
    const int stored = bytes < 0 ? 0 : std::min(bytes / entryBytes, kMaxEntries);
    // A save writes the size and the whole block together, and an emptied array
    // (size 0) keeps its old block; any other disagreement is damage, and what
    // the block holds is kept rather than lost at the next save.
    if (prefs->HasInt(sizeKey, User())) {
        const int n = prefs->GetInt(sizeKey, 0, User());
        if (n >= 0 && n <= stored) return n;
    } else if (stored == 0) {
        // Neither a size nor a block means the array was never saved, which is normal and gets no
        // message.
        return 0;
    }
    std::cerr << "saved game: " << sizeKey.c_str() << " disagrees with its " << stored
              << " stored entries; reading those\n";
    return stored;
}

// ---- progress flags and numbers ----

bool SaveGameData::IsNewUser()
{
    if (GetInt("newUser", 0) != 0) return false;
    // A damaged flag must not hide a saved game: a player whose store names a
    // scene to continue in has started a game.
    return GetStr("currentScreenName", "").empty();
}

void SaveGameData::SetNotNewUser()
{
    SetInt("newUser", 1);
}

bool SaveGameData::IsGameCompleted()
{
    // Only exactly 1 counts as completed, whereas IsNewUser accepts any nonzero value as a set
    // flag.
    return GetInt("gameCompleted", 0) == 1;
}

void SaveGameData::SetGameCompleted(int value)
{
    if (value == 1) {
        // The completed game can never be played again to enter its score, so
        // the table on disk takes it now, before the store says it is done.
        HighScoreTable& table = HighScoreTable::GetInstance();
        // The score is read back from the store, so SaveScore must have run before the game is
        // marked completed. A second call with the same score adds no second entry, because the
        // table keeps a player's equal or better one.
        table.Insert(GetScore(User()));
        table.Save();
    }
    SetInt("gameCompleted", value);
}

void SaveGameData::SaveScore(int score)
{
    SetInt("highScore", score);
}

// The profile is a parameter so that any player's score can be read, while SaveScore writes only
// for the current one.
int SaveGameData::GetScore(int profile)
{
    TPrefs* prefs = Prefs();
    return prefs ? prefs->GetInt("highScore", 0, profile) : 0;
}

void SaveGameData::SaveScarabCount(int count)
{
    SetInt("bonusScarabCount", count);
}

int SaveGameData::GetScarabCount(int profile)
{
    TPrefs* prefs = Prefs();
    return prefs ? prefs->GetInt("bonusScarabCount", 0, profile) : 0;
}

void SaveGameData::SetHintFrameNum(int frame)
{
    SetInt("hintFrameNum", frame);
}

int SaveGameData::GetHintFrameNum()
{
    return GetInt("hintFrameNum", 75);
}

// ---- current scene ----

void SaveGameData::SetCurrentScreenName(const str& name)
{
    // Memory and store change together here. A nonempty name also makes IsNewUser answer false
    // from now on, even if the newUser flag was never set.
    screen.currentScreenName = name;
    SetStr("currentScreenName", name);
}

void SaveGameData::SetCurrentScreenNum(int num)
{
    SetInt("currentScreenNum", num);
}

// Refreshes only the scene's name and number. The object arrays stay as they are until
// LoadScreenState.
void SaveGameData::LoadCurrentScreen()
{
    screen.currentScreenName = GetStr("currentScreenName", "");
    screen.currentScreenNum = GetInt("currentScreenNum", 0);
}

str SaveGameData::CurrentScreenName() const
{
    return screen.currentScreenName;
}

int SaveGameData::CurrentScreenNum() const
{
    return screen.currentScreenNum;
}

// ---- array primitives ----

void SaveGameData::SaveBoolArray(const std::vector<bool>& array, int count, const str& statusKey)
{
    TPrefs* prefs = Prefs();
    // With a count below 1 nothing is written and an older block stays in the store. The size of 0
    // that callers save beside it makes ArrayCount ignore that block.
    if (!prefs || count < 1) return;
    if (count > kMaxEntries) count = kMaxEntries;
    // The count, not the vector's length, sets the block's size: a shorter vector is padded with
    // zeros, a longer one is cut.
    std::vector<uint8_t> block(static_cast<size_t>(count), 0);
    for (int i = 0; i < count && i < static_cast<int>(array.size()); ++i) block[i] = array[i] ? 1 : 0;
    prefs->SetBinary(statusKey, block.data(), count, User(), Flushing());
}

void SaveGameData::LoadBoolArray(std::vector<bool>& array, int count, const str& statusKey)
{
    TPrefs* prefs = Prefs();
    if (!prefs || count < 1) return;
    if (count > kMaxEntries) count = kMaxEntries;
    // The block starts zeroed, so a byte that GetBinary leaves alone loads as false.
    std::vector<uint8_t> block(static_cast<size_t>(count), 0);
    prefs->GetBinary(statusKey, block.data(), count, User());
    // Entries are appended, so the caller must pass an emptied vector or the old entries stay in
    // front.
    for (uint8_t b : block) array.push_back(b != 0);
}

void SaveGameData::SaveIntArray(const std::vector<int>& array, int count, const str& statusKey)
{
    TPrefs* prefs = Prefs();
    if (!prefs || count < 1) return;
    if (count > kMaxEntries) count = kMaxEntries;
    std::vector<uint8_t> block(static_cast<size_t>(count) * 4, 0);
    for (int i = 0; i < count && i < static_cast<int>(array.size()); ++i) {
        uint32_t u = static_cast<uint32_t>(array[i]);
        // Lowest byte first, by shifting, so the stored form does not depend on the machine's byte
        // order: 258 becomes 02 01 00 00.
        for (int b = 0; b < 4; ++b) block[4 * i + b] = static_cast<uint8_t>(u >> (8 * b));
    }
    prefs->SetBinary(statusKey, block.data(), count * 4, User(), Flushing());
}

void SaveGameData::LoadIntArray(std::vector<int>& array, int count, const str& statusKey)
{
    TPrefs* prefs = Prefs();
    if (!prefs || count < 1) return;
    if (count > kMaxEntries) count = kMaxEntries;
    std::vector<uint8_t> block(static_cast<size_t>(count) * 4, 0);
    prefs->GetBinary(statusKey, block.data(), count * 4, User());
    for (int i = 0; i < count; ++i) {
        uint32_t u = 0;
        // Mirrors the shifts in SaveIntArray. The bytes FE FF FF FF give 0xFFFFFFFE, which the
        // cast below turns back into -2.
        for (int b = 0; b < 4; ++b) u |= static_cast<uint32_t>(block[4 * i + b]) << (8 * b);
        array.push_back(static_cast<int32_t>(u));
    }
}

// ---- scene state ----

ScreenStateRecord& SaveGameData::ScreenObjectStatus()
{
    // Hands out the live record. Whoever changes a vector must set its count too, because
    // SaveScreenState goes by the counts, and nothing reaches the store before that call.
    return screen;
}

void SaveGameData::SaveScreenState(const str& n)
{
    Transaction transaction;
    ScreenStateRecord& r = screen;
    // The scene's name is the prefix, so "cave" gives cave_screenHiddenObjSize. The size and
    // status keys are not spelled alike for every array (_imagesObjAvailSize, but
    // _imageObjStatus), and LoadScreenState has to repeat each one exactly.
    SetInt(n + "_screenHiddenObjSize", r.screenHiddenObjCount);
    SaveBoolArray(r.screenHiddenObj, r.screenHiddenObjCount, n + "_screenHiddenObjStatus");
    SetInt(n + "_interactiveObjAvailSize", r.interactiveObjCount);
    SaveBoolArray(r.interactiveObj, r.interactiveObjCount, n + "_interactiveObjStatus");
    SetInt(n + "_imagesObjAvailSize", r.imageObjCount);
    SaveBoolArray(r.imageObj, r.imageObjCount, n + "_imageObjStatus");
    SetInt(n + "_buttonObjAvailSize", r.buttonObjCount);
    SaveBoolArray(r.buttonObj, r.buttonObjCount, n + "_buttonObjStatus");
    SetInt(n + "_hogObjAvailSize", r.hogObjCount);
    SaveIntArray(r.hogObj, r.hogObjCount, n + "_hogObjStatus");
    SetInt(n + "_hogCompObjActivAvailSize", r.hogCompObjActivCount);
    SaveBoolArray(r.hogCompObjActiv, r.hogCompObjActivCount, n + "_hogCompObjActivStatus");
    SetInt(n + "_hogSubCompTargReachStatusSize", r.hogSubCompTargReachCount);
    SaveBoolArray(r.hogSubCompTargReach, r.hogSubCompTargReachCount, n + "_hogSubCompTargReachStatus");
    // These two keys carry no scene prefix: there is one pair per profile, and the scene saved
    // last is the one to continue in.
    SetStr("currentScreenName", r.currentScreenName);
    SetInt("currentScreenNum", r.currentScreenNum);
}

void SaveGameData::LoadScreenState(const str& n)
{
    // Must come first, because the loaders append to the vectors.
    ClearScreenState();
    ScreenStateRecord& r = screen;
    r.screenHiddenObjCount = ArrayCount(n + "_screenHiddenObjSize", n + "_screenHiddenObjStatus", 1);
    LoadBoolArray(r.screenHiddenObj, r.screenHiddenObjCount, n + "_screenHiddenObjStatus");
    r.interactiveObjCount = ArrayCount(n + "_interactiveObjAvailSize", n + "_interactiveObjStatus", 1);
    LoadBoolArray(r.interactiveObj, r.interactiveObjCount, n + "_interactiveObjStatus");
    r.imageObjCount = ArrayCount(n + "_imagesObjAvailSize", n + "_imageObjStatus", 1);
    LoadBoolArray(r.imageObj, r.imageObjCount, n + "_imageObjStatus");
    r.buttonObjCount = ArrayCount(n + "_buttonObjAvailSize", n + "_buttonObjStatus", 1);
    LoadBoolArray(r.buttonObj, r.buttonObjCount, n + "_buttonObjStatus");
    // This array holds ints, hence 4 bytes an entry where the flag arrays use 1.
    r.hogObjCount = ArrayCount(n + "_hogObjAvailSize", n + "_hogObjStatus", 4);
    LoadIntArray(r.hogObj, r.hogObjCount, n + "_hogObjStatus");
    r.hogCompObjActivCount = ArrayCount(n + "_hogCompObjActivAvailSize", n + "_hogCompObjActivStatus", 1);
    LoadBoolArray(r.hogCompObjActiv, r.hogCompObjActivCount, n + "_hogCompObjActivStatus");
    r.hogSubCompTargReachCount = ArrayCount(n + "_hogSubCompTargReachStatusSize", n + "_hogSubCompTargReachStatus", 1);
    LoadBoolArray(r.hogSubCompTargReach, r.hogSubCompTargReachCount, n + "_hogSubCompTargReachStatus");
    r.currentScreenName = GetStr("currentScreenName", "");
    r.currentScreenNum = GetInt("currentScreenNum", 0);
}

void SaveGameData::ClearScreenState()
{
    Transaction transaction;
    // Only the vectors are emptied. The counts, scene name and number keep their values until
    // LoadScreenState replaces them.
    screen.screenHiddenObj.clear();
    screen.interactiveObj.clear();
    screen.imageObj.clear();
    screen.buttonObj.clear();
    screen.hogObj.clear();
    screen.hogCompObjActiv.clear();
    screen.hogSubCompTargReach.clear();
}

// ---- registry flags ----

void SaveGameData::SaveAllModulesCompleted(const std::vector<bool>& flags)
{
    Transaction transaction;
    int n = static_cast<int>(flags.size());
    SetInt("_allModulesCompletedStatusSize", n);
    SaveBoolArray(flags, n, "_allModulesCompletedStatus");
}

void SaveGameData::LoadAllModulesCompleted(std::vector<bool>& flags)
{
    // The flags are appended to what the caller's vector already holds.
    LoadBoolArray(flags, ArrayCount("_allModulesCompletedStatusSize", "_allModulesCompletedStatus", 1),
                  "_allModulesCompletedStatus");
}

// ---- inventory ----

InventoryRecord& SaveGameData::Inventory()
{
    return inventory;
}

void SaveGameData::ClearInventory()
{
    for (int list = 0; list < 6; ++list) InventoryList(inventory, list)->clear();
}

void SaveGameData::SaveInventory()
{
    Transaction transaction;
    // The count rules all six lists, which run in parallel: entry i of each describes item i, and
    // a list that is too short is filled up with empty strings. Each item needs a nonempty path,
    // since InventoryCount takes the first empty one as the end. A count of 2 writes
    // inventory_itemPathList0 and 1, then an empty inventory_itemPathList2.
    int count = inventory.count;
    SetInt(str(kInventory) + "_inventorySize", count);
    for (int list = 0; list < 6; ++list) {
        const std::vector<str>& entries = *InventoryList(inventory, list);
        for (int i = 0; i < count; ++i)
            SetStr(str(kInventory) + kInventoryLists[list] + Decimal(i),
                   i < static_cast<int>(entries.size()) ? entries[i] : str());
    }
    // The end of the list, so that a damaged size can be told from the items.
    if (count >= 0 && count < kMaxInventoryItems) SetStr(str(kInventory) + kInventoryLists[0] + Decimal(count), "");
}

int SaveGameData::InventoryCount() const
{
    TPrefs* prefs = Prefs();
    if (!prefs) return 0;
    // The items the store holds: a save ends its list with an empty path.
    const str paths = str(kInventory) + kInventoryLists[0];
    // Counts the paths up to the first empty one. The limit ends the walk even when no end mark is
    // found.
    int stored = 0;
    while (stored < kMaxInventoryItems && !GetStr(paths + Decimal(stored), "").empty()) ++stored;
    const str sizeKey = str(kInventory) + "_inventorySize";
    if (prefs->HasInt(sizeKey, User())) {
        const int n = prefs->GetInt(sizeKey, 0, User());
        // A size at or below the items found is believed. With 2 paths stored, a size of 1 gives
        // 1, but a size of 9 falls through and gives 2.
        if (n >= 0 && n <= stored) return n;
    } else if (stored == 0) {
        return 0;
    }
    std::cerr << "saved game: the inventory's size disagrees with its " << stored << " stored items; reading those\n";
    return stored;
}

void SaveGameData::LoadInventory()
{
    ClearInventory();
    // Counted once and used for all six lists, so they come out equally long even when some stored
    // entries are missing and read as "".
    inventory.count = InventoryCount();
    for (int list = 0; list < 6; ++list) {
        std::vector<str>& entries = *InventoryList(inventory, list);
        for (int i = 0; i < inventory.count; ++i)
            entries.push_back(GetStr(str(kInventory) + kInventoryLists[list] + Decimal(i), ""));
    }
}

// ---- puzzle flags ----

void SaveGameData::SaveScrollGameOver(const bool* isScrollClicked, const bool* isGameOver, const str& module)
{
    // A null pointer means the caller does not want that flag touched, so one method serves
    // puzzles that use either flag or both. The module's name ends the key and keeps the puzzles
    // apart.
    if (isScrollClicked) SetInt("_isScrollClicked" + module, *isScrollClicked ? 1 : 0);
    if (isGameOver) SetInt("_isGameOver" + module, *isGameOver ? 1 : 0);
}

void SaveGameData::LoadScrollGameOver(bool* isScrollClicked, bool* isGameOver, const str& module)
{
    // A flag that was never stored reads as false, while a null output is skipped.
    if (isScrollClicked) *isScrollClicked = GetInt("_isScrollClicked" + module, 0) == 1;
    if (isGameOver) *isGameOver = GetInt("_isGameOver" + module, 0) == 1;
}

void SaveGameData::SaveTilesPlaced(const bool* isTilesPlaced, const str& module)
{
    if (isTilesPlaced) SetInt("_isTilesPlaced" + module, *isTilesPlaced ? 1 : 0);
}

void SaveGameData::LoadTilesPlaced(bool* isTilesPlaced, const str& module)
{
    if (isTilesPlaced) *isTilesPlaced = GetInt("_isTilesPlaced" + module, 0) == 1;
}

void SaveGameData::SaveWallPuzzleFlags()
{
    SetInt("wallPuzzle_isAllGemsFixed", allGemsFixed);
    SetInt("wallPuzzle_isCageOpened", cageOpened);
}

void SaveGameData::StoreWallPuzzleFlags()
{
    SaveWallPuzzleFlags();
}

void SaveGameData::LoadWallPuzzleFlags()
{
    allGemsFixed = GetInt("wallPuzzle_isAllGemsFixed", 0);
    cageOpened = GetInt("wallPuzzle_isCageOpened", 0);
}

void SaveGameData::GetWallPuzzleFlags(bool& gemsFixed, bool& opened) const
{
    // Answers from memory, not from the store, so LoadWallPuzzleFlags must have run for the saved
    // state to show.
    gemsFixed = allGemsFixed == 1;
    opened = cageOpened == 1;
}

// ---- rock inventory ----

void SaveGameData::SaveRockInventory(const std::vector<str>& names, bool shown)
{
    Transaction transaction;
    // The fields are set before the store is looked up, so they are right even when there is none
    // to write to.
    rockCount = static_cast<int>(names.size());
    rockShown = shown;
    TPrefs* prefs = Prefs();
    if (!prefs) return;
    // Bytes 0 to 3 hold the count, lowest byte first, byte 4 the shown flag, and the rest stay 0.
    // Three rocks on show give 03 00 00 00 01 00 00 00.
    uint8_t record[8] = {0, 0, 0, 0, 0, 0, 0, 0};
    uint32_t u = static_cast<uint32_t>(rockCount);
    for (int b = 0; b < 4; ++b) record[b] = static_cast<uint8_t>(u >> (8 * b));
    record[4] = rockShown ? 1 : 0;
    prefs->SetBinary("rockInventoryDatanumberOfItems", record, 8, User(), Flushing());
    // The key grows by the decimal index before each name: ...itemNames0, ...itemNames01, ...
    str key = "rockInventoryDataitemNames";
    // The key is never reset inside the loop, so the third name goes under ...itemNames012, and a
    // reader has to build the keys the same way. Names left from a longer, earlier save are not
    // erased; the count in the record tells how many are valid.
    for (int i = 0; i < rockCount; ++i) {
        key += Decimal(i);
        SetStr(key, names[i]);
    }
}

// ---- new game ----

void SaveGameData::Reset()
{
    // Only memory is reset; nothing is written to the store here. The vectors keep their contents,
    // but with a count of 0 the next SaveScreenState stores a size of 0 and skips the block.
    screen.screenHiddenObjCount = 0;
    screen.interactiveObjCount = 0;
    screen.imageObjCount = 0;
    screen.buttonObjCount = 0;
    screen.hogObjCount = 0;
    screen.hogCompObjActivCount = 0;
    screen.hogSubCompTargReachCount = 0;
    allGemsFixed = 0;
    cageOpened = 0;
    inventory.count = 0;
    // Binding again replaces whatever the IsNewUser global holds by now.
    BindScriptFunctions();
}
