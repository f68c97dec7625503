// Puzzle tests run the real program's pieces on the headless harness: one
// player ("Amira", current), the game's window types, the string table, and
// chapter 1's asset list loaded as the loading screen loads it, with the
// pictures and sounds the main menu keeps for good. A fixture folder of
// tests/data/puzzles can lie in front of the real data. A puzzle is opened as
// the registry's switch opens it and plays from its start message.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "GameSession.h"
#include "Harness.h"
#include "app/WindowTypes.h"
#include "bwlib/platform.h"
#include "bwlib/stringtable.h"
#include "bwlib/window.h"
#include "core/UserManager.h"
#include "modules/ChatBubbleDialog.h"
#include "modules/InventoryBar.h"
#include "modules/LunInventoryItem.h"
#include "modules/ModuleRegistry.h"
#include "modules/RockInventory.h"
#include "scenes/ModuleContainer.h"
#include "toolkit/VeAssetMgr.h"
#include "toolkit/VeCursorMgr.h"
#include "toolkit/VeDialogMgr.h"

class PuzzlesFixture : public ::testing::Test {
protected:
    void SetUp() override { Boot(""); }
    void TearDown() override { ShutDown(); }

    static std::vector<std::string> Roots(const std::string& fixture)
    {
        std::vector<std::string> roots;
        if (!fixture.empty()) roots.push_back(std::string(DUNEHOLD_TEST_DATA_DIR) + "/puzzles/" + fixture);
        roots.push_back(DUNEHOLD_DATA_DIR);
        roots.push_back(DUNEHOLD_GEN_DIR);
        return roots;
    }

    void Boot(const std::string& fixture)
    {
        h.reset(new BwHarness(Roots(fixture)));
        h->Platform()->GetStringTable()->LoadStringTable("strings.xml");
        UserManager* users = UserManager::CreateInstance();
        if (users->GetNumUsers() == 0) users->CreateNewUser("Amira", false);
        users->SetCurrentUser(0, false);
        RegisterWindowTypes(h->Manager());
        VeAssetMgr* assets = VeAssetMgr::GetInstance();
        for (const char* p : {"HiddenObject/UI/Button/pausebuttonnormal", "HiddenObject/UI/Button/pausebuttonmouseover",
                              "HiddenObject/UI/Button/pausebuttonclick", "HiddenObject/UI/Button/uiButtonNormal",
                              "HiddenObject/UI/Button/uiButtonOver", "HiddenObject/UI/Button/hudPlateNormal",
                              "HiddenObject/UI/Button/hudPlateOver", "HiddenObject/Image/dialog_bg"})
            assets->LoadTexture(TextureEntry(p, true));
        for (const char* p : {"HiddenObject/Audio/Sfx/buttonclick.ogg", "HiddenObject/Audio/Sfx/buttonrollover.ogg"})
            assets->LoadSound(SoundEntry(p, true, true));
        ModuleRegistry& registry = ModuleRegistry::GetInstance();
        registry.ClearAllCompleted();
        registry.SelectChapter(1);
        assets->SetModuleRegistry(&registry);
        assets->SetChapter(1);
        assets->PrepareChapterLoad();
        while (!assets->LoadNext()) {
        }
        InventoryBar::GetInstance()->RemoveAllItems();
        RockInventory::GetInstance();
    }

    // Windows first (their destructors still reach the singletons), then the
    // process-wide objects.
    void ShutDown() { EndGameSession(h); }

    // Opens a module as the registry's switch does and runs its fade-in, up to
    // and with its start message.
    void Open(const str& module, unsigned ms = 600) { OpenModule(*h, module, ms); }

    void Send(const str& message) { h->RunLua("SendGameMessage('" + message + "')"); }

    ModuleContainer* Module() const { return dynamic_cast<ModuleContainer*>(h->Find(h->TopName())); }
    VeDialogMgr* Dialogs() const { return VeDialogMgr::GetInstance(); }
    InventoryBar* Bar() const { return InventoryBar::GetInstance(); }

    // The name of the chat bubble on top, or "".
    str TopBubble() const
    {
        ChatBubbleDialog* bubble = dynamic_cast<ChatBubbleDialog*>(Dialogs()->GetTop());
        return bubble ? bubble->GetName() : str();
    }

    // Closes the chat bubbles on top (each "ok"/"more" press turns a page).
    void CloseBubbles()
    {
        for (int i = 0; i < 20 && !Dialogs()->IsEmpty(); ++i) {
            h->Advance(1100);  // the pop-in ends
            h->Click(607, 367);
            h->Advance(400);
        }
    }

    // An item with six strings of its own, as a hidden-object scene hands it over.
    void GiveItem(const str& name)
    {
        Bar()->AddItem("Modules/Chapter1/Items/" + name, name, name + "Category", "Modules/Chapter1/Items/" + name,
                       name + "Type", name + "Scroll");
        h->Advance(600);  // the bar settles
    }

    // The screen centre of the bar slot holding the item, or (-1, -1).
    TPoint SlotOf(const str& name) const
    {
        for (InventoryBar::Group* group : Bar()->GetGroups())
            if (group->head->GetName() == name) {
                TVec2 p = group->head->GetPosition();
                return TPoint(static_cast<int>(p.x), static_cast<int>(p.y));
            }
        return TPoint(-1, -1);
    }

    // A screenshot into <build>/puzzle-shots/.
    bool Shot(const std::string& name)
    {
        std::filesystem::path dir = std::filesystem::path(DUNEHOLD_GEN_DIR).parent_path() / "puzzle-shots";
        std::filesystem::create_directories(dir);
        return h->Screenshot((dir / (name + ".png")).string());
    }

    std::unique_ptr<BwHarness> h;
};
