/*
 * Carries calls between Lua scripts and C++ objects. BindLuaRecord copies a binding into a
 * userdata and makes it the single upvalue of a C closure stored as a global. When a script calls
 * that global, the closure's entry finds the record through LuaCurrentBinding and converts
 * arguments and result with the helpers here. UnbindLuaObject and IsLuaGlobalBoundTo read the same
 * upvalue from outside to learn which object a global serves. The record holds a bare pointer, so
 * a global has to be unbound before its object is gone.
 */
#include "core/LuaBinding.h"

#include <climits>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

extern "C" {
#include <lua.h>
}

namespace {

// Marks a userdata as one of our binding records.
const unsigned kBindingTag = 0x4C42u;

// What a destroyed object's globals are rebound to.
int LuaStub(lua_State*)
{
    return 0;
}

double ToNumber(lua_State* L, int index)
{
    return lua_tonumber(L, index);  // nil and non-numbers give 0
}

// The binding header of the closure at stack index, or null when the value is
// not one of our bound closures.
LuaBindingHeader* HeaderOfClosure(lua_State* L, int index)
{
    if (!lua_iscfunction(L, index)) return nullptr;
    // A failed lua_getupvalue pushes nothing, so this return leaves the stack balanced.
    if (!lua_getupvalue(L, index, 1)) return nullptr;
    LuaBindingHeader* header = nullptr;
    // The size is tested before the tag is read, so a smaller foreign userdata is not read past
    // its end.
    if (lua_type(L, -1) == LUA_TUSERDATA && lua_objlen(L, -1) >= sizeof(LuaBindingHeader)) {
        LuaBindingHeader* h = static_cast<LuaBindingHeader*>(lua_touserdata(L, -1));
        if (h && h->tag == kBindingTag) header = h;
    }
    lua_pop(L, 1);
    return header;
}

}  // namespace

int LuaIntArg(lua_State* L, int index)
{
    double d = ToNumber(L, index);
    // NaN fails both comparisons below, so it has to leave before the cast; 2.9 gives 2 and 1e12
    // gives INT_MAX.
    if (std::isnan(d)) return 0;
    if (d >= static_cast<double>(INT_MAX)) return INT_MAX;
    if (d <= static_cast<double>(INT_MIN)) return INT_MIN;
    return static_cast<int>(d);  // truncates toward zero
}

unsigned LuaUnsignedArg(lua_State* L, int index)
{
    double d = ToNumber(L, index);
    if (std::isnan(d) || d <= 0) return 0;
    if (d >= static_cast<double>(UINT_MAX)) return UINT_MAX;
    return static_cast<unsigned>(d);
}

bool LuaBoolArg(lua_State* L, int index)
{
    return lua_toboolean(L, index) != 0;
}

str GetLuaStrArg(lua_State* L, int index)
{
    size_t len = 0;
    // lua_isstring also accepts numbers, so 5 arrives as "5"; the explicit length keeps embedded
    // zero bytes.
    const char* s = lua_isstring(L, index) ? lua_tolstring(L, index, &len) : nullptr;
    return s ? str(s, len) : str();
}

void PushLuaInt(lua_State* L, int value)
{
    lua_pushnumber(L, value);
}

void PushLuaBool(lua_State* L, bool value)
{
    lua_pushboolean(L, value ? 1 : 0);
}

void PushLuaStr(lua_State* L, const str& s)
{
    lua_pushlstring(L, s.c_str(), static_cast<size_t>(s.length()));
}

LuaBindingHeader* LuaCurrentBinding(lua_State* L)
{
    void* p = lua_touserdata(L, lua_upvalueindex(1));
    LuaBindingHeader* header = static_cast<LuaBindingHeader*>(p);
    return (header && header->tag == kBindingTag) ? header : nullptr;
}

void BindLuaRecord(lua_State* L, const char* name, LuaEntry entry, const void* record, std::size_t size)
{
    if (!L || !name || !record || size < sizeof(LuaBindingHeader)) return;
    lua_pushstring(L, name);
    void* block = lua_newuserdata(L, size);
    std::memcpy(block, record, size);
    // Set after the copy, which brings in the caller's tag of 0.
    static_cast<LuaBindingHeader*>(block)->tag = kBindingTag;
    lua_pushcclosure(L, entry, 1);
    lua_settable(L, LUA_GLOBALSINDEX);
}

void UnbindLuaObject(lua_State* L, const void* object)
{
    if (!L || !object) return;
    // Names are collected first and rebound afterwards, so lua_next walks a table that is not
    // being written to.
    std::vector<std::string> names;
    lua_pushnil(L);
    while (lua_next(L, LUA_GLOBALSINDEX) != 0) {
        // key at -2, value at -1
        if (lua_type(L, -2) == LUA_TSTRING) {
            LuaBindingHeader* header = HeaderOfClosure(L, -1);
            if (header && header->object == object) names.push_back(lua_tostring(L, -2));
        }
        lua_pop(L, 1);
    }
    for (const std::string& name : names) {
        lua_pushstring(L, name.c_str());
        lua_pushcfunction(L, &LuaStub);
        lua_settable(L, LUA_GLOBALSINDEX);
    }
}

bool IsLuaGlobalBoundTo(lua_State* L, const char* name, const void* object)
{
    if (!L || !name) return false;
    lua_getfield(L, LUA_GLOBALSINDEX, name);
    LuaBindingHeader* header = HeaderOfClosure(L, -1);
    // Compared before the pop, while the stack still keeps the closure and its record alive.
    bool bound = header && header->object == object;
    lua_pop(L, 1);
    return bound;
}
