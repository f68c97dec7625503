/*
 * Loads a chapter behind an animated door and then opens its module. The constructor settles the
 * target and prepares the asset queue, and Init binds the messages and starts the fade. From there
 * OnGameMessage mostly sets flags that OnTaskAnimate acts on: the fader's message starts loading,
 * the end of loading starts the light and the door, and the light's message asks to leave.
 */
#include "screens/LoadingBar.h"

#include <iostream>

#include "bwlib/gamestate.h"
#include "core/GameScript.h"
#include "core/LuaBinding.h"
#include "core/LuaQuote.h"
#include "core/SaveGameData.h"
#include "modules/ModuleRegistry.h"
#include "toolkit/Render2dScope.h"
#include "toolkit/VeAssetMgr.h"

namespace {
// Indexed by the DoorImage enum, so the order must match it: index 4 is kLeft3 and "Left3".
const char* const kDoorNames[LoadingBar::kDoorCount] = {"Door", "down", "Left1", "Right1",
                                                        "Left3", "Right3", "Left2", "Right2"};
// Drawn back to front: the door first, the frame's side pieces over it.
const int kDrawOrder[LoadingBar::kDoorCount] = {LoadingBar::kDoor,  LoadingBar::kDown,   LoadingBar::kLeft3,
                                                LoadingBar::kRight3, LoadingBar::kLeft2, LoadingBar::kRight2,
                                                LoadingBar::kLeft1, LoadingBar::kRight1};
}  // namespace

TWindow* LoadingBar::Create() { return new LoadingBar(); }

bool LoadingBar::IsKindOf(TClassId id) const { return id == &LoadingBar::Create || id == TWindow::ClassId(); }

LoadingBar::LoadingBar()
{
    TGameState::SetState("++PlayedSimpleGame", 0);
    logo.Load("LoadingBar/Images/Anim/LoadingLunLogoAnim", "logoAnim", 400, 300, true, true, 1.0f, 0);
    VeAssetMgr* cache = VeAssetMgr::GetInstance();
    ModuleRegistry& registry = ModuleRegistry::GetInstance();
    // The hand-over must lead to a module that can be opened: a stale saved
    // scene or chapter (Continue) opens the nearest one that can instead, before
    // its chapter's assets are loaded. Nothing saved is changed here.
    str next = cache->GetNextModule().empty() ? registry.GetStartModule() : cache->GetNextModule();
    int chapter = cache->GetChapter();
    // Both arguments can come back changed, which is why they are compared with the cache and
    // written back below.
    canHandOver = registry.ResolveStart(next, chapter);
    if (canHandOver) {
        // The cache must hold the final chapter before SelectChapter and PrepareChapterLoad run.
        // If chapter 3 resolves to 2, the cache moves to 2 and chapter 2 is selected; if nothing
        // resolves, the cache keeps its values.
        if (chapter != cache->GetChapter()) cache->SetChapter(chapter);
        cache->SetNextModule(next);
    }
    registry.SelectChapter(cache->GetChapter());
    cache->PrepareChapterLoad();
    fader.reset(new VeScreenFader("loadingBar"));
    SaveGameData::GetInstance().SetNotNewUser();
}

LoadingBar::~LoadingBar()
{
    // Lua must not keep a binding to a destroyed window.
    if (lua_State* L = GameLuaState()) UnbindLuaObject(L, this);
}

void LoadingBar::Init(TWindowStyle& style)
{
    if (lua_State* L = GameLuaState()) BindLuaMethod(L, "SendGameMessage", this, &LoadingBar::OnGameMessage);
    light.InitFromPath("LoadingBar/Images/Light1", 400, 300, "", 1.0f, true, 0);
    light.SetAlpha(0.0f);
    for (int i = 0; i < kDoorCount; ++i)
        doors[i].InitFromPath(str("LoadingBar/Images/Anim/AnimationImages/") + kDoorNames[i], 0, 0, "", 1.0f, false,
                              0);
    // Only the door itself moves, to 800 above its place; the frame pieces stay put.
    doorMove.AddItem(&doors[kDoor], TVec2(0, 0), TVec2(0, -800), 200);
    StartWindowAnimation(16, true, true, false);
    // Sets the clock's starting point, so the first step does not include time from before Init.
    previousTime = GetWindowAnim();
    if (TModalWindow* modal = FindParentModal()) modal->SetDefaultFocus(this);
    TWindow::Init(style);
    fader->Start(VeScreenFader::kFromBlack);
}

bool LoadingBar::OnTaskAnimate()
{
    InvalidateScreen();
    doorMove.Update(step);  // the previous frame's step
    const unsigned now = GetWindowAnim();
    step = now - previousTime;
    fader->Update(step);
    // Updated on every frame, but started only when loading ends. The name passed here is the
    // message OnGameMessage waits for, so the two must stay equal.
    lightTween.Update(&light, 0.0f, 1.0f, VeTween::kAlpha, "lightImage1FadeIn", step);
    logo.Update(step);
    if (loadingStarted && !loadingFinished) {
        // One call per frame lets the logo keep moving between assets. Once it returns true,
        // loadingFinished closes this block, so the light and the door are started once.
        loadingFinished = VeAssetMgr::GetInstance()->LoadNext();
        if (loadingFinished) {
            lightTween.Start(false);
            logo.Stop();
            // OnGameMessage does not react to this name; it is the light's fade, not the door,
            // that ends the screen.
            doorMoveMessage = "loadingTransltComplt";
            doorMove.Start(doorMoveMessage);
        }
    }
    // Leaving waits until the updates above are done, since either way out replaces this window.
    // The flag is cleared first so that the hand-over is asked for once.
    if (leaveNow) {
        leaveNow = false;
        if (canHandOver) {
            VeAssetMgr::GetInstance()->GoToNextModule();
        } else {
            // No chapter has a module to open: back to the menu, never a screen for good.
            std::cerr << "loading screen: nothing to open; back to the main menu\n";
            RunGameLua(LuaCall("SwapToModal", "HiddenObject/Script/mainmenu.lua"));
        }
    }
    previousTime = now;
    return true;
}

bool LoadingBar::OnMouseDown(const TPoint& point)
{
    (void)point;
    return true;
}

void LoadingBar::OnGameMessage(str name)
{
    // The only fade started here is the one from black, so loading begins when that fade reports
    // its end.
    if (name == fader->GetFadeOutMsg()) {
        loadingStarted = true;
    } else if (name == "lightImage1FadeIn") {
        logo.Stop();
        leaveNow = true;
    }
}

void LoadingBar::Draw()
{
    Render2dScope pass;
    // The logo and the light go over the door, and the fader comes last so that it covers
    // everything.
    for (int i : kDrawOrder) doors[i].Draw();
    logo.Draw();
    light.Draw();
    fader->Draw();
}
