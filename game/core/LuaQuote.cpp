/*
 * Builds Lua source text from stored values: LuaQuote escapes a value byte by byte into a
 * single-quoted literal, and LuaCall wraps that literal in a call statement.
 */
#include "core/LuaQuote.h"

#include <cstdio>

str LuaQuote(const str& value)
{
    std::string out = "'";
    for (unsigned char c : value.std()) {
        switch (c) {
        case '\'': out += "\\'"; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\0': out += "\\000"; break;  // three digits: a digit after it stays a digit
        default:
            // Byte 7 becomes \007; bytes from 128 up pass unchanged, so UTF-8 text stays intact.
            if (c < 32 || c == 127) {
                char buf[8];
                std::snprintf(buf, sizeof buf, "\\%03u", c);
                out += buf;
            } else {
                out += static_cast<char>(c);
            }
        }
    }
    out += "'";
    return str(out);
}

str LuaCall(const str& function, const str& value)
{
    return function + "(" + LuaQuote(value) + ");";
}
