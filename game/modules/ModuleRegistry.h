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

    // The chapters the game has, numbered from 1.
    static constexpr int kChapterCount = 4;

    // Whether name is a module of chapter n whose layout script is there.
    bool CanOpen(const str& name, int chapter) const;
    // What a start in chapter n opens when the module asked for cannot be opened:
    // the chapter's map screen, else its first module (file order) that can be
    // opened; "" when the chapter has none.
    str FirstOpenable(int chapter) const;
    // Whether a chapter change to name in chapter n can go ahead: a chapter the
    // game has and a module of it that can be opened (no name: the chapter has
    // one to open first). False with a line on standard error.
    bool CanEnterChapter(const str& name, int chapter) const;
    // Where a start through the loading screen (Continue, a new game, a chapter
    // change) can go: name and chapter as they are when they can be opened; else
    // the chapter that lists name; else the first module of chapter n, then of
    // name's chapter, of chapter 1, of any chapter. False when no chapter has
    // anything to open.
    bool ResolveStart(str& name, int& chapter) const;

    // First half of a module switch: fade to black, "save", remember the script.
    // A switch to a module without a script is refused: nothing happens and the
    // answer is false. Callers change their own state only on true.
    bool Switch(const str& luaPath, VeScreenFader& fader);
    bool SwitchTo(const str& name, VeScreenFader& fader);
    // Through the loading screen to a module of another chapter. Refused (false,
    // nothing saved) unless CanEnterChapter; the module's save and the new place
    // are one commit.
    bool GoToChapter(const str& name, int chapter, VeScreenFader& fader);
    bool GoToModuleInNextChapter(const str& name, VeScreenFader& fader);
    // Between a switch and its swap: the module whose fader is fading out has
    // saved all there is, and must not save its old place over the new one.
    bool IsSwitching(const VeScreenFader& fader) const { return switchingFader == &fader; }
    // A module that goes before its swap (a test, the main menu) ends its switch.
    void ForgetFader(const VeScreenFader* fader);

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
    const ModuleRecord* Find(const str& name) const;
    void ReadMusicList();
    ModuleRecord& Current(const str& name);

    std::map<str, ModuleRecord> currentModules;
    std::map<str, ModuleRecord> allModules;
    std::vector<str> fileOrder;  // every module name as the chapter files list them
    str pendingLuaPath;
    const VeScreenFader* switchingFader = nullptr;
    str startModule;
    std::vector<str> musicPaths;
    boost::shared_ptr<TSound> music;
};
