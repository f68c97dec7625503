#include "app/GameMain.h"

#include <climits>
#include <utility>
#include <vector>

#include "bwlib/platform.h"
#include "bwlib/render.h"
#include "bwlib/script.h"
#include "bwlib/stringtable.h"
#include "bwlib/texture.h"
#include "bwlib/window.h"
#include "bwlib/xml.h"
#include "core/HighScoreTable.h"
#include "core/SaveGameData.h"
#include "core/UserManager.h"
#include "hog/HogLevelAssetCollector.h"
#include "app/WindowTypes.h"
#include "modules/InventoryBar.h"
#include "modules/ModuleRegistry.h"
#include "modules/RockInventory.h"
#include "toolkit/VeAssetMgr.h"

#ifndef DUNEHOLD_ENCRYPTION_KEY
#define DUNEHOLD_ENCRYPTION_KEY ""
#endif

namespace {

// The framework exists only once BrightwellExec has made the platform, so the
// configuration is kept here until Main hands it over, in the same order.
std::vector<std::pair<str, str>>& PendingConfig()
{
    static std::vector<std::pair<str, str>> config;
    return config;
}

void ApplyFrameworkConfiguration(TPlatform* platform)
{
    for (const auto& entry : PendingConfig()) platform->SetConfig(entry.first, entry.second);
}

}  // namespace

void ConfigureFramework()
{
    std::vector<std::pair<str, str>>& config = PendingConfig();
    config.clear();
    config.emplace_back(TPlatform::kGameName, "Dunehold");
    // A build setting: the tree holds no key.
    config.emplace_back(TPlatform::kEncryptionKey, DUNEHOLD_ENCRYPTION_KEY);
    config.emplace_back(TPlatform::kBWGameHandle, "Trellis Skeleton Application");
    config.emplace_back(str::format("%s%d", TPlatform::kBWGameModeName, 1), "trellis_gamemode1");
    config.emplace_back(str::format("%s%d", TPlatform::kBWGameModeName, 2), "trellis_gamemode2");
    config.emplace_back(str::format("%s%d", TPlatform::kBWGameMedalName, 1), "trellis_medal1");
    config.emplace_back(str::format("%s%d", TPlatform::kBWGameMedalName, 2), "trellis_medal2");
}

str ReadLanguageSuffix()
{
    TXmlNode settings;
    settings.ParseFile("settings.xml");
    str suffix;
    if (settings.HasChildren()) {
        TXmlNode* root = settings.GetChild("settings");
        if (root) suffix = root->GetChildContent("Language");
    }
    return suffix;
}

void StartGame(TPlatform* platform)
{
    ApplyFrameworkConfiguration(platform);

    // 1. Renderer options.
    TRenderer::SetOption("new_subtractive", "1");
    TRenderer::SetOption("new_render_blend", "1");

    // 2.-4. Language, string table, window title.
    const str suffix = ReadLanguageSuffix();
    TStringTable* strings = platform->GetStringTable();
    if (strings) {
        strings->LoadStringTable("strings" + suffix + ".xml");
        platform->SetWindowTitle(strings->GetString("windowtitle", "", "", "", "", ""));
    }

    // 5. Profiles (which also makes the saved-game store), display, volumes.
    UserManager::CreateInstance()->ApplyDisplaySettings();

    // 6. Cursor.
    platform->SetCursor(TTexture::GetSimple("HiddenObject/UI/Cursor/cursor_red"), 1, 1, true);

    // 7. Window types.
    RegisterWindowTypes(platform->GetWindowManager());

    // 8. High scores.
    HighScoreTable::GetInstance().Load();

    // 9. The process-wide objects, in this order.
    InventoryBar::GetInstance();
    RockInventory::GetInstance();
    SaveGameData::GetInstance();
    ModuleRegistry::GetInstance();  // reads every chapter's modules and music
    VeAssetMgr::GetInstance();
    HogLevelAssetCollector::Install(VeAssetMgr::GetInstance());  // level pictures join each chapter's preload

    // 10. Texture budget, three times the framework's (kept within int).
    const long long budget = 3LL * platform->GetConfig("texturememorymax", "").to_int();
    const int tripled = budget > INT_MAX ? INT_MAX : (budget < INT_MIN ? INT_MIN : static_cast<int>(budget));
    platform->SetConfig("texturememorymax", str::format("%d", tripled));

    // 11. The main script opens the first screen.
    TWindowManager* wm = platform->GetWindowManager();
    if (wm && wm->GetScript()) wm->GetScript()->RunScript("HiddenObject/script/mainloop.lua");
}

void Main(TPlatform* platform, const str& commandLine)
{
    (void)commandLine;
    if (!platform) return;
    StartGame(platform);
    // 12. Event loop and exit.
    RunEventLoop(platform);
}
