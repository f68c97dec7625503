/*
 * Gathers the picture paths from the level files of the modules the registry names, appending them
 * to one list in file order with repeats kept; Install hands the asset cache a callback that runs
 * this on a fresh collector.
 */
#include "hog/HogLevelAssetCollector.h"

#include "bwlib/xml.h"
#include "modules/ModuleRegistry.h"

void HogLevelAssetCollector::CollectObjectPaths(std::vector<TextureEntry>& textures)
{
    std::vector<str> names;
    ModuleRegistry::GetInstance().CollectModuleNames(names);
    for (const str& name : names) CollectFromFile(name, textures);
}

void HogLevelAssetCollector::CollectFromFile(const str& moduleName, std::vector<TextureEntry>& textures)
{
    const str path = ModuleRegistry::GetInstance().GetLevelDataPath(moduleName);
    // A module without level data, or with a file that cannot be parsed, adds nothing, and the
    // others still get their turn.
    if (path.empty()) return;
    TXmlNode document;
    if (!document.ParseFile(path)) return;
    TXmlNode* level = document.GetChild("Level");
    TXmlNode* list = level ? level->GetChild("ObjectsList") : nullptr;
    if (!list) return;
    list->ResetChildren();
    while (TXmlNode* object = list->GetNextChild("Object")) {
        const str picture = object->GetAttribute("path");
        if (!picture.empty()) textures.push_back(TextureEntry(picture, false));
    }
}

void HogLevelAssetCollector::Install(VeAssetMgr* cache)
{
    if (!cache) return;
    cache->SetLevelAssetCollector([](std::vector<TextureEntry>& textures) {
        HogLevelAssetCollector collector;
        collector.CollectObjectPaths(textures);
    });
}
