/*
 * Looks up the script host afresh on each call, so no pointer is kept here that could outlive the
 * window manager. Both senders drop their text silently when there is no host.
 */
#include "core/GameScript.h"

#include "bwlib/script.h"
#include "bwlib/window.h"
#include "core/LuaQuote.h"

TScript* GameScript()
{
    TWindowManager* wm = TWindowManager::GetInstance();
    return wm ? wm->GetScript() : nullptr;
}

lua_State* GameLuaState()
{
    TScript* script = GameScript();
    return script ? script->GetState() : nullptr;
}

void RunGameLua(const str& text)
{
    if (TScript* script = GameScript()) script->DoLuaString(text, -1, 0);
}

void SendGameMessage(const str& message)
{
    // Before the first screen binds the global there is nobody to tell.
    TScript* script = GameScript();
    if (script && script->HasFunction("SendGameMessage"))
        script->DoLuaString(LuaCall("SendGameMessage", message), -1, 0);
}
