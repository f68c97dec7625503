// The registry of every module of the four chapters: the window name a layout
// script builds, that script, the module's level file, its type and whether the
// player has completed it. It also plays the chapter music and performs module
// switches: fade the current module to black, let it save, swap when black.
#pragma once

#include <map>
#include <vector>

#include <boost/shared_ptr.hpp>

#include "bwlib/str.h"
#include "toolkit/VeAssetMgr.h"

class TSound;
class VeScreenFader;
class ModuleContainer;

struct ModuleRecord {
    enum { SCREEN = 1, HOG = 2, PUZZLE = 3 };

    int chapterIndex = 0;  // chapter number minus 1
    str luaPath;           // the layout script SwapToModal runs
    str information;       // the module's level file
    int type = 0;          // SCREEN, HOG or PUZZLE; 0 for a name no chapter lists
    bool completed = false;
};

// It is also what the asset cache's hand-over to the next module asks of the
// registry (VeModuleRegistryLink); GetInstance installs the game's registry there.
class ModuleRegistry : public VeModuleRegistryLink {
public:
    static ModuleRegistry& GetInstance();

    // Reads "Modules/Chapter1..4/moduleData.xml" and "BgMusicData.xml" from the
    // data roots. The game has one (GetInstance); tests build their own over a
    // fixture data root.
    ModuleRegistry();
    ~ModuleRegistry() override;
    ModuleRegistry(const ModuleRegistry&) = delete;
    ModuleRegistry& operator=(const ModuleRegistry&) = delete;

    // The modules of chapter n plus "LoadingBarWindow" become the current ones.
    void SelectChapter(int n);

    // Answers from the current chapter. A name it does not list gets an empty record
    // there (no script, no level, type 0, not completed).
    str GetLuaPath(const str& name) override;
    str GetLevelDataPath(const str& name);
    int GetModuleType(const str& name);
    bool IsCompleted(const str& name);
    // Appends the name of every current module (map order, empty names skipped).
    void CollectModuleNames(std::vector<str>& names) const;

    // Marks the module completed in both maps; a name no chapter lists is not added
    // to the list of all modules, so the saved flags keep their order.
    void SetCompleted(const str& name);
    // The flags of all modules, in name order, as one saved bit vector.
    void SaveAllCompleted();
    void LoadAllCompleted();
    void ClearAllCompleted();

    // Chapter music (n counted from 1). A chapter without music, or music the asset
    // cache does not hold, plays nothing.
    void PlayMusic(int n) override;
    void PauseMusic();
    void ResumeMusic();

    void SetStartModule(const str& name) override { startModule = name; }
    str GetStartModule() override { return startModule; }

    // Tells the layout scripts which module they build ("hiddenObjGameName").
    void SetLuaGameName(const str& name) override;

    // First half of a module switch: fade to black, "save", remember the script.
    // A switch to a module without a script is refused (nothing happens).
    void Switch(const str& luaPath, VeScreenFader& fader);
    void SwitchTo(const str& name, VeScreenFader& fader);
    // Through the loading screen to a module of another chapter.
    void GoToChapter(const str& name, int chapter, VeScreenFader& fader);
    void GoToModuleInNextChapter(const str& name, VeScreenFader& fader);

    // Second half: the swap when the module's fader reports black; pause and resume
    // the music with the pause dialog. Messages without a module change nothing.
    void OnGameMessage(const str& message, const str& fadeInMsg, ModuleContainer* module);

    // Read access for the saved game and tests.
    const std::map<str, ModuleRecord>& GetAllModules() const { return allModules; }
    const std::map<str, ModuleRecord>& GetCurrentModules() const { return currentModules; }
    const std::vector<str>& GetMusicPaths() const { return musicPaths; }
    const str& GetPendingLuaPath() const { return pendingLuaPath; }
    boost::shared_ptr<TSound> GetMusic() const { return music; }

private:
    void ReadChapter(int n);
    void ReadMusicList();
    ModuleRecord& Current(const str& name);

    std::map<str, ModuleRecord> currentModules;
    std::map<str, ModuleRecord> allModules;
    str pendingLuaPath;
    str startModule;
    std::vector<str> musicPaths;
    boost::shared_ptr<TSound> music;
};
