// What the scene, hidden-object and puzzle fixtures share: opening a module as
// the registry's switch does, and the end of a run (windows first, since their
// destructors still reach the singletons, then the process-wide objects).
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "Harness.h"
#include "core/LuaQuote.h"
#include "modules/InventoryBar.h"
#include "modules/ModuleRegistry.h"
#include "modules/RockInventory.h"
#include "core/UserManager.h"
#include "toolkit/VeAssetMgr.h"
#include "toolkit/VeCursorMgr.h"
#include "toolkit/VeDialogMgr.h"

// Opens the module and runs its fade-in for ms of game time.
inline void OpenModule(BwHarness& h, const str& module, unsigned ms)
{
    ModuleRegistry::GetInstance().SetLuaGameName(module);
    ASSERT_TRUE(h.RunLua(LuaCall("SwapToModal", ModuleRegistry::GetInstance().GetLuaPath(module))));
    h.Advance(ms);
}

inline void EndGameSession(std::unique_ptr<BwHarness>& h)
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
