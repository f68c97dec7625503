/*
 * Keeps a table of the modules read from the chapter files and carries out the moves between them.
 * allModules holds every record and sets the order of the saved completion flags, while
 * currentModules holds copies for the selected chapter, so completing a module writes to both. A
 * move has two halves: Switch starts the fade, saves and notes the script path, and OnGameMessage
 * swaps the new module in when the fade message arrives. A change of chapter goes through the
 * loading screen, with the real target left in VeAssetMgr.
 */
#include "modules/ModuleRegistry.h"

#include <iostream>
#include <set>

#include "bwlib/files.h"
#include "bwlib/sound.h"
#include "bwlib/window.h"
#include "bwlib/xml.h"
#include "core/GameScript.h"
#include "core/LuaQuote.h"
#include "core/SaveGameData.h"
#include "core/TopModal.h"
#include "toolkit/VeAssetMgr.h"
#include "toolkit/VeCursorMgr.h"
#include "toolkit/VeScreenFader.h"

namespace {

const char* kLoadingBar = "LoadingBarWindow";

int TypeFromName(const str& type) {
    if (type == "SCREEN") return ModuleRecord::SCREEN;
    if (type == "HOG") return ModuleRecord::HOG;
    if (type == "PUZZLE") return ModuleRecord::PUZZLE;
    return 0;  // none of the three: no module kind the game knows
}

}  // namespace

ModuleRegistry& ModuleRegistry::GetInstance() {
    static ModuleRegistry instance;
    static bool linked = false;
    if (!linked) {
        // The asset manager gets the pointer only after the constructor has finished reading the
        // chapters and the music list.
        VeAssetMgr::GetInstance()->SetModuleRegistry(&instance);
        linked = true;
    }
    return instance;
}

ModuleRegistry::ModuleRegistry() {
    for (int n = 1; n <= 4; ++n) ReadChapter(n);
    ReadMusicList();
}

ModuleRegistry::~ModuleRegistry() {}

void ModuleRegistry::ReadChapter(int n) {
    TXmlNode doc;
    doc.ParseFile(str("Modules/") + "Chapter" + str::format("%d", n) + "/moduleData.xml");
    TXmlNode* chapter = doc.GetChild("chapter");
    if (!chapter) return;
    chapter->ResetChildren();
    while (TXmlNode* module = chapter->GetNextChild("module")) {
        ModuleRecord record;
        // Stored from zero: chapter 1 has index 0, which is why lookups compare with chapter - 1.
        record.chapterIndex = n - 1;
        record.luaPath = module->GetAttribute("luaPath");
        record.information = module->GetAttribute("information");
        record.type = TypeFromName(module->GetAttribute("type"));
        record.completed = false;
        // A later chapter's record of the same name replaces the earlier one.
        const str name = module->GetAttribute("windowName");
        allModules[name] = record;
        // Keeps the order of the files for FirstOpenable. A name read twice is listed twice, which
        // does no harm there because the record is looked up by name.
        fileOrder.push_back(name);
    }
}

void ModuleRegistry::ReadMusicList() {
    TXmlNode doc;
    doc.ParseFile("BgMusicData.xml");
    TXmlNode* list = doc.GetChild("BgMusicData");
    if (!list) return;
    list->ResetChildren();
    while (TXmlNode* music = list->GetNextChild("music")) musicPaths.push_back(music->GetAttribute("path"));
}

// The records are copied by value, completion flags included. LoadAllCompleted and
// ClearAllCompleted change only allModules, so their result reaches the current chapter when this
// runs again.
void ModuleRegistry::SelectChapter(int n) {
    currentModules.clear();
    for (const auto& entry : allModules)
        if (entry.second.chapterIndex == n - 1) currentModules[entry.first] = entry.second;
    // The loading screen joins whichever chapter is selected, because leaving a chapter looks up
    // its script path among the current modules.
    auto loading = allModules.find(kLoadingBar);
    if (loading != allModules.end()) currentModules[kLoadingBar] = loading->second;
}

ModuleRecord& ModuleRegistry::Current(const str& name) {
    // An unknown name is added to the current chapter only, with an empty record.
    return currentModules[name];
}

str ModuleRegistry::GetLuaPath(const str& name) { return Current(name).luaPath; }
str ModuleRegistry::GetLevelDataPath(const str& name) { return Current(name).information; }
int ModuleRegistry::GetModuleType(const str& name) { return Current(name).type; }
bool ModuleRegistry::IsCompleted(const str& name) { return Current(name).completed; }

void ModuleRegistry::CollectModuleNames(std::vector<str>& names) const {
    // Current inserts the names it does not know, even an empty one, so empty names are left out
    // here.
    for (const auto& entry : currentModules)
        if (!entry.first.empty()) names.push_back(entry.first);
}

void ModuleRegistry::SetCompleted(const str& name) {
    Current(name).completed = true;
    // Never insert here: the saved bit vector follows the order of allModules.
    auto it = allModules.find(name);
    if (it != allModules.end()) it->second.completed = true;
}

// Only flags are stored, without names: the n-th flag belongs to the n-th entry of allModules.
// Adding, removing or renaming modules can therefore shift which module a saved flag is given to.
void ModuleRegistry::SaveAllCompleted() {
    std::vector<bool> flags;
    for (const auto& entry : allModules) flags.push_back(entry.second.completed);
    SaveGameData::GetInstance().SaveAllModulesCompleted(flags);
}

void ModuleRegistry::LoadAllCompleted() {
    std::vector<bool> flags;
    SaveGameData::GetInstance().LoadAllModulesCompleted(flags);
    size_t i = 0;
    for (auto& entry : allModules) {
        // A shorter saved list leaves the remaining modules as they were: 3 flags for 5 modules
        // set the first three only.
        if (i >= flags.size()) break;
        entry.second.completed = flags[i++];
    }
}

void ModuleRegistry::ClearAllCompleted() {
    for (auto& entry : allModules) entry.second.completed = false;
    SaveAllCompleted();
}

// Tracks count from 1, and the old track stops before the number is checked. With 3 paths, 3 plays
// the last one, while 0 or 4 just leaves silence.
void ModuleRegistry::PlayMusic(int n) {
    if (music) music->Kill();
    music.reset();
    if (n < 1 || n > static_cast<int>(musicPaths.size())) return;
    VeSound* cached = VeAssetMgr::GetInstance()->GetSound(musicPaths[n - 1]);
    if (!cached) return;
    music = cached->GetSound();
    if (music) music->Play(true);
}

void ModuleRegistry::PauseMusic() {
    if (music) music->Pause(true);
}

void ModuleRegistry::ResumeMusic() {
    if (music) music->Pause(false);
}

void ModuleRegistry::SetLuaGameName(const str& name) {
    RunGameLua("hiddenObjGameName=" + LuaQuote(name) + ";");
}

// A module can be entered only when its layout script is there: the swap at the
// black screen would otherwise leave the player on a black screen for good.
static bool ScriptExists(const str& luaPath) {
    return !luaPath.empty() && !BwResolvePath(luaPath).empty();
}

// A missing script is told once per run, however often its button is pressed.
static bool HasScript(const str& luaPath) {
    if (ScriptExists(luaPath)) return true;
    static std::set<str> told;
    if (told.insert(luaPath).second)
        std::cerr << "modules: no script " << luaPath.c_str() << "; staying in this module\n";
    return false;
}

const ModuleRecord* ModuleRegistry::Find(const str& name) const {
    auto it = allModules.find(name);
    return it == allModules.end() ? nullptr : &it->second;
}

// Looks in allModules, so a chapter that is not selected can be tested too. The loading screen is
// refused because it is a passage between chapters and not a destination.
bool ModuleRegistry::CanOpen(const str& name, int chapter) const {
    if (name.empty() || name == kLoadingBar) return false;
    const ModuleRecord* record = Find(name);
    return record && record->chapterIndex == chapter - 1 && ScriptExists(record->luaPath);
}

// The chapter's map screen comes first, so chapter 2 tries MapScreenChapter2, then the modules in
// file order. An empty result means that nothing in the chapter can be opened.
str ModuleRegistry::FirstOpenable(int chapter) const {
    const str map = str::format("MapScreenChapter%d", chapter);
    if (CanOpen(map, chapter)) return map;
    for (const str& name : fileOrder)
        if (CanOpen(name, chapter)) return name;
    return str();
}

void ModuleRegistry::ForgetFader(const VeScreenFader* fader) {
    // Another fader's farewell must not clear the one that the running switch uses.
    if (switchingFader == fader) switchingFader = nullptr;
}

bool ModuleRegistry::CanEnterChapter(const str& name, int chapter) const {
    if (chapter < 1 || chapter > kChapterCount) {
        std::cerr << "modules: there is no chapter " << chapter << "; staying in this module\n";
        return false;
    }
    // No name: the loading screen opens the chapter's first module.
    if (name.empty() ? !FirstOpenable(chapter).empty() : CanOpen(name, chapter)) return true;
    std::cerr << "modules: \"" << name.c_str() << "\" cannot be opened in chapter " << chapter
              << "; staying in this module\n";
    return false;
}

// Both arguments are read and may be rewritten: on true they name a module that can be opened, on
// false they are unchanged.
bool ModuleRegistry::ResolveStart(str& name, int& chapter) const {
    if (chapter >= 1 && chapter <= kChapterCount && CanOpen(name, chapter)) return true;
    // A saved number that disagrees with the saved module: the module says more.
    const ModuleRecord* record = name == kLoadingBar ? nullptr : Find(name);
    // With chapter 3 saved for a module whose index is 1, the module opens and chapter becomes 2.
    if (record && CanOpen(name, record->chapterIndex + 1)) {
        std::cerr << "modules: " << name.c_str() << " is in chapter " << record->chapterIndex + 1 << ", not "
                  << chapter << "; opening it there\n";
        chapter = record->chapterIndex + 1;
        return true;
    }
    // The saved chapter is tried first, then the module's own, then the rest in order. Chapter 0
    // with an unknown module gives 0, 0, 1, 2, 3, 4: the zeros are skipped and chapter 1 is the
    // first one tried.
    const int candidates[] = {chapter, record ? record->chapterIndex + 1 : 0, 1, 2, 3, 4};
    for (int n : candidates) {
        if (n < 1 || n > kChapterCount) continue;
        const str first = FirstOpenable(n);
        if (first.empty()) continue;
        std::cerr << "modules: \"" << name.c_str() << "\" in chapter " << chapter << " cannot be opened; opening "
                  << first.c_str() << " of chapter " << n << " instead\n";
        name = first;
        chapter = n;
        return true;
    }
    std::cerr << "modules: no chapter has a module that can be opened\n";
    return false;
}

bool ModuleRegistry::Switch(const str& luaPath, VeScreenFader& fader) {
    // Checked before anything changes, so a false return leaves the fader, the save and the
    // pending path untouched.
    if (!HasScript(luaPath)) return false;
    fader.Start(0);
    SendGameMessage("save");
    // The module on screen is the top modal window; its name keys its saved state.
    SaveGameData::GetInstance().SaveScreenState(TopModalName());
    VeCursorMgr::GetInstance()->ClearObject();
    // The old module is still on screen at this point; the path waits here until OnGameMessage
    // gets the fade message.
    pendingLuaPath = luaPath;
    switchingFader = &fader;
    return true;
}

bool ModuleRegistry::SwitchTo(const str& name, VeScreenFader& fader) { return Switch(GetLuaPath(name), fader); }

// Both ways into another chapter start alike: the music pauses and the switch
// to the loading screen begins. Without a loading screen to swap to, nothing
// happens (false): the module stays and keeps its chapter's assets.
static bool SwitchToLoadingBar(ModuleRegistry& registry, VeScreenFader& fader) {
    if (!HasScript(registry.GetLuaPath(kLoadingBar))) return false;
    registry.PauseMusic();
    registry.SetLuaGameName(kLoadingBar);
    return registry.SwitchTo(kLoadingBar, fader);
}

bool ModuleRegistry::GoToChapter(const str& name, int chapter, VeScreenFader& fader) {
    if (!CanEnterChapter(name, chapter)) return false;
    // The module's save and the new chapter and module reach the store together.
    SaveGameData::Transaction transaction;
    if (!SwitchToLoadingBar(*this, fader)) return false;
    // The new chapter is set only after the switch has begun. Earlier, a refused switch would
    // leave the old module running under the new chapter's number.
    VeAssetMgr::GetInstance()->SetChapter(chapter);
    VeAssetMgr::GetInstance()->SetNextModule(name);
    SaveGameData::GetInstance().SetCurrentScreenNum(chapter);
    SaveGameData::GetInstance().SetCurrentScreenName(name);
    return true;
}

bool ModuleRegistry::GoToModuleInNextChapter(const str& name, VeScreenFader& fader) {
    // The asset manager still holds the old number here, so in chapter 2 the name is checked
    // against chapter 3. NextChapter moves on only once the switch has begun.
    if (!CanEnterChapter(name, VeAssetMgr::GetInstance()->GetChapter() + 1)) return false;
    if (!SwitchToLoadingBar(*this, fader)) return false;
    VeAssetMgr::GetInstance()->NextChapter();
    VeAssetMgr::GetInstance()->SetNextModule(name);
    return true;
}

void ModuleRegistry::OnGameMessage(const str& message, const str& fadeInMsg, ModuleContainer* module) {
    if (!module) return;
    // An empty path means that no switch has been started, so the fade message alone swaps
    // nothing.
    if (message == fadeInMsg && !pendingLuaPath.empty()) {
        switchingFader = nullptr;
        RunGameLua(LuaCall("SwapToModal", pendingLuaPath));
    }
    if (message == "pause") {
        PauseMusic();
    } else if (message == "PauseDialog_popOutEffect") {
        ResumeMusic();
    }
}
