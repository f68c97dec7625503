// Every modules test runs on a fresh home folder with two players ("Amira" is
// player 0 and current, "Bast" player 1), a window manager for the Lua host and
// the modal stack, and the data of tests/data/modules in front of the game's
// data and generated art. SendGameMessage is a recorder: every game message
// sent through Lua lands in Messages().
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bwlib/files.h"
#include "bwlib/prefs.h"
#include "bwlib/script.h"
#include "bwlib/window.h"
#include "core/UserManager.h"
#include "modules/InventoryBar.h"
#include "modules/ModuleRegistry.h"
#include "toolkit/VeAssetMgr.h"
#include "toolkit/VeCursorMgr.h"
#include "toolkit/VeDialogMgr.h"

class ModulesFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        char pattern[] = "/tmp/dunehold-modules-XXXXXX";
        const char* dir = mkdtemp(pattern);
        ASSERT_TRUE(dir != nullptr);
        home = dir;
        BwSetHomeDir(home);
        BwSetDataRoots({DUNEHOLD_TEST_DATA_DIR "/modules", DUNEHOLD_DATA_DIR, DUNEHOLD_GEN_DIR});
        wm = new TWindowManager();
        Lua("messages = ''\nfunction SendGameMessage(m) messages = messages .. m .. ';' end");
        StartPlayers();
        VeAssetMgr::GetInstance()->SetModuleRegistry(&ModuleRegistry::GetInstance());
    }

    void TearDown() override
    {
        InventoryBar::DestroyInstance();
        VeDialogMgr::Destroy();
        VeCursorMgr::GetInstance()->ClearObject();
        VeAssetMgr::Destroy();
        UserManager::DestroyInstance();
        delete wm;
        wm = nullptr;
        BwSetHomeDir("");
        BwSetDataRoots({DUNEHOLD_DATA_DIR, DUNEHOLD_GEN_DIR});
        std::error_code ignored;
        std::filesystem::remove_all(home, ignored);
    }

    void StartPlayers()
    {
        users = UserManager::CreateInstance();
        if (users->GetNumUsers() == 0) {
            users->CreateNewUser("Amira", false);
            users->CreateNewUser("Bast", false);
        }
        users->SetCurrentUser(0, false);
    }

    // Closes the preference store and opens it again, as a new start of the game does.
    void Restart()
    {
        UserManager::DestroyInstance();
        StartPlayers();
    }

    bool Lua(const str& text) { return wm->GetScript()->DoLuaString(text, -1, 0); }

    // The game messages sent since the last call, in order.
    std::vector<std::string> Messages()
    {
        std::vector<std::string> out;
        std::string all = wm->GetScript()->GetGlobalString("messages").std();
        size_t from = 0;
        for (size_t semi; (semi = all.find(';', from)) != std::string::npos; from = semi + 1)
            out.push_back(all.substr(from, semi - from));
        Lua("messages = ''");
        return out;
    }

    str TopModal() const { return wm->GetTopModalWindow()->GetName(); }

    TPrefs& Prefs() { return *users->GetPrefs(); }

    std::string home;
    TWindowManager* wm = nullptr;
    UserManager* users = nullptr;
};
