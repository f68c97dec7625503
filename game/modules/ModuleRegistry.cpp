#include "modules/ModuleRegistry.h"

#include <iostream>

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
        record.chapterIndex = n - 1;
        record.luaPath = module->GetAttribute("luaPath");
        record.information = module->GetAttribute("information");
        record.type = TypeFromName(module->GetAttribute("type"));
        record.completed = false;
        // A later chapter's record of the same name replaces the earlier one.
        allModules[module->GetAttribute("windowName")] = record;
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

void ModuleRegistry::SelectChapter(int n) {
    currentModules.clear();
    for (const auto& entry : allModules)
        if (entry.second.chapterIndex == n - 1) currentModules[entry.first] = entry.second;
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
    for (const auto& entry : currentModules)
        if (!entry.first.empty()) names.push_back(entry.first);
}

void ModuleRegistry::SetCompleted(const str& name) {
    Current(name).completed = true;
    // Never insert here: the saved bit vector follows the order of allModules.
    auto it = allModules.find(name);
    if (it != allModules.end()) it->second.completed = true;
}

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
        if (i >= flags.size()) break;
        entry.second.completed = flags[i++];
    }
}

void ModuleRegistry::ClearAllCompleted() {
    for (auto& entry : allModules) entry.second.completed = false;
    SaveAllCompleted();
}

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
static bool HasScript(const str& luaPath) {
    if (luaPath.empty()) return false;
    if (!BwResolvePath(luaPath).empty()) return true;
    std::cerr << "modules: no script " << luaPath.c_str() << "; staying in this module\n";
    return false;
}

void ModuleRegistry::Switch(const str& luaPath, VeScreenFader& fader) {
    if (!HasScript(luaPath)) return;
    fader.Start(0);
    SendGameMessage("save");
    // The module on screen is the top modal window; its name keys its saved state.
    SaveGameData::GetInstance().SaveScreenState(TopModalName());
    VeCursorMgr::GetInstance()->ClearObject();
    pendingLuaPath = luaPath;
}

void ModuleRegistry::SwitchTo(const str& name, VeScreenFader& fader) { Switch(GetLuaPath(name), fader); }

// Both ways into another chapter start alike: the music pauses and the switch
// to the loading screen begins. Without a loading screen to swap to, nothing
// happens (false): the module stays and keeps its chapter's assets.
static bool SwitchToLoadingBar(ModuleRegistry& registry, VeScreenFader& fader) {
    if (!HasScript(registry.GetLuaPath(kLoadingBar))) return false;
    registry.PauseMusic();
    registry.SetLuaGameName(kLoadingBar);
    registry.SwitchTo(kLoadingBar, fader);
    return true;
}

void ModuleRegistry::GoToChapter(const str& name, int chapter, VeScreenFader& fader) {
    if (!SwitchToLoadingBar(*this, fader)) return;
    VeAssetMgr::GetInstance()->SetChapter(chapter);
    VeAssetMgr::GetInstance()->SetNextModule(name);
    SaveGameData::GetInstance().SetCurrentScreenNum(chapter);
    SaveGameData::GetInstance().SetCurrentScreenName(name);
}

void ModuleRegistry::GoToModuleInNextChapter(const str& name, VeScreenFader& fader) {
    if (!SwitchToLoadingBar(*this, fader)) return;
    VeAssetMgr::GetInstance()->NextChapter();
    VeAssetMgr::GetInstance()->SetNextModule(name);
}

void ModuleRegistry::OnGameMessage(const str& message, const str& fadeInMsg, ModuleContainer* module) {
    if (!module) return;
    if (message == fadeInMsg && !pendingLuaPath.empty()) {
        RunGameLua(LuaCall("SwapToModal", pendingLuaPath));
    }
    if (message == "pause") {
        PauseMusic();
    } else if (message == "PauseDialog_popOutEffect") {
        ResumeMusic();
    }
}
