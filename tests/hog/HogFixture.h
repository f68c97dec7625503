// Hidden-object tests run on the headless harness with one player ("Amira"),
// the game's window types and string table, and the data of tests/data/hog in
// front of the game's data (its chapter 1 lists the fixture scenes). A scene is
// opened as the registry's switch opens it. FindPoint gives a pixel where a
// press takes exactly that object, as a player would click it.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "GameSession.h"
#include "Harness.h"
#include "bwlib/platform.h"
#include "bwlib/stringtable.h"
#include "bwlib/window.h"
#include "app/WindowTypes.h"
#include "core/SaveGameData.h"
#include "core/ScoreKeeper.h"
#include "core/UserManager.h"
#include "hog/CompositeObject.h"
#include "hog/HOGObject.h"
#include "hog/HogItemPanel.h"
#include "hog/HogLevelMgr.h"
#include "hog/HogTypes.h"
#include "modules/InventoryBar.h"
#include "modules/ModuleRegistry.h"
#include "modules/RockInventory.h"
#include "scenes/HOGameGarden.h"
#include "toolkit/VeAssetMgr.h"
#include "toolkit/VeCursorMgr.h"
#include "toolkit/VeDialogMgr.h"

inline std::string HogFixtureRoot(const std::string& sub = "")
{
    return std::string(DUNEHOLD_TEST_DATA_DIR) + "/hog" + (sub.empty() ? "" : "/" + sub);
}

// A pixel where a press takes this object: the walk takes the first object in
// list order that is active, not already found and opaque under the point, so
// objects below it must not be hit there. (-1, -1) when there is none.
inline TPoint FindPoint(const HogLevelMgr& level, const HOGObject* target)
{
    const TRect r = target->GetRect();
    const std::vector<VeDisplayObject*>& list = level.GetDisplayList();
    for (int y = r.top + 1; y < r.bottom; y += 3)
        for (int x = r.left + 1; x < r.right; x += 3) {
            if (!target->HitTest(x, y, 150)) continue;
            bool first = true;
            for (VeDisplayObject* slot : list) {
                HOGObject* other = dynamic_cast<HOGObject*>(slot);
                if (!other) continue;
                if (other == target) break;
                if (!other->IsActive() || other->IsPopping() || other->IsFlightStarted()) continue;
                if (other->GetType() == COMPOSITEOBJ_HOLDER || other->GetType() == SUBCOMPOSITEOBJ_HOLDER) continue;
                if (SubCompositeObject* piece = dynamic_cast<SubCompositeObject*>(other))
                    if (piece->IsPlaced()) continue;
                if (other->HitTest(x, y, 150)) {
                    first = false;
                    break;
                }
            }
            if (first) return TPoint(x, y);
        }
    return TPoint(-1, -1);
}

// What the level asks the player to click now: the plain objects still to
// find (a revealed level-end object too), the pieces of an allowed category
// and the revealed composites. Scarabs are a bonus and never needed.
inline std::vector<HOGObject*> Targets(const HogLevelMgr& level)
{
    std::vector<HOGObject*> targets;
    for (VeDisplayObject* slot : level.GetDisplayList()) {
        HOGObject* object = dynamic_cast<HOGObject*>(slot);
        if (!object || !object->IsActive() || object->IsPopping() || object->IsFlightStarted()) continue;
        if (object->GetType() == HIDDENOBJ && !object->IsScarabObj()) targets.push_back(object);
        if (SubCompositeObject* piece = dynamic_cast<SubCompositeObject*>(object)) {
            auto colour = level.GetGroupColours().find(piece->GetId());
            const bool allowed = colour == level.GetGroupColours().end() || colour->second.empty() ||
                                 colour->second == piece->GetCategory();
            if (!piece->IsPlaced() && allowed) targets.push_back(piece);
        }
        if (object->GetType() == COMPOSITEOBJ && object->IsVisible()) targets.push_back(object);
    }
    return targets;
}

inline bool AnyMoving(const HogLevelMgr& level)
{
    for (VeDisplayObject* slot : level.GetDisplayList())
        if (HOGObject* object = dynamic_cast<HOGObject*>(slot))
            if (object->IsPopping() || object->IsFlying()) return true;
    return false;
}

// The first object of that name in the display list, or null.
inline HOGObject* FindObject(const HogLevelMgr& level, const str& name)
{
    for (VeDisplayObject* slot : level.GetDisplayList())
        if (HOGObject* object = dynamic_cast<HOGObject*>(slot))
            if (object->GetName() == name) return object;
    return nullptr;
}

class HogFixture : public ::testing::Test {
protected:
    void SetUp() override { Boot({HogFixtureRoot()}); }
    void TearDown() override { ShutDown(); }

    // Boots on these roots in front of the game's data, on a home folder ("" for
    // a fresh one).
    void Boot(const std::vector<std::string>& fixtureRoots, const std::string& home = "")
    {
        std::vector<std::string> roots = fixtureRoots;
        roots.push_back(DUNEHOLD_DATA_DIR);
        roots.push_back(DUNEHOLD_GEN_DIR);
        h.reset(new BwHarness(roots, home));
        h->Platform()->GetStringTable()->LoadStringTable("strings.xml");
        UserManager* users = UserManager::CreateInstance();
        if (users->GetNumUsers() == 0) users->CreateNewUser("Amira", false);
        users->SetCurrentUser(0, false);
        RegisterWindowTypes(h->Manager());
        VeAssetMgr* cache = VeAssetMgr::GetInstance();
        for (const char* p : {"HiddenObject/UI/Button/pausebuttonnormal", "HiddenObject/UI/Button/pausebuttonmouseover",
                              "HiddenObject/UI/Button/pausebuttonclick", "HiddenObject/UI/Button/uiButtonNormal",
                              "HiddenObject/UI/Button/uiButtonOver", "HiddenObject/Image/dialog_bg",
                              "HiddenObject/UI/Cursor/cursor_red", "HiddenObject/UI/Cursor/cursor_green"})
            cache->LoadTexture(TextureEntry(p, true));
        for (const char* p : {"HiddenObject/Audio/Sfx/buttonclick.ogg", "HiddenObject/Audio/Sfx/buttonrollover.ogg"})
            cache->LoadSound(SoundEntry(p, true, true));
        ModuleRegistry& registry = ModuleRegistry::GetInstance();
        if (home.empty()) registry.ClearAllCompleted();
        registry.LoadAllCompleted();
        registry.SelectChapter(1);
        cache->SetModuleRegistry(&registry);
        InventoryBar::GetInstance()->RemoveAllItems();
        RockInventory::GetInstance();
    }

    void ShutDown() { EndGameSession(h); }

    // Opens a hidden-object scene and runs its fade-in.
    void Open(const str& scene, unsigned ms = 600) { OpenModule(*h, scene, ms); }

    HOGameGarden* Window() const { return dynamic_cast<HOGameGarden*>(h->Find(h->TopName())); }
    HogLevelMgr& Level() const { return Window()->GetHogLevel(); }
    HogItemPanel* Panel() const { return Level().GetPanel(); }

    // Clicks the named object where it is the one taken, and lets its pop and
    // flight run out.
    void Find(const str& name, unsigned after = 2700)
    {
        HOGObject* object = FindObject(Level(), name);
        ASSERT_TRUE(object != nullptr) << name.c_str();
        const TPoint at = FindPoint(Level(), object);
        ASSERT_GE(at.x, 0) << name.c_str() << " cannot be clicked";
        h->Click(at.x, at.y);
        h->Advance(after);
    }

    // Plays until the level ends, clicking what it asks for, one at a time.
    void FinishLevel()
    {
        for (int round = 0; round < 40 && !ModuleRegistry::GetInstance().IsCompleted(h->TopName()); ++round) {
            std::vector<HOGObject*> targets = Targets(Level());
            ASSERT_FALSE(targets.empty()) << "nothing left to click, and the level has not ended";
            Find(targets.front()->GetName());
        }
        EXPECT_TRUE(ModuleRegistry::GetInstance().IsCompleted(h->TopName()));
    }

    void CloseBubbles()
    {
        for (int i = 0; i < 20 && !VeDialogMgr::GetInstance()->IsEmpty(); ++i) {
            h->Advance(1100);
            h->Click(607, 367);
            h->Advance(400);
        }
    }

    static int StoredScore() { return ScoreKeeper::GetInstance().LoadScore(); }
    // The score the next scene starts with.
    static void StoreScore(int n)
    {
        SaveGameData::GetInstance().SaveScore(n);
        ScoreKeeper::GetInstance().SetScore(n);
    }

    std::unique_ptr<BwHarness> h;
};
