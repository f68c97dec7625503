// The game's way into the window manager's script host: Lua text the game runs
// and the game messages it sends. Texts that carry a name are built with
// LuaQuote/LuaCall (core/LuaQuote.h).
#pragma once

#include "bwlib/str.h"

class TScript;
struct lua_State;

// The window manager's script host and its Lua state; null when no window
// manager is running.
TScript* GameScript();
lua_State* GameLuaState();

// Runs text with DoLuaString(text, -1, 0); nothing happens without a host.
void RunGameLua(const str& text);

// "SendGameMessage('" + message + "');" with the message quoted, delivered to
// whichever window holds the global now, before the call returns. Nothing
// happens while no window has bound it.
void SendGameMessage(const str& message);
