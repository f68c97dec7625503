/*
 * Owns the loaded textures and sounds in one map and steps through a chapter's load list. A
 * chapter change drops the non-permanent assets and sets the number; PrepareChapterLoad must then
 * build the lists before LoadNext is called until it returns true. GoToNextModule finally chooses
 * which script to swap to. Pointers handed out by GetTexture and GetSound stay owned by the cache
 * and die when their asset is unloaded.
 */
#include "toolkit/VeAssetMgr.h"

#include <cstdio>

#include "bwlib/xml.h"
#include "core/LuaQuote.h"
#include "toolkit/VeScriptHost.h"

static VeAssetMgr* sInstance = nullptr;

VeAssetMgr* VeAssetMgr::GetInstance()
{
    // Created on first use. After Destroy the next call builds an empty cache that is back at
    // chapter 1.
    if (!sInstance) sInstance = new VeAssetMgr();
    return sInstance;
}

void VeAssetMgr::Destroy()
{
    delete sInstance;
    sInstance = nullptr;
}

VeAssetMgr::~VeAssetMgr()
{
    UnloadAll();
}

VeLoadableAsset* VeAssetMgr::Find(const str& path) const
{
    auto it = assets.find(path);
    return it == assets.end() ? nullptr : it->second;
}

VeTexture* VeAssetMgr::GetTexture(const str& path) const
{
    return dynamic_cast<VeTexture*>(Find(path));
}

VeSound* VeAssetMgr::GetSound(const str& path) const
{
    return dynamic_cast<VeSound*>(Find(path));
}

bool VeAssetMgr::Contains(const str& path) const
{
    return assets.count(path) != 0;
}

void VeAssetMgr::LoadTexture(const TextureEntry& entry)
{
    // Besides keeping the first entry's permanence, this check prevents a duplicate from
    // overwriting the map's pointer and leaking the old asset.
    if (Contains(entry.path)) return;
    VeTexture* texture = new VeTexture(entry.path);
    texture->isPermanent = entry.isPermanent;
    assets[entry.path] = texture;
}

void VeAssetMgr::LoadSound(const SoundEntry& entry)
{
    if (Contains(entry.path)) return;
    VeSound* sound = new VeSound(entry.path, entry.isSfx);
    sound->isPermanent = entry.isPermanent;
    assets[entry.path] = sound;
}

void VeAssetMgr::ReadLoadData()
{
    TXmlNode doc;
    doc.ParseFile(str::format("Modules/Chapter%d/loadData.xml", chapter));
    TXmlNode* root = doc.GetChild("loadData");
    if (!root) return;
    if (TXmlNode* textures = root->GetChild("textures")) {
        textures->ResetChildren();
        while (TXmlNode* data = textures->GetNextChild("data"))
            textureEntries.push_back(TextureEntry(data->GetAttribute("path"), data->GetAttribute("isPermanent") == "true"));
    }
    if (TXmlNode* sounds = root->GetChild("sounds")) {
        sounds->ResetChildren();
        while (TXmlNode* data = sounds->GetNextChild("data"))
            soundEntries.push_back(SoundEntry(data->GetAttribute("path"), data->GetAttribute("type") == "sfx",
                                              data->GetAttribute("isPermanent") == "true"));
    }
}

void VeAssetMgr::PrepareChapterLoad()
{
    textureEntries.clear();
    soundEntries.clear();
    ReadLoadData();
    // The collector appends to the entries from the XML, so it must run after the lists are
    // cleared and read.
    if (levelAssetCollector) levelAssetCollector(textureEntries);
    texturesLoaded = 0;
    soundsLoaded = 0;
    nextTexture = 0;
    nextSound = 0;
}

bool VeAssetMgr::LoadNext()
{
    // With two textures and one sound, three calls load and return false and the fourth returns
    // true. Entries that were cached already count as loaded too, so the counters still reach the
    // list sizes.
    if (texturesLoaded < GetTextureEntryCount()) {
        LoadTexture(textureEntries[nextTexture++]);
        ++texturesLoaded;
        return false;
    }
    if (soundsLoaded >= GetSoundEntryCount()) return true;
    LoadSound(soundEntries[nextSound++]);
    ++soundsLoaded;
    return false;
}

void VeAssetMgr::NextChapter()
{
    UnloadNonPermanent();
    ++chapter;
}

void VeAssetMgr::PrevChapter()
{
    UnloadNonPermanent();
    --chapter;
}

void VeAssetMgr::SetChapter(int n)
{
    UnloadNonPermanent();
    chapter = n;
}

void VeAssetMgr::UnloadNonPermanent()
{
    for (auto it = assets.begin(); it != assets.end();) {
        if (it->second->isPermanent) {
            ++it;
        } else {
            delete it->second;
            // erase invalidates the current iterator, so the loop continues from the one it
            // returns.
            it = assets.erase(it);
        }
    }
}

void VeAssetMgr::UnloadAll()
{
    for (auto& entry : assets) delete entry.second;
    assets.clear();
}

void VeAssetMgr::GoToNextModule()
{
    if (moduleRegistry) moduleRegistry->PlayMusic(chapter);

    str name;
    if (!nextModule.empty()) {
        name = nextModule;
        // A requested module is used once; its name is copied out before the request is cleared.
        nextModule = str();
    } else if (moduleRegistry) {
        name = moduleRegistry->GetStartModule();
    }

    if (!name.empty()) {
        str luaPath;
        if (moduleRegistry) {
            // The start module is cleared even when nextModule supplied the name, so it cannot
            // take effect on a later hand-over.
            moduleRegistry->SetStartModule("");
            luaPath = moduleRegistry->GetLuaPath(name);
        }
        // A module the registry does not know (a stale saved name) has no script:
        // the chapter's map screen opens instead of swapping to nothing.
        if (!luaPath.empty()) {
            // luaPath is filled only through the registry, so a non-empty path implies a registry.
            // The Lua name is set before the swap so that the new script can read it.
            moduleRegistry->SetLuaGameName(name);
            VeScriptHost::Run(LuaCall("SwapToModal", luaPath));
            return;
        }
    }

    str mapScreen = str::format("MapScreenChapter%d", chapter);
    str mapPath = moduleRegistry ? moduleRegistry->GetLuaPath(mapScreen) : str();
    if (mapPath.empty()) {
        std::fprintf(stderr, "asset cache: no script for %s, nothing to open\n", mapScreen.c_str());
        return;
    }
    VeScriptHost::Run(LuaCall("SwapToModal", mapPath));
}
