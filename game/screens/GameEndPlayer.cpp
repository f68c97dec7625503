/*
 * Plays the ending for a fixed time and then opens the main menu. The constructor records the
 * completed game and binds Lua's SendGameMessage to this window, and Init starts the movie and the
 * clock. OnTaskAnimate adds up frame times and, at the limit, sends "gameEndPlayerStop" through
 * Lua, which OnGameMessage answers by swapping windows.
 */
#include "screens/GameEndPlayer.h"

#include "bwlib/gamestate.h"
#include "core/GameScript.h"
#include "core/LuaBinding.h"
#include "core/LuaQuote.h"
#include "core/SaveGameData.h"
#include "modules/ModuleRegistry.h"
#include "toolkit/Render2dScope.h"

TWindow* GameEndPlayer::Create() { return new GameEndPlayer(); }

bool GameEndPlayer::IsKindOf(TClassId id) const { return id == &GameEndPlayer::Create || id == TWindow::ClassId(); }

GameEndPlayer::GameEndPlayer() : movie("Splash/EndStory.swf")
{
    TGameState::SetState("++PlayedSimpleGame", 0);
    ModuleRegistry::GetInstance().PauseMusic();
    if (lua_State* L = GameLuaState()) BindLuaMethod(L, "SendGameMessage", this, &GameEndPlayer::OnGameMessage);
    // Recorded on construction, so the game counts as completed even if the ending is cut short.
    SaveGameData::GetInstance().SetGameCompleted(1);
}

GameEndPlayer::~GameEndPlayer()
{
    // The Lua binding holds a pointer to this window and must go before the window does.
    if (lua_State* L = GameLuaState()) UnbindLuaObject(L, this);
    movie.Stop();
}

void GameEndPlayer::Init(TWindowStyle& style)
{
    StartWindowAnimation(16, true, true, false);
    previousTime = GetWindowAnim();
    if (TModalWindow* modal = FindParentModal()) modal->SetDefaultFocus(this);
    TWindow::Init(style);
    movie.Start(false, false, false);
    elapsed = 0;
}

bool GameEndPlayer::OnTaskAnimate()
{
    InvalidateScreen();
    const unsigned now = GetWindowAnim();
    step = now - previousTime;
    elapsed += static_cast<int>(step);
    // With 16 ms steps the limit is met on step 7708: 7707 steps make 123312, one more 123328.
    if (elapsed >= 0 && elapsed >= kRunningTimeMs) {
        movie.Stop();
        elapsed = -1;
        // Sent last, after the movie has stopped, because the answer swaps this window out.
        RunGameLua("SendGameMessage('gameEndPlayerStop');");
    }
    previousTime = now;
    return true;
}

bool GameEndPlayer::OnMouseDown(const TPoint& point)
{
    (void)point;  // the ending cannot be skipped
    return true;
}

void GameEndPlayer::Draw()
{
    Render2dScope pass;
}

void GameEndPlayer::OnGameMessage(str name)
{
    if (name == "gameEndPlayerStop") SwapToModal("HiddenObject/Script/mainmenu.lua");
}

void GameEndPlayer::SwapToModal(const str& path)
{
    RunGameLua(LuaCall("SwapToModal", path));
}
