// Scene tests run the real chapter 1 on the headless harness: one player
// ("Amira", current), the game's window types, the string table, and in the
// asset cache the pictures and sounds the main menu leaves there for good, the
// chapter's two cursors, and the sound of an item that goes back (the item tests
// count its plays; nothing else preloads it). A scene is opened as the
// registry's switch would open it; the helpers below play the scene by mouse
// and keys at game pixels.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "GameSession.h"
#include "Harness.h"
#include "bwlib/platform.h"
#include "bwlib/script.h"
#include "bwlib/stringtable.h"
#include "bwlib/window.h"
#include "core/SaveGameData.h"
#include "core/ScoreKeeper.h"
#include "core/UserManager.h"
#include "app/WindowTypes.h"
#include "modules/InventoryBar.h"
#include "modules/LunInventoryItem.h"
#include "scenes/ModuleContainer.h"
#include "modules/ModuleRegistry.h"
#include "modules/RockInventory.h"
#include "scenes/PauseDialog.h"
#include "toolkit/VeAssetMgr.h"
#include "toolkit/VeCursorMgr.h"
#include "toolkit/VeDialogMgr.h"

class ScenesFixture : public ::testing::Test {
protected:
    void SetUp() override { Boot(""); }
    void TearDown() override { ShutDown(); }

    // The real data, or a fixture folder of tests/data/scenes in front of it.
    static std::vector<std::string> Roots(const std::string& fixture = "")
    {
        std::vector<std::string> roots;
        if (!fixture.empty()) roots.push_back(std::string(DUNEHOLD_TEST_DATA_DIR) + "/scenes/" + fixture);
        roots.push_back(DUNEHOLD_TEST_DATA_DIR "/scenes");
        roots.push_back(DUNEHOLD_DATA_DIR);
        roots.push_back(DUNEHOLD_GEN_DIR);
        return roots;
    }

    // A start of the game on a home folder ("" for a fresh one). A fresh home
    // has no flags; a kept one brings its own (as Continue does).
    void Boot(const std::string& home, const std::string& fixture = "") { BootOn(Roots(fixture), home, home.empty()); }

    // A start of the game on these data folders and home folder; a new game
    // clears the completion marks, else the home's own are loaded.
    void BootOn(const std::vector<std::string>& roots, const std::string& home, bool newGame)
    {
        h.reset(new BwHarness(roots, home));
        h->Platform()->GetStringTable()->LoadStringTable("strings.xml");
        UserManager* users = UserManager::CreateInstance();
        if (users->GetNumUsers() == 0) users->CreateNewUser("Amira", false);
        users->SetCurrentUser(0, false);
        RegisterWindowTypes(h->Manager());
        for (const char* p : {"HiddenObject/UI/Button/pausebuttonnormal", "HiddenObject/UI/Button/pausebuttonmouseover",
                              "HiddenObject/UI/Button/pausebuttonclick", "HiddenObject/UI/Button/uiButtonNormal",
                              "HiddenObject/UI/Button/uiButtonOver", "HiddenObject/UI/Button/checkbox0",
                              "HiddenObject/UI/Button/checkbox1", "HiddenObject/Image/dialog_bg",
                              "HiddenObject/UI/Cursor/cursor_red", "HiddenObject/UI/Cursor/cursor_green"})
            VeAssetMgr::GetInstance()->LoadTexture(TextureEntry(p, true));
        for (const char* p : {"HiddenObject/Audio/Sfx/buttonclick.ogg", "HiddenObject/Audio/Sfx/buttonrollover.ogg",
                              "HiddenObject/Audio/Sfx/object_wrong.ogg"})
            VeAssetMgr::GetInstance()->LoadSound(SoundEntry(p, true, true));
        ModuleRegistry& registry = ModuleRegistry::GetInstance();
        if (newGame) registry.ClearAllCompleted();
        registry.LoadAllCompleted();
        registry.SelectChapter(1);
        VeAssetMgr::GetInstance()->SetModuleRegistry(&registry);
        InventoryBar::GetInstance()->RemoveAllItems();
        RockInventory::GetInstance();
    }

    // The end of a run: windows first (their destructors still reach the
    // singletons), then the process-wide objects.
    void ShutDown() { EndGameSession(h); }

    // Opens a scene as the registry's switch does, and runs its fade-in.
    void Open(const str& scene, unsigned ms = 600) { OpenModule(*h, scene, ms); }

    ModuleContainer* Module() const { return dynamic_cast<ModuleContainer*>(h->Find(h->TopName())); }
    VeDialogMgr* Dialogs() const { return VeDialogMgr::GetInstance(); }
    InventoryBar* Bar() const { return InventoryBar::GetInstance(); }

    // Closes the chat bubbles on top (each "ok"/"more" press turns a page) until
    // none is open or only the pause dialog is left.
    void CloseBubbles()
    {
        for (int i = 0; i < 20 && !Dialogs()->IsEmpty(); ++i) {
            if (dynamic_cast<PauseDialog*>(Dialogs()->GetTop())) return;
            h->Advance(1100);  // the pop-in ends
            // The last page's pop-out may have ended meanwhile: no press then
            // (it would land on the scene).
            if (Dialogs()->IsEmpty()) return;
            h->Click(607, 367);
            h->Advance(400);
        }
    }

    // An item as the tent's hidden-object scene gives it.
    void GiveItem(const str& name)
    {
        const str picture = "Modules/Chapter1/Items/" + name;
        Bar()->AddItem(picture, name, name, picture, "", "");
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

    // Clicks the item in the bar: it goes onto the cursor.
    void PickUp(const str& name)
    {
        TPoint at = SlotOf(name);
        ASSERT_GE(at.x, 0) << name.c_str() << " is not in the bar";
        h->Click(at.x, at.y);
        h->Advance(50);
    }

    int Score() const { return ScoreKeeper::GetInstance().LoadScore(); }

    std::unique_ptr<BwHarness> h;
};
