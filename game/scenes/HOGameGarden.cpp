/*
 * Adds progress handling to a hidden-object scene: buttons on the item panel, the level-end bubble
 * and the opening of the exits. Messages mostly just set flags or start the level-end timer;
 * OnTaskAnimate acts on them once no dialog is open and the scene is not being left. Two facts
 * decide what the player may do: whether the registry lists the module as completed, and whether
 * an interactive object is still active. Exits unlock only when the module is past its level end
 * and no such object waits.
 */
#include "scenes/HOGameGarden.h"

#include "bwlib/gamestate.h"
#include "bwlib/xml.h"
#include "core/GameScript.h"
#include "core/LuaBinding.h"
#include "core/TopModal.h"
#include "hog/HogItemPanel.h"
#include "modules/InventoryBar.h"
#include "modules/ModuleRegistry.h"
#include "toolkit/Render2dScope.h"
#include "toolkit/VeCursorMgr.h"
#include "toolkit/VeDialogMgr.h"

HOGameGarden::HOGameGarden()
{
    levelEndTimer = -1;
    focusSet = false;
    TGameState::SetState("++PlayedSimpleGame", 0);
    TXmlNode document;
    LoadModuleData(document);
}

HOGameGarden::~HOGameGarden()
{
    // A script calling OnKeyDown later reaches a stub, never this window.
    if (lua_State* L = GameLuaState()) UnbindLuaObject(L, this);
}

TWindow* HOGameGarden::Create()
{
    return new HOGameGarden();
}

bool HOGameGarden::IsKindOf(TClassId id) const
{
    // The address of Create doubles as the id of this window type, so no separate constant is
    // needed.
    return id == &HOGameGarden::Create || id == TWindow::ClassId();
}

void HOGameGarden::Init(TWindowStyle& style)
{
    // Lua keeps a binding to this object from here on, which is why the destructor has to remove
    // it.
    if (lua_State* L = GameLuaState()) BindLuaMethod(L, "OnKeyDown", this, &HOGameGarden::OnKeyDown);
    ModuleContainer::Init(style);
    buttonStyle.image[0] = "HiddenObject/UI/Button/pausebuttonnormal";
    buttonStyle.image[1] = "HiddenObject/UI/Button/pausebuttonmouseover";
    buttonStyle.image[2] = "HiddenObject/UI/Button/pausebuttonmouseover";
    buttonStyle.image[3] = "HiddenObject/UI/Button/pausebuttonnormal";
    buttonStyle.clickSound = "HiddenObject/Audio/Sfx/buttonclick.ogg";
    buttonStyle.fontPath = "HiddenObject/UI/Font/Requiem.mvec";
    buttonStyle.fontSize = 16;
    if (HogItemPanel* panel = hogLevel.GetPanel()) {
        panel->AddButton("help", TVec2(-2, 500), "help", &buttonStyle, "help", true);
        panel->AddButton("inventory", TVec2(-2, 535), "inventory", &buttonStyle, "inventory", true);
    }
    listShown = true;
    fadeInDone = false;
    // A return to a finished scene gets no "hogLevelEnd", so the exits are unlocked here, unless
    // an interactive object still waits.
    if (ModuleRegistry::GetInstance().IsCompleted(moduleName) && !interactiveObjects.AnyActive())
        navigation.UnlockAll();
    focusSet = false;
}

void HOGameGarden::Draw()
{
    Render2dScope pass;
    PreDraw();
    DrawObjects();
    ModuleContainer::Draw();
}

void HOGameGarden::ShowLevelEndBubble()
{
    if (!chatBubbles.Show(TopModalName() + "_levelEnd")) navigation.Restore();
    if (!interactiveObjects.AnyActive()) navigation.UnlockAll();
}

bool HOGameGarden::OnTaskAnimate()
{
    ModuleContainer::OnTaskAnimate();
    // A finished scene shows its ways out.
    navigation.ShowWayOut(ModuleRegistry::GetInstance().IsCompleted(moduleName) && !interactiveObjects.AnyActive());
    // Focus is requested in the first tick after Init. The flag is set even without a window
    // manager, so the request is not repeated.
    if (!focusSet) {
        if (TWindowManager* wm = TWindowManager::GetInstance()) wm->SetFocus(this);
        focusSet = true;
    }
    // An open dialog freezes everything below. A level-end timer at 1200 ms stays there while the
    // dialog is up and needs another 800 ms afterwards.
    if (!VeDialogMgr::GetInstance()->IsEmpty() || leaving) return true;
    // The timer is off at -1 and runs from 0 upwards. It goes back to -1 before the bubble is
    // shown, so the bubble is asked for once.
    if (levelEndTimer >= 0) {
        levelEndTimer += static_cast<int>(dt);
        if (levelEndTimer >= 2000) {
            levelEndTimer = -1;
            ShowLevelEndBubble();
        }
    }
    // The end of the fade is handled here and not in the message handler, so that it too waits for
    // open dialogs. The flag is cleared in either case; an unfinished scene simply shows nothing.
    if (fadeInDone) {
        if (ModuleRegistry::GetInstance().IsCompleted(moduleName)) ShowLevelEndBubble();
        fadeInDone = false;
    }
    return true;
}

void HOGameGarden::OnGameMessage(str message)
{
    ModuleContainer::OnGameMessage(message);
    ModuleRegistry& registry = ModuleRegistry::GetInstance();
    if (message == fader.GetFadeOutMsg()) fadeInDone = true;
    // ShowLevelEndBubble asks for the bubble under the top modal's name, while its closing is
    // awaited under the module's name. The two names must therefore be equal, or this branch is
    // not reached.
    if (message == moduleName + "_levelEnd" + "_popOutEffect") {
        // Objects already used in an earlier visit stay used.
        if (levelEndThisVisit) interactiveObjects.ActivateAll();
        // ActivateAll has to come before the AnyActive test: objects it has just made active must
        // keep the exits locked until they are used.
        navigation.Restore();
        if (!interactiveObjects.AnyActive()) navigation.UnlockAll();
    }
    // Only starts the clock; the bubble follows from OnTaskAnimate after 2000 ms. The second flag
    // tells this visit's finish from a return to a scene completed earlier.
    if (message == "hogLevelEnd") {
        levelEndTimer = 0;
        levelEndThisVisit = true;
    }
    if (message == "help") {
        if (!registry.IsCompleted(moduleName))
            chatBubbles.Show(moduleName + "_help");
        else if (interactiveObjects.AnyActive())
            chatBubbles.Show(moduleName + "_helpIntObj");
        else
            chatBubbles.Show(moduleName + "_helpComplete");
    }
    if (message == "inventory") {
        InventoryBar* bar = InventoryBar::GetInstance();
        bar->ToggleShown();
        // The bar refuses a toggle while it slides: the label follows the bar.
        listShown = !bar->IsShown();
        if (HogItemPanel* panel = hogLevel.GetPanel()) {
            if (listShown)
                panel->UpdateButton("list", "inventory");
            else
                panel->UpdateButton("inventory", "list");
        }
    }
}

bool HOGameGarden::OnMouseDown(const TPoint& point)
{
    // The base routes the click first, so the cursor is tested in the state the click left it in:
    // an item still in hand is returned, while an empty hand takes up a picked item.
    ModuleContainer::OnMouseDown(point);
    if (VeCursorMgr::GetInstance()->HasObject())
        ReturnCarriedItem();
    else
        AttachPickedItem();
    return true;
}

bool HOGameGarden::OnMouseUp(const TPoint& point)
{
    ModuleContainer::OnMouseUp(point);
    return true;
}

bool HOGameGarden::OnMouseMove(const TPoint& point)
{
    ModuleContainer::OnMouseMove(point);
    return true;
}

bool HOGameGarden::OnMouseHover(const TPoint& point)
{
    ModuleContainer::OnMouseHover(point);
    return true;
}

// Reports the key as handled whatever the base answers, and does the same when Lua calls it
// through the binding.
bool HOGameGarden::OnKeyDown(char key, unsigned flags)
{
    ModuleContainer::OnKeyDown(key, flags);
    return true;
}
