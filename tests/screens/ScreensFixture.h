// Front-door tests run the game's own screens on the headless harness: the
// game's window types, string table and process-wide objects on the real data
// (optionally with a fixture folder of tests/data/screens in front of it).
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "Harness.h"
#include "bwlib/platform.h"
#include "bwlib/script.h"
#include "bwlib/stringtable.h"
#include "bwlib/window.h"
#include "core/HighScoreTable.h"
#include "core/SaveGameData.h"
#include "core/UserManager.h"
#include "app/WindowTypes.h"
#include "modules/InventoryBar.h"
#include "modules/ModuleRegistry.h"
#include "modules/RockInventory.h"
#include "toolkit/VeAssetMgr.h"
#include "toolkit/VeCursorMgr.h"
#include "toolkit/VeDialogMgr.h"

class ScreensFixture : public ::testing::Test {
protected:
    void TearDown() override
    {
        ShutDown();
        if (!keptHome.empty()) std::filesystem::remove_all(keptHome);
    }

    // A home folder that outlives one start of the game (removed after the test).
    std::string KeptHome()
    {
        if (keptHome.empty()) keptHome = BwHarness::MakeTempHome();
        return keptHome;
    }

    static std::vector<std::string> Roots(const std::string& fixture)
    {
        std::vector<std::string> roots;
        if (!fixture.empty()) roots.push_back(std::string(DUNEHOLD_TEST_DATA_DIR) + "/screens/" + fixture);
        roots.push_back(DUNEHOLD_DATA_DIR);
        roots.push_back(DUNEHOLD_GEN_DIR);
        return roots;
    }

    // A start of the game; player "" leaves the store without a profile.
    void Boot(const str& player = "Amira", const std::string& fixture = "", const std::string& home = "")
    {
        h.reset(new BwHarness(Roots(fixture), home));
        h->Platform()->GetStringTable()->LoadStringTable("strings.xml");
        UserManager* users = UserManager::CreateInstance();
        if (!player.empty() && users->GetNumUsers() == 0) users->CreateNewUser(player, false);
        if (users->GetNumUsers() > 0) users->SetCurrentUser(0, false);
        RegisterWindowTypes(h->Manager());
        HighScoreTable::GetInstance().Clear();
        InventoryBar::GetInstance()->RemoveAllItems();
        RockInventory::GetInstance();
        ModuleRegistry& registry = ModuleRegistry::GetInstance();
        if (home.empty()) registry.ClearAllCompleted();
        registry.SelectChapter(1);
        registry.SetStartModule("");
        VeAssetMgr::GetInstance()->SetModuleRegistry(&registry);
        VeAssetMgr::GetInstance()->SetChapter(1);
    }

    void ShutDown()
    {
        if (!h) return;
        h.reset();
        RockInventory::Destroy();
        InventoryBar::DestroyInstance();
        VeDialogMgr::Destroy();
        VeCursorMgr::GetInstance()->ClearObject();
        VeAssetMgr::Destroy();
        UserManager::DestroyInstance();
    }

    // The main menu as a script opens it, past its fade-in.
    void OpenMenu()
    {
        ASSERT_TRUE(h->RunLua("SwapToModal('HiddenObject/Script/mainmenu.lua')"));
        h->Advance(1200);
        ASSERT_EQ(h->TopName(), "mainmenu");
    }

    template <class T>
    T* Find(const str& name) const
    {
        return dynamic_cast<T*>(h->Find(name));
    }

    // Runs the game until the top modal window has this name (at most ms).
    bool AdvanceUntilTop(const str& name, unsigned ms)
    {
        for (unsigned t = 0; t < ms; t += 16) {
            if (h->TopName() == name) return true;
            h->Advance(16);
        }
        return h->TopName() == name;
    }

    std::unique_ptr<BwHarness> h;
    std::string keptHome;
};
