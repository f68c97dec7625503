// Layout scripts build a tree of tables with Window { } and friends and hand it
// to Modal { }, which makes the modal window and its children by registered type
// name. Only raw table reads and non-raising conversions are used here, so no Lua
// error can jump over the C++ frames that build windows.
#include "script/LayoutApi.h"

#include <iostream>
#include <vector>

extern "C" {
#include <lauxlib.h>
#include <lua.h>
}

#include "bwlib/platform.h"
#include "bwlib/script.h"
#include "bwlib/window.h"

namespace {

// Bind stores the window manager as upvalue 1 of each closure. A function registered without that
// upvalue would get null here.
TWindowManager* Manager(lua_State* L) {
    return static_cast<TWindowManager*>(lua_touserdata(L, lua_upvalueindex(1)));
}

// Returns the field only when it is a real string; a number, another type or a missing key gives
// an empty string. The index must be absolute, because pushing the key would shift a negative one.
str StringField(lua_State* L, int table, const char* key) {
    lua_pushstring(L, key);
    lua_rawget(L, table);
    str result = lua_type(L, -1) == LUA_TSTRING ? str(lua_tostring(L, -1)) : str();
    lua_pop(L, 1);
    return result;
}

// Every key that is a string becomes a style key; numbered entries are children.
void ReadStyle(lua_State* L, int table, TWindowStyle& style) {
    // A nil key starts the walk. Each round must then leave just the key on the stack, since
    // lua_next takes it to find the following entry.
    lua_pushnil(L);
    while (lua_next(L, table) != 0) {
        // The key type is tested before lua_tostring, which would turn a number key into a string
        // in place and confuse lua_next.
        if (lua_type(L, -2) == LUA_TSTRING) {
            str key(lua_tostring(L, -2));
            switch (lua_type(L, -1)) {
                case LUA_TNUMBER: style.SetNumber(key, lua_tonumber(L, -1)); break;
                case LUA_TSTRING: style.SetString(key, str(lua_tostring(L, -1))); break;
                case LUA_TBOOLEAN: style.SetBool(key, lua_toboolean(L, -1) != 0); break;
                case LUA_TTABLE: {
                    std::vector<double> values;
                    // Lists keep numbers only and close the gaps, so { 1, true, 3 } is stored as
                    // the two values 1 and 3.
                    int n = static_cast<int>(lua_objlen(L, -1));
                    for (int i = 1; i <= n; ++i) {
                        lua_rawgeti(L, -1, i);
                        if (lua_type(L, -1) == LUA_TNUMBER) values.push_back(lua_tonumber(L, -1));
                        lua_pop(L, 1);
                    }
                    style.SetList(key, values);
                    break;
                }
                default: break;
            }
        }
        lua_pop(L, 1);
    }
}

void BuildChildren(lua_State* L, int table, TWindow* parent, TWindowManager* wm);

// The table at `table` describes one window inside parent.
void BuildWindow(lua_State* L, int table, TWindow* parent, TWindowManager* wm) {
    TWindowStyle style;
    ReadStyle(L, table, style);
    str type = StringField(L, table, "type");
    if (type.empty()) {
        std::cerr << "Layout: window \"" << StringField(L, table, "name") << "\" has no type (skipped)" << std::endl;
        return;
    }
    // The order matters: the window is made from its style, then its children are made inside it,
    // and only then does PostChildrenInit run, so that step can count on the children built so
    // far.
    TWindow* w = wm->CreateChild(parent, type, style);
    // Without a window there is no parent for the nested entries, so the whole subtree is left
    // out.
    if (!w) return;
    BuildChildren(L, table, w, wm);
    w->PostChildrenInit(style);
}

// Builds the numbered entries in order, calling back into BuildWindow for nested tables. Entries
// that are not tables are passed over.
void BuildChildren(lua_State* L, int table, TWindow* parent, TWindowManager* wm) {
    int n = static_cast<int>(lua_objlen(L, table));
    for (int i = 1; i <= n; ++i) {
        lua_rawgeti(L, table, i);
        // The top index is passed as an absolute number, because -1 would point elsewhere once
        // ReadStyle pushes its keys.
        if (lua_type(L, -1) == LUA_TTABLE) BuildWindow(L, lua_gettop(L), parent, wm);
        lua_pop(L, 1);
    }
}

// "HiddenObject/Script/mainmenu.lua" -> "mainmenu"
str BaseName(const str& path) {
    int slash = -1;
    for (int i = 0; i < path.length(); ++i)
        if (path[i] == '/' || path[i] == '\\') slash = i;
    // With no separator slash is still -1, so the substring starts at 0 and the whole path is
    // kept.
    str name = path.substr(slash + 1);
    int dot = name.rfind('.');
    // A dot at position 0 does not count as an extension, so ".lua" stays ".lua".
    return dot > 0 ? name.substr(0, dot) : name;
}

// Makes the modal from the table at index 1 and fills it before returning to Lua. It leaves no Lua
// results, so a script cannot use the call's value.
int LuaModal(lua_State* L) {
    TWindowManager* wm = Manager(L);
    if (lua_type(L, 1) != LUA_TTABLE) {
        std::cerr << "Layout: Modal needs a table" << std::endl;
        return 0;
    }
    TWindowManager::CallbackGuard guard(wm);
    TWindowStyle style;
    ReadStyle(L, 1, style);
    str layout = wm->GetPendingLayoutPath();
    TModalWindow* modal = new TModalWindow();
    // The name comes from the style first, then from the layout file, and is "modal" when neither
    // gives one.
    modal->SetName(style.GetString("name", layout.empty() ? str("modal") : BaseName(layout)));
    modal->SetLayoutPath(layout);
    int x = BwClampCoord(style.GetInt("x", 0)), y = BwClampCoord(style.GetInt("y", 0));
    // TRect takes edges, not sizes, so the width and height are added to the corner: x = 100 with
    // w = 300 gives a right edge of 400.
    modal->SetWindowRect(TRect(x, y, x + BwClampCoord(style.GetInt("w", 800)), y + BwClampCoord(style.GetInt("h", 600))));
    // The new modal is the top modal while its windows are made.
    wm->PushModal(modal, wm->TakePendingSwap());
    modal->Init(style);
    BuildChildren(L, 1, modal, wm);
    // The modal may have left the window tree while its children were being made, so the last step
    // runs only if it is still attached.
    if (modal->IsAttached()) modal->PostChildrenInit(style);
    wm->InvalidateScreen();
    return 0;
}

int LuaDoModal(lua_State* L) {
    const char* path = lua_tostring(L, 1);
    // A path that is neither a string nor a number reads as null; the script then gets false and
    // the manager is not called.
    lua_pushboolean(L, path ? Manager(L)->DoModal(str(path)) : 0);
    return 1;
}

int LuaSwapToModal(lua_State* L) {
    const char* path = lua_tostring(L, 1);
    lua_pushboolean(L, path ? Manager(L)->SwapToModal(str(path)) : 0);
    return 1;
}

int LuaPopModal(lua_State* L) {
    TWindowManager* wm = Manager(L);
    TWindowManager::CallbackGuard guard(wm);
    lua_pushboolean(L, wm->PopModal());
    return 1;
}

int LuaExitGame(lua_State* L) {
    (void)L;
    // Quitting is posted as an event, so the running script returns normally first. Without a
    // platform the call does nothing.
    if (TPlatform* platform = TPlatform::GetInstance()) platform->PostEvent(TEvent(TEvent::kQuit));
    return 0;
}

// Registers f as a global function. The manager is held as light userdata, which Lua neither owns
// nor frees, so it must outlive any script call to these globals.
void Bind(lua_State* L, TWindowManager* wm, const char* name, lua_CFunction f) {
    lua_pushstring(L, name);
    lua_pushlightuserdata(L, wm);
    lua_pushcclosure(L, f, 1);
    lua_settable(L, LUA_GLOBALSINDEX);
}

// The window constructors only mark the table with its type.
const char* kConstructors =
    "local function ctor(kind) return function(t) if type(t) ~= 'table' then t = {} end "
    "if t.type == nil then t.type = kind end return t end end "
    "Window = ctor('Window') Text = ctor('Text') Button = ctor('Button') "
    "Slider = ctor('Slider') TextEdit = ctor('TextEdit')";

}  // namespace

void BwInstallLayoutApi(TScript* script, TWindowManager* wm) {
    lua_State* L = script->GetState();
    Bind(L, wm, "Modal", LuaModal);
    Bind(L, wm, "DoModal", LuaDoModal);
    Bind(L, wm, "SwapToModal", LuaSwapToModal);
    Bind(L, wm, "PopModal", LuaPopModal);
    Bind(L, wm, "ExitGame", LuaExitGame);
    // The length -1 runs the whole text. The constructors return plain tables, so no window exists
    // until Modal reads them.
    script->DoLuaString(kConstructors, -1, 0);
}
