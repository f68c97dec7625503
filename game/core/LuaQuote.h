// Every Lua text the game builds from a name or a stored value goes through
// LuaQuote, so a quote, backslash or newline in the value stays inside the
// string literal and can never change what Lua runs.
#pragma once

#include "bwlib/str.h"

// The value as a Lua string literal, quotes included: abc -> 'abc', it's -> 'it\'s'.
str LuaQuote(const str& value);

// name(value) as a Lua statement, e.g. LuaCall("SendGameMessage", "save")
// gives SendGameMessage('save');
str LuaCall(const str& function, const str& value);
