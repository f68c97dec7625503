// The process-wide cache of textures and sounds, keyed by exact path. It loads
// a chapter's assets one per frame while the loading screen shows, hands the
// cached assets out by path, and performs the hand-over from the loading screen
// to the next module.
#pragma once

#include <functional>
#include <map>
#include <vector>

#include "bwlib/sound.h"
#include "bwlib/str.h"
#include "toolkit/VeLoadableAsset.h"

struct TextureEntry {
    str path;
    bool isPermanent = false;
    TextureEntry() {}
    TextureEntry(const str& path, bool isPermanent) : path(path), isPermanent(isPermanent) {}
};

struct SoundEntry {
    str path;
    bool isSfx = true;
    bool isPermanent = false;
    SoundEntry() {}
    SoundEntry(const str& path, bool isSfx, bool isPermanent) : path(path), isSfx(isSfx), isPermanent(isPermanent) {}
};

// What the hand-over needs of the module registry. The registry installs it
// with VeAssetMgr::SetModuleRegistry; without one there is no script path to
// swap to, and the hand-over opens nothing (it says so on standard error).
class VeModuleRegistryLink {
public:
    virtual ~VeModuleRegistryLink() {}
    virtual void PlayMusic(int chapter) = 0;
    virtual str GetStartModule() = 0;
    virtual void SetStartModule(const str& name) = 0;
    // Runs hiddenObjGameName = <name> in Lua.
    virtual void SetLuaGameName(const str& name) = 0;
    virtual str GetLuaPath(const str& name) = 0;
};

// Appends the object pictures of every hidden-object level of the current
// chapter as non-permanent texture entries.
typedef std::function<void(std::vector<TextureEntry>& textures)> VeLevelAssetCollector;

class VeAssetMgr {
public:
    static VeAssetMgr* GetInstance();
    static void Destroy();

    // The cached asset of that exact path and kind, or null (also when the path
    // holds the other kind).
    VeTexture* GetTexture(const str& path) const;
    VeSound* GetSound(const str& path) const;
    bool Contains(const str& path) const;

    // Load now unless the path is cached already (which then keeps its own
    // permanence).
    void LoadTexture(const TextureEntry& entry);
    void LoadSound(const SoundEntry& entry);

    // Builds the current chapter's lists: "Modules/Chapter<n>/loadData.xml" plus
    // the hidden-object level pictures.
    void PrepareChapterLoad();
    // One asset per call, textures first; true (loading nothing) once all are in.
    bool LoadNext();

    void NextChapter();
    void PrevChapter();
    void SetChapter(int n);
    int GetChapter() const { return chapter; }

    void UnloadNonPermanent();
    void UnloadAll();

    void SetNextModule(const str& name) { nextModule = name; }
    const str& GetNextModule() const { return nextModule; }
    // Plays the chapter's music and swaps to the next module, the registry's
    // start module, or else the chapter's map screen.
    void GoToNextModule();

    // How far the preload has come.
    int GetTexturesLoaded() const { return texturesLoaded; }
    int GetSoundsLoaded() const { return soundsLoaded; }
    int GetTextureEntryCount() const { return static_cast<int>(textureEntries.size()); }
    int GetSoundEntryCount() const { return static_cast<int>(soundEntries.size()); }
    const std::vector<TextureEntry>& GetTextureEntries() const { return textureEntries; }
    const std::vector<SoundEntry>& GetSoundEntries() const { return soundEntries; }
    int GetAssetCount() const { return static_cast<int>(assets.size()); }

    // Seams the module registry and the hidden-object level loader fill in
    // (not owned; null or empty to remove them).
    void SetModuleRegistry(VeModuleRegistryLink* registry) { moduleRegistry = registry; }
    void SetLevelAssetCollector(const VeLevelAssetCollector& collector) { levelAssetCollector = collector; }

private:
    VeAssetMgr() {}
    ~VeAssetMgr();
    VeAssetMgr(const VeAssetMgr&) = delete;
    VeAssetMgr& operator=(const VeAssetMgr&) = delete;

    void ReadLoadData();
    VeLoadableAsset* Find(const str& path) const;

    std::vector<TextureEntry> textureEntries;
    std::vector<SoundEntry> soundEntries;
    std::map<str, VeLoadableAsset*> assets;
    int chapter = 1;
    VeLevelAssetCollector levelAssetCollector;
    int texturesLoaded = 0;
    int soundsLoaded = 0;
    size_t nextTexture = 0;
    size_t nextSound = 0;
    str nextModule;
    VeModuleRegistryLink* moduleRegistry = nullptr;
};

// A sound effect the chapter preloaded, or else the file itself, so a module
// whose sound is not in the chapter's load list still plays it.
inline boost::shared_ptr<TSound> CachedOrFileSound(const str& path)
{
    if (VeSound* cached = VeAssetMgr::GetInstance()->GetSound(path)) return cached->GetSound();
    return TSound::Get(path, true, 1000);
}
