#include "toolkit/VeScriptHost.h"

#include "bwlib/script.h"
#include "bwlib/window.h"
#include "core/LuaQuote.h"

void VeScriptHost::Run(const str& text)
{
    TWindowManager* wm = TWindowManager::GetInstance();
    if (!wm || !wm->GetScript()) return;
    wm->GetScript()->DoLuaString(text, -1, 0);
}

void VeScriptHost::SendGameMessage(const str& message)
{
    Run(LuaCall("SendGameMessage", message));
}
