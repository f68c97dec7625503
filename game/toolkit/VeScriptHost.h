// The toolkit's way into the window manager's Lua host. Effects announce their
// end with a game message; it runs at once, inside the caller's Update.
#pragma once

#include "bwlib/str.h"

class VeScriptHost {
public:
    // Runs the text now; nothing happens while no window manager exists.
    static void Run(const str& text);
    // SendGameMessage(<message>) with the message quoted as a Lua literal;
    // nothing happens while no window has bound SendGameMessage.
    static void SendGameMessage(const str& message);
};
