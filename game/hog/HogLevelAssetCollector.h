// Lists, for the chapter loader, the "path" of every "Object" of every level of
// the current chapter (pictures, animation folders, role files, particle
// scripts), so the loading screen puts them in the asset cache before any
// module of the chapter opens.
#pragma once

#include <vector>

#include "bwlib/str.h"
#include "toolkit/VeAssetMgr.h"

class HogLevelAssetCollector {
public:
    void CollectObjectPaths(std::vector<TextureEntry>& textures);
    void CollectFromFile(const str& moduleName, std::vector<TextureEntry>& textures);

    // Puts a collector into the asset cache's level seam.
    static void Install(VeAssetMgr* cache);
};
