// The game's one Lua state. Every run is protected: an error is printed with a
// traceback and the call returns false, so a broken script never ends the game.
#include "bwlib/script.h"

#include <iostream>
#include <string>

extern "C" {
#include <lauxlib.h>
#include <lua.h>
#include <lualib.h>
}

#include "bwlib/files.h"

namespace {

// Message handler of every protected call: the error with a traceback.
int Traceback(lua_State* L) {
    // This is null when the script raised something other than a string or number, such as a
    // table; a fixed text then takes its place.
    const char* msg = lua_tostring(L, 1);
    lua_getfield(L, LUA_GLOBALSINDEX, "debug");
    // Scripts can replace or remove the debug global, so the handler checks it and falls back to
    // the bare message.
    if (!lua_istable(L, -1)) {
        lua_pop(L, 1);
        lua_pushstring(L, msg ? msg : "(error object is not a string)");
        return 1;
    }
    lua_getfield(L, -1, "traceback");
    if (!lua_isfunction(L, -1)) {
        lua_pop(L, 2);
        lua_pushstring(L, msg ? msg : "(error object is not a string)");
        return 1;
    }
    lua_pushstring(L, msg ? msg : "(error object is not a string)");
    // Level 2 starts the trace past traceback itself and this handler, at the code that failed.
    lua_pushinteger(L, 2);
    lua_call(L, 2, 1);
    return 1;
}

}  // namespace

TScript::TScript() : mState(luaL_newstate()) {
    luaL_openlibs(mState);
}

TScript::~TScript() {
    lua_close(mState);
}

void TScript::Report(const str& where) const {
    if (where.empty()) std::cerr << "Lua error: " << mLastError << std::endl;
    else std::cerr << "Lua error in " << where << ": " << mLastError << std::endl;
}

// Expects the result of a Lua load call, with either the chunk or its error message on top of the
// stack, and removes it in both cases. Success clears mLastError; failure stores and prints it.
bool TScript::RunChunk(int loadResult, const str& where) {
    lua_State* L = mState;
    if (loadResult != 0) {
        mLastError = str(lua_tostring(L, -1));
        lua_pop(L, 1);
        Report(where);
        return false;
    }
    // Stack: chunk. Put the message handler below it.
    int base = lua_gettop(L);
    // With the chunk at index 3, the insert leaves the handler at 3 and the chunk at 4. The
    // handler's index thus stays valid after lua_pcall has removed the chunk.
    lua_pushcfunction(L, Traceback);
    lua_insert(L, base);
    // Counts runs in progress, since a script can call back into C++ and start another one.
    ++mRunDepth;
    int result = lua_pcall(L, 0, 0, base);
    --mRunDepth;
    // On failure the message lies above the handler, so removing the handler by index leaves the
    // message on top.
    lua_remove(L, base);
    if (result != 0) {
        mLastError = str(lua_tostring(L, -1));
        lua_pop(L, 1);
        Report(where);
        return false;
    }
    mLastError = "";
    return true;
}

bool TScript::RunScript(const str& path) {
    std::string real = BwResolvePath(path);
    if (real.empty()) {
        mLastError = "cannot find script " + path;
        std::cerr << "Lua: cannot find script \"" << path << "\"" << std::endl;
        return false;
    }
    int top = lua_gettop(mState);
    bool ok = RunChunk(luaL_loadfile(mState, real.c_str()), path);
    lua_settop(mState, top);
    // A nested run still sees a depth of at least 1 here, so the callback waits for the outermost
    // run to end. It is also called after a failed run, but not when the path could not be
    // resolved.
    if (mRunDepth == 0 && mOnOutermostReturn) mOnOutermostReturn();
    return ok;
}

bool TScript::DoLuaString(const str& text, int length, int flags) {
    (void)flags;
    size_t size = static_cast<size_t>(text.length());
    // A negative or too large length means the whole text: for "abcdef", 3 runs "abc", while -1
    // and 10 run all six characters.
    if (length >= 0 && static_cast<size_t>(length) < size) size = static_cast<size_t>(length);
    // The chunk name shows the start of the text in error messages.
    std::string name = "=[string \"" + text.std().substr(0, 40) + "\"]";
    // Line breaks become spaces so that the chunk name stays on one line in messages.
    for (char& c : name)
        if (c == '\n' || c == '\r') c = ' ';
    int top = lua_gettop(mState);
    bool ok = RunChunk(luaL_loadbuffer(mState, text.c_str(), size, name.c_str()), str());
    lua_settop(mState, top);
    if (mRunDepth == 0 && mOnOutermostReturn) mOnOutermostReturn();
    return ok;
}

str TScript::GetGlobalString(const str& name, const str& def) const {
    lua_getfield(mState, LUA_GLOBALSINDEX, name.c_str());
    // Lua counts numbers as strings here, so a global 5 is returned as "5" and not as the default.
    str result = lua_isstring(mState, -1) ? str(lua_tostring(mState, -1)) : def;
    lua_pop(mState, 1);
    return result;
}

double TScript::GetGlobalNumber(const str& name, double def) const {
    lua_getfield(mState, LUA_GLOBALSINDEX, name.c_str());
    // A string that reads as a number is accepted too: "12" gives 12.
    double result = lua_isnumber(mState, -1) ? lua_tonumber(mState, -1) : def;
    lua_pop(mState, 1);
    return result;
}

bool TScript::GetGlobalBool(const str& name, bool def) const {
    lua_getfield(mState, LUA_GLOBALSINDEX, name.c_str());
    // Only nil, which includes an unset global, gives the default. Other values follow Lua truth,
    // so 0 and "" are true.
    bool result = lua_isnil(mState, -1) ? def : (lua_toboolean(mState, -1) != 0);
    lua_pop(mState, 1);
    return result;
}

void TScript::SetGlobalString(const str& name, const str& value) {
    lua_pushstring(mState, value.c_str());
    lua_setfield(mState, LUA_GLOBALSINDEX, name.c_str());
}

void TScript::SetGlobalNumber(const str& name, double value) {
    lua_pushnumber(mState, value);
    lua_setfield(mState, LUA_GLOBALSINDEX, name.c_str());
}

// Only a real function counts; a table made callable by its metatable gives false.
bool TScript::HasFunction(const str& name) const {
    lua_getfield(mState, LUA_GLOBALSINDEX, name.c_str());
    bool result = lua_isfunction(mState, -1);
    lua_pop(mState, 1);
    return result;
}
