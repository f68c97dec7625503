#include "toolkit/VeScriptHost.h"

#include "core/GameScript.h"

// One way into the script host for the whole game: the core's.
void VeScriptHost::Run(const str& text)
{
    RunGameLua(text);
}

void VeScriptHost::SendGameMessage(const str& message)
{
    ::SendGameMessage(message);
}
