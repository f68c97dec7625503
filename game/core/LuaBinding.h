// Native functions for the screen scripts: each Lua global is bound to one
// object and one of its member functions. The closure's only upvalue is a
// userdata holding the binding record; one closure entry is generated per call
// signature from the template below.
//
// Lua's C API stays in LuaBinding.cpp: this header only forward-declares the
// state, so every window that binds a global can include it.
#pragma once

#include <cstddef>
#include <type_traits>
#include <utility>

#include "bwlib/str.h"

struct lua_State;

typedef int (*LuaEntry)(lua_State* L);

// The part of every binding record that does not depend on the member's type:
// a tag that marks the userdata as ours, and the object the global calls.
struct LuaBindingHeader {
    unsigned tag;
    void* object;
};

// Object pointer plus member-function pointer. Sized by the compiler: on this
// 64-bit build a member-function pointer alone takes 16 bytes.
template <class M>
struct LuaMethodBinding {
    LuaBindingHeader header;
    M method;
};

// Conversions used by the closure entries.
// A number is truncated toward zero; NaN gives 0, and a number outside the int
// range gives the nearest int.
int LuaIntArg(lua_State* L, int index);
unsigned LuaUnsignedArg(lua_State* L, int index);
// nil and false are false, anything else is true.
bool LuaBoolArg(lua_State* L, int index);
// A missing or non-string argument gives "".
str GetLuaStrArg(lua_State* L, int index);
void PushLuaInt(lua_State* L, int value);
void PushLuaBool(lua_State* L, bool value);
void PushLuaStr(lua_State* L, const str& s);

// The running closure's binding record (upvalue 1), or null.
LuaBindingHeader* LuaCurrentBinding(lua_State* L);

// Stores name := closure(entry, copy of record) in the globals table; a later
// binding of the same name replaces it.
void BindLuaRecord(lua_State* L, const char* name, LuaEntry entry, const void* record, std::size_t size);

// Rebinds every global bound to object to a stub that does nothing, so a script
// that calls it after the object is gone reaches nothing. Globals bound to other
// objects (a newer window of the same class) are left alone. Call it from the
// binder's destructor.
void UnbindLuaObject(lua_State* L, const void* object);

// True when the global name is currently bound to object.
bool IsLuaGlobalBoundTo(lua_State* L, const char* name, const void* object);

namespace luabinding_detail {

template <class A> struct Arg;
template <> struct Arg<int> { static int Get(lua_State* L, int i) { return LuaIntArg(L, i); } };
template <> struct Arg<unsigned> { static unsigned Get(lua_State* L, int i) { return LuaUnsignedArg(L, i); } };
template <> struct Arg<char> { static char Get(lua_State* L, int i) { return static_cast<char>(LuaIntArg(L, i)); } };
template <> struct Arg<bool> { static bool Get(lua_State* L, int i) { return LuaBoolArg(L, i); } };
template <> struct Arg<str> { static str Get(lua_State* L, int i) { return GetLuaStrArg(L, i); } };

inline void Push(lua_State* L, int v) { PushLuaInt(L, v); }
inline void Push(lua_State* L, bool v) { PushLuaBool(L, v); }
inline void Push(lua_State* L, const str& v) { PushLuaStr(L, v); }

template <class T, class M, class R, class... A, std::size_t... I>
int Invoke(lua_State* L, T* object, M method, std::index_sequence<I...>)
{
    // Stack positions 1, 2, 3 in the member's parameter order.
    if constexpr (std::is_void<R>::value) {
        (object->*method)(Arg<typename std::decay<A>::type>::Get(L, static_cast<int>(I) + 1)...);
        return 0;
    } else {
        R result = (object->*method)(Arg<typename std::decay<A>::type>::Get(L, static_cast<int>(I) + 1)...);
        Push(L, result);
        return 1;
    }
}

// The closure entry for one call signature.
template <class T, class M, class R, class... A>
int Thunk(lua_State* L)
{
    LuaBindingHeader* header = LuaCurrentBinding(L);
    if (!header || !header->object) return 0;
    const LuaMethodBinding<M>* binding = reinterpret_cast<const LuaMethodBinding<M>*>(header);
    return Invoke<T, M, R, A...>(L, static_cast<T*>(header->object), binding->method,
                                 std::index_sequence_for<A...>());
}

template <class T, class M, class R, class... A>
void Bind(lua_State* L, const char* name, T* object, M method)
{
    LuaMethodBinding<M> binding;
    binding.header.tag = 0;  // set by BindLuaRecord
    binding.header.object = const_cast<void*>(static_cast<const void*>(object));
    binding.method = method;
    BindLuaRecord(L, name, &Thunk<T, M, R, A...>, &binding, sizeof binding);
}

}  // namespace luabinding_detail

// Binds the Lua global name to object->method. The record keeps object exactly
// as passed; the destructor unbinds with the same pointer (this). Members take int, unsigned,
// char, bool or str arguments and return nothing, int, bool or str. To reach a
// virtual override, bind the virtual member itself: the call through the
// member pointer dispatches on the object's class.
template <class T, class U, class R, class... A>
void BindLuaMethod(lua_State* L, const char* name, T* object, R (U::*method)(A...))
{
    static_assert(std::is_base_of<U, T>::value, "the member must belong to the object's class");
    luabinding_detail::Bind<T, R (U::*)(A...), R, A...>(L, name, object, method);
}

template <class T, class U, class R, class... A>
void BindLuaMethod(lua_State* L, const char* name, T* object, R (U::*method)(A...) const)
{
    static_assert(std::is_base_of<U, T>::value, "the member must belong to the object's class");
    luabinding_detail::Bind<T, R (U::*)(A...) const, R, A...>(L, name, object, method);
}
