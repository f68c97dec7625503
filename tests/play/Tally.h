// What a chapter played through is worth, worked out from its level files and
// from what the saved game says was found: 20 for each hidden object, each
// piece and each composite found, 10 (and a scarab) for each scarab, 20 for each item put on
// an interactive object. Puzzles add nothing to the score.
#pragma once

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "bwlib/files.h"
#include "bwlib/xml.h"
#include "core/HighScoreTable.h"
#include "core/SaveGameData.h"
#include "core/UserManager.h"

namespace play {

struct Worth {
    int score = 0;
    int scarabs = 0;       // found
    int scarabsThere = 0;  // in the chapter's level files
    int itemsUsed = 0;     // interactive objects of the chapter
};

inline std::vector<std::string> ChapterModules(int chapter)
{
    std::vector<std::string> modules;
    const std::string root = BwResolvePath(str(("Modules/Chapter" + std::to_string(chapter)).c_str()));
    if (root.empty()) return modules;
    for (const auto& entry : std::filesystem::directory_iterator(root))
        if (std::filesystem::exists(entry.path() / "Data" / "level.xml")) modules.push_back(entry.path().filename().string());
    std::sort(modules.begin(), modules.end());
    return modules;
}

// Whether objects of a level's list of this type have a slot in the saved
// states of its scene.
inline bool HasSavedState(const std::string& type)
{
    static const char* const kTypes[] = {"BGLAYERS",           "HIDDENOBJ",              "COMPOSITEOBJ",
                                         "COMPOSITEOBJ_HOLDER", "SUBCOMPOSITEOBJ_HOLDER", "SUBCOMPOSITEOBJ",
                                         "PIVOTROTATE_ACTION",  "SCROLLING_ACTION",       "ANIM",
                                         "ANIM_ACTION",         "PARTICLES"};
    return std::find(std::begin(kTypes), std::end(kTypes), type) != std::end(kTypes);
}

// The worth of a chapter for the profile of that index in home's store.
inline Worth ChapterWorth(const std::string& home, int chapter, int profile = 0)
{
    Worth worth;
    BwSetHomeDir(home);
    UserManager* users = UserManager::CreateInstance();
    users->SetCurrentUser(profile, false);
    SaveGameData& save = SaveGameData::GetInstance();
    for (const std::string& module : ChapterModules(chapter)) {
        TXmlNode doc;
        doc.ParseFile(str(("Modules/Chapter" + std::to_string(chapter) + "/" + module + "/Data/level.xml").c_str()));
        TXmlNode* level = doc.GetChild("Level");
        if (!level) continue;
        if (TXmlNode* objects = level->GetChild("interactiveObjects")) {
            objects->ResetChildren();
            while (TXmlNode* o = objects->GetNextChild("object"))
                if (!o->GetAttribute("itemRequired").empty()) ++worth.itemsUsed;
        }
        TXmlNode* list = level->GetChild("ObjectsList");
        if (!list) continue;
        save.LoadScreenState(str(module.c_str()));
        const ScreenStateRecord& record = save.ScreenObjectStatus();
        int slot = 0;
        list->ResetChildren();
        while (TXmlNode* o = list->GetNextChild("Object")) {
            const std::string type = o->GetAttribute("type").c_str();
            if (!HasSavedState(type)) continue;
            const bool found = slot < record.hogObjCount && slot < static_cast<int>(record.hogObj.size()) &&
                               record.hogObj[slot] == 2;
            ++slot;
            const bool scarab = o->GetAttribute("isScarabObj") == "true";
            worth.scarabsThere += scarab;
            if (!found) continue;
            if (scarab) {
                worth.score += 10;
                ++worth.scarabs;
            } else if (type == "HIDDENOBJ" || type == "SUBCOMPOSITEOBJ" || type == "COMPOSITEOBJ") {
                worth.score += 20;
            }
        }
    }
    worth.score += 20 * worth.itemsUsed;
    UserManager::DestroyInstance();
    BwSetHomeDir("");
    return worth;
}

// The score and the scarabs saved for the profile.
inline std::pair<int, int> SavedScore(const std::string& home, int profile = 0)
{
    BwSetHomeDir(home);
    UserManager* users = UserManager::CreateInstance();
    users->SetCurrentUser(profile, false);
    SaveGameData& save = SaveGameData::GetInstance();
    const std::pair<int, int> saved = {save.GetScore(profile), save.GetScarabCount(profile)};
    UserManager::DestroyInstance();
    BwSetHomeDir("");
    return saved;
}

}  // namespace play

namespace play {

// What the store says the player has earned so far, over every chapter: 20 for
// each hidden object, composite and piece found (a piece lying in its slot
// counts, its composite not yet whole), 10 and a scarab for each scarab, 20 for
// each item used on an interactive object (each starts active and goes out
// when its item is used). Puzzles add nothing. With the score and scarabs the
// store holds, it tells whether a save means what it says.
struct StoreWorth {
    int score = 0;
    int scarabs = 0;
    std::string problems;  // a module whose saved state cannot be right
};

inline StoreWorth WorthOfStore(const std::string& home, int profile = 0)
{
    StoreWorth worth;
    BwSetHomeDir(home);
    UserManager* users = UserManager::CreateInstance();
    users->SetCurrentUser(profile, false);
    SaveGameData& save = SaveGameData::GetInstance();
    for (int chapter = 1; chapter <= 4; ++chapter) {
        for (const std::string& module : ChapterModules(chapter)) {
            TXmlNode doc;
            doc.ParseFile(str(("Modules/Chapter" + std::to_string(chapter) + "/" + module + "/Data/level.xml").c_str()));
            TXmlNode* level = doc.GetChild("Level");
            if (!level) continue;
            save.LoadScreenState(str(module.c_str()));
            const ScreenStateRecord& record = save.ScreenObjectStatus();
            if (TXmlNode* objects = level->GetChild("interactiveObjects")) {
                objects->ResetChildren();
                size_t k = 0;
                while (TXmlNode* o = objects->GetNextChild("object")) {
                    const bool saved = k < record.interactiveObj.size() && static_cast<int>(k) < record.interactiveObjCount;
                    if (!o->GetAttribute("itemRequired").empty() && saved && !record.interactiveObj[k]) worth.score += 20;
                    ++k;
                }
            }
            TXmlNode* list = level->GetChild("ObjectsList");
            if (!list) continue;
            int slot = 0;
            size_t piece = 0;
            list->ResetChildren();
            while (TXmlNode* o = list->GetNextChild("Object")) {
                const std::string type = o->GetAttribute("type").c_str();
                if (!HasSavedState(type)) continue;
                const int state = slot < record.hogObjCount && slot < static_cast<int>(record.hogObj.size())
                                      ? record.hogObj[slot]
                                      : 1;
                ++slot;
                // The piece bits list the pieces still in the scene, in file order.
                bool placed = false;
                if (type == "SUBCOMPOSITEOBJ" && state != 2) {
                    placed = piece < record.hogSubCompTargReach.size() && record.hogSubCompTargReach[piece];
                    ++piece;
                }
                if (state != 2 && !placed) continue;
                if (o->GetAttribute("isScarabObj") == "true") {
                    worth.score += 10;
                    ++worth.scarabs;
                } else if (type == "HIDDENOBJ" || type == "SUBCOMPOSITEOBJ" || type == "COMPOSITEOBJ") {
                    worth.score += 20;
                }
            }
        }
    }
    UserManager::DestroyInstance();
    BwSetHomeDir("");
    return worth;
}

// The score the high-score file holds for the player (-1 when none).
inline int HighScoreOf(const std::string& home, const str& player)
{
    BwSetHomeDir(home);
    HighScoreTable& table = HighScoreTable::GetInstance();
    table.Clear();
    table.Load();
    int found = -1;
    for (int i = 0; i < HighScoreTable::kEntries; ++i) {
        str name;
        int score = 0;
        table.Get(i, name, score);
        if (name == player) found = score;
    }
    table.Clear();
    BwSetHomeDir("");
    return found;
}

}  // namespace play
