/*
 * Links the player list kept by UserManager with the selection script. Names go out as a generated
 * call to UpdatePlayerChoices, once the child windows are ready and again whenever the script
 * calls SetPlayerChoices. The selection comes back through two other bound functions, which look
 * at the buttons' state each time instead of storing an index.
 */
#include "screens/TChoosePlayer.h"

#include <vector>

#include "bwlib/controls.h"
#include "core/GameScript.h"
#include "core/LuaBinding.h"
#include "core/LuaQuote.h"
#include "core/UserManager.h"

TWindow* TChoosePlayer::Create() { return new TChoosePlayer(); }

bool TChoosePlayer::IsKindOf(TClassId id) const { return id == &TChoosePlayer::Create || id == TWindow::ClassId(); }

TChoosePlayer::TChoosePlayer()
{
    if (lua_State* L = GameLuaState()) {
        BindLuaMethod(L, "SetPlayerChoices", this, &TChoosePlayer::UpdateChoices);
        BindLuaMethod(L, "GetCurrentSelectedUser", this, &TChoosePlayer::GetSelectedIndex);
        BindLuaMethod(L, "GetSelectedPlayerName", this, &TChoosePlayer::GetSelectedName);
    }
}

TChoosePlayer::~TChoosePlayer()
{
    if (lua_State* L = GameLuaState()) UnbindLuaObject(L, this);
}

void TChoosePlayer::PostChildrenInit(TWindowStyle& style)
{
    TWindow::PostChildrenInit(style);
    UpdateChoices();
}

// For current 1, count 2 and the names Ann and Bo this gives UpdatePlayerChoices(1, 2,
// {"Ann","Bo",}); where Lua accepts the trailing comma. The table is appended after formatting, so
// a "%" in a name is not read as a format code.
str TChoosePlayer::ChoicesCall(int current, int count, const str* names, int listed)
{
    str table = "{";
    for (int i = 0; i < listed; ++i) table = table + LuaQuote(names[i]) + ",";
    table = table + "}";
    return str::format("UpdatePlayerChoices(%d, %d, ", current, count) + table + ");";
}

void TChoosePlayer::UpdateChoices()
{
    UserManager* users = UserManager::GetInstance();
    if (!users) return;
    const int count = users->GetNumUsers();
    std::vector<str> names;
    // At most ten names are listed while count stays the full number: 12 players give count 12 and
    // 10 names.
    for (int i = 0; i < count && i < kMaxChoices; ++i) names.push_back(users->GetUserName(i));
    RunGameLua(ChoicesCall(users->GetCurrentUser(), count, names.data(), static_cast<int>(names.size())));
}

int TChoosePlayer::GetSelectedIndex()
{
    for (int i = 0; i < kMaxChoices; ++i) {
        // A missing child or one that is not a button is passed over; the type check must come
        // before the cast.
        TWindow* child = GetChildWindow(str::format("button%d", i), -1);
        if (child && child->IsKindOf(TButton::ClassId()) && static_cast<TButton*>(child)->GetOn()) return i;
    }
    // With no button on, the answer is 0, the same as for "button0".
    return 0;
}

str TChoosePlayer::GetSelectedName()
{
    UserManager* users = UserManager::GetInstance();
    return users ? users->GetUserName(GetSelectedIndex()) : str();
}
