// The game's Lua host: one Lua state, owned by the window manager.
//
// Every text runs synchronously inside the call, and may itself reach C++ that
// runs more Lua (re-entrant). A script error is reported on standard error and
// the call returns false; it never ends the program.
#pragma once

#include <functional>

#include "bwlib/str.h"

struct lua_State;

class TScript {
public:
    TScript();
    ~TScript();
    TScript(const TScript&) = delete;
    TScript& operator=(const TScript&) = delete;

    // Runs a Lua file of the data (case-insensitive data path). False when the file
    // is missing or fails; the reason goes to standard error.
    bool RunScript(const str& path);

    // Runs Lua text now. length -1 means the whole text, otherwise the first
    // `length` bytes; `flags` is reserved (pass 0). False on a syntax or run error.
    bool DoLuaString(const str& text, int length = -1, int flags = 0);

    // The state for binding native functions (lua_pushcclosure, lua_settable on
    // LUA_GLOBALSINDEX and the like).
    lua_State* GetState() const { return mState; }

    // Small helpers for reading and writing globals without the C API.
    str GetGlobalString(const str& name, const str& def = "") const;
    double GetGlobalNumber(const str& name, double def = 0) const;
    bool GetGlobalBool(const str& name, bool def = false) const;
    void SetGlobalString(const str& name, const str& value);
    void SetGlobalNumber(const str& name, double value);
    // True when the global exists and is a function.
    bool HasFunction(const str& name) const;

    // The last error text ("" after a successful run).
    const str& GetLastError() const { return mLastError; }

    // How many runs are in progress (nested runs count each).
    int GetRunDepth() const { return mRunDepth; }
    // Called whenever the outermost run has returned (the window manager deletes
    // the windows destroyed meanwhile: Lua counts as a callback).
    void SetOutermostReturnHook(const std::function<void()>& hook) { mOnOutermostReturn = hook; }

private:
    bool RunChunk(int loadResult, const str& where);
    void Report(const str& where) const;

    lua_State* mState;
    str mLastError;
    int mRunDepth = 0;
    std::function<void()> mOnOutermostReturn;
};
