/*
 * Runs the intro story as a modal window and turns its end into a fresh game. The animation tick
 * adds up elapsed time and the mouse handler counts clicks; either one stops the movie and runs
 * the script call SendGameMessage('newgame'). The constructor has bound that name to
 * OnGameMessage, so the call comes back here and reaches StartNewGame, which clears the saved
 * progress before asking the script for the loading screen.
 */
#include "screens/StoryPlayer.h"

#include "bwlib/gamestate.h"
#include "core/GameScript.h"
#include "core/LuaBinding.h"
#include "core/LuaQuote.h"
#include "core/SaveGameData.h"
#include "core/UserManager.h"
#include "modules/InventoryBar.h"
#include "modules/ModuleRegistry.h"
#include "modules/RockInventory.h"
#include "toolkit/Render2dScope.h"
#include "toolkit/VeAssetMgr.h"

namespace {
const char* const kStartModule = "CampWideViewScene";
}

TWindow* StoryPlayer::Create() { return new StoryPlayer(); }

bool StoryPlayer::IsKindOf(TClassId id) const { return id == &StoryPlayer::Create || id == TWindow::ClassId(); }

StoryPlayer::StoryPlayer()
{
    TGameState::SetState("++PlayedSimpleGame", 0);
    if (lua_State* L = GameLuaState()) BindLuaMethod(L, "SendGameMessage", this, &StoryPlayer::OnGameMessage);
    ModuleRegistry& registry = ModuleRegistry::GetInstance();
    registry.SetStartModule(kStartModule);
    // The save names the start module as its current screen from here on, so SetStartModule has to
    // come first: the name is read back from the registry.
    SaveGameData& save = SaveGameData::GetInstance();
    save.SetCurrentScreenNum(1);
    save.SetCurrentScreenName(registry.GetStartModule());
    movie.reset(new TFlashHost("Splash/story.swf"));
}

StoryPlayer::~StoryPlayer()
{
    // The script holds a binding to this object, so it is removed before the object goes away.
    if (lua_State* L = GameLuaState()) UnbindLuaObject(L, this);
    if (movie) movie->Stop();
    movie.reset();
}

void StoryPlayer::Init(TWindowStyle& style)
{
    StartWindowAnimation(16, true, true, false);
    // Read after the animation clock is started, so the first tick measures only the time since
    // this point.
    previousTime = GetWindowAnim();
    if (TModalWindow* modal = FindParentModal()) modal->SetDefaultFocus(this);
    TWindow::Init(style);
    movie->Start(false, false, false);
    elapsed = 0;
}

bool StoryPlayer::OnTaskAnimate()
{
    InvalidateScreen();
    const unsigned now = GetWindowAnim();
    // Unsigned subtraction gives the right step even when the clock wraps past its largest value.
    step = now - previousTime;
    elapsed += static_cast<int>(step);
    if (elapsed >= 0 && elapsed >= kRunningTimeMs) {
        movie->Stop();
        elapsed = -1;  // before the message: the reset swaps this window away
        RunGameLua("SendGameMessage('newgame');");
    }
    previousTime = now;
    return true;
}

bool StoryPlayer::OnMouseDown(const TPoint& point)
{
    (void)point;
    if (clicksLeft <= 0) return true;
    // Counts 3, 2, 1, 0: the third click ends the story and leaves -1, so further clicks are
    // swallowed by the check above.
    clicksLeft -= 1;
    if (clicksLeft == 0) {
        movie->Stop();
        clicksLeft = -1;
        RunGameLua("SendGameMessage('newgame');");
    }
    return true;
}

void StoryPlayer::Draw()
{
    // The movie host draws the movie itself, over the windows.
    Render2dScope pass;
}

void StoryPlayer::OnGameMessage(str name)
{
    if (name == "newgame") {
        StartNewGame();
    } else if (name == "quit") {
        SaveGameData::GetInstance().SetNotNewUser();
        ModuleRegistry::GetInstance().SelectChapter(1);
        VeAssetMgr::GetInstance()->SetChapter(1);
    }
}

// Puts the registry, the asset manager and the save on chapter 1 together, since each keeps its
// own idea of where the player is. The loading screen is asked for last, once they agree.
void StoryPlayer::StartNewGame()
{
    ModuleRegistry& registry = ModuleRegistry::GetInstance();
    registry.ClearAllCompleted();
    registry.SelectChapter(1);
    VeAssetMgr::GetInstance()->SetChapter(1);
    registry.SetStartModule(kStartModule);
    if (UserManager* users = UserManager::GetInstance()) users->ResetVolumeSettings();

    SaveGameData& save = SaveGameData::GetInstance();
    save.Reset();
    save.ClearScreenState();
    save.ClearInventory();
    save.StoreWallPuzzleFlags();
    save.SetCurrentScreenNum(1);
    save.SetCurrentScreenName(registry.GetStartModule());
    save.SetGameCompleted(0);

    // The bar and the rocks on screen are separate from the saved inventory cleared above, so they
    // are emptied too.
    InventoryBar::GetInstance()->RemoveAllItems();
    if (RockInventory* rocks = RockInventory::GetInstance()) rocks->HideAll();

    SwapToModal(registry.GetLuaPath("LoadingBarWindow"));
}

void StoryPlayer::SwapToModal(const str& path)
{
    RunGameLua(LuaCall("SwapToModal", path));
}
