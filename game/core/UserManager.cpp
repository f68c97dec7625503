/*
 * Keeps the player profiles in one preference store and carries the selected profile's options to
 * the sound manager, the display and the saved game. The selection is itself stored, under
 * "curuser", and is read back whenever a profile value is needed, so changing that key redirects
 * later reads and writes. SelectUser stores the index, applies the volumes and then moves the
 * saved game to the same profile. Creating and deleting profiles groups the writes in a batch and
 * selects a valid index again. Lua scripts reach many of these methods through bindings that the
 * destructor removes.
 */
#include "core/UserManager.h"

#include <vector>

#include "bwlib/controls.h"
#include "bwlib/gamestate.h"
#include "bwlib/platform.h"
#include "bwlib/prefs.h"
#include "bwlib/sound.h"
#include "bwlib/window.h"
#include "core/GameScript.h"
#include "core/HighScoreTable.h"
#include "core/LuaBinding.h"
#include "core/SaveGameData.h"
#include "core/TopModal.h"

namespace {

UserManager* gUserManager = nullptr;

// Strips spaces only, not tabs; a text made of nothing but spaces becomes "".
str WithoutTrailingBlanks(const str& text)
{
    int end = text.length();
    while (end > 0 && text[end - 1] == ' ') --end;
    return text.substr(0, end);
}

// A name as a profile may hold it: no trailing blanks, at most 14 characters
// (a cut that ends on a blank loses that blank too).
str ProfileName(const str& name)
{
    return WithoutTrailingBlanks(HighScoreTable::FitName(WithoutTrailingBlanks(name)));
}

bool LiveFullscreen()
{
    TPlatform* platform = TPlatform::GetInstance();
    return platform && platform->IsFullscreen();
}

void SetDisplay(bool fullscreen)
{
    // The size is fixed at 800 x 600; the profile decides only between window and full screen.
    if (TPlatform* platform = TPlatform::GetInstance()) platform->SetDisplay(800, 600, fullscreen);
}

}  // namespace

// ---- lifetime ----

UserManager* UserManager::CreateInstance()
{
    DestroyInstance();
    gUserManager = new UserManager();
    gUserManager->SetCurrentUser(gUserManager->prefs->GetInt("curuser", -1, -1), true);
    return gUserManager;
}

UserManager* UserManager::GetInstance()
{
    return gUserManager;
}

void UserManager::DestroyInstance()
{
    // The global pointer is cleared before the delete, so code that runs during destruction gets
    // null from GetInstance and not a half-destroyed object.
    UserManager* old = gUserManager;
    gUserManager = nullptr;
    delete old;
}

UserManager::UserManager()
{
    pauseScreenDisabled = true;
    isMainMenu = true;
    BindScriptFunctions();
    prefs = new TPrefs(true, kMaxProfiles);
    gamePrefix = "Game";
    gameMode = 0;
    // A stored player past the profiles (a damaged store) counts as none: the
    // selection below then stores -1 instead of keeping an index nobody has.
    int stored = prefs->GetInt("curuser", -1, -1);
    if (stored < -1 || stored >= prefs->GetNumUsers()) prefs->SetInt("curuser", -1, -1, true);
    // CreateInstance selects the stored player once the global pointer is set,
    // so that the saved game created on the way finds this store.
}

UserManager::~UserManager()
{
    // The Lua functions hold this object's address, so they are unbound before the store they read
    // through is deleted.
    UnbindLuaObject(GameLuaState(), this);
    delete prefs;
}

void UserManager::BindScriptFunctions()
{
    lua_State* L = GameLuaState();
    BindLuaMethod(L, "ToggleFullScreen", this, &UserManager::ToggleFullScreen);
    BindLuaMethod(L, "ToggleSoundMute", this, &UserManager::ToggleSoundMute);
    BindLuaMethod(L, "SetCurrentGameMode", this, &UserManager::SetCurrentGameMode);
    BindLuaMethod(L, "GetNumUsers", this, &UserManager::GetNumUsers);
    BindLuaMethod(L, "CreateNewUser", this, &UserManager::CreateNewUser);
    BindLuaMethod(L, "SetCurrentUser", this, &UserManager::SetCurrentUser);
    BindLuaMethod(L, "GetCurrentUser", this, &UserManager::GetCurrentUser);
    BindLuaMethod(L, "ChangeCurrentUserName", this, &UserManager::ChangeCurrentUserName);
    BindLuaMethod(L, "DeleteUser", this, &UserManager::DeleteUser);
    BindLuaMethod(L, "SetWindowText", this, &UserManager::SetWindowText);
    BindLuaMethod(L, "IsNameInUse", this, &UserManager::IsNameInUse);
    BindLuaMethod(L, "IsNameInvalid", this, &UserManager::IsNameInvalid);
    BindLuaMethod(L, "IsPauseScreenDisabled", this, &UserManager::IsPauseScreenDisabled);
    BindLuaMethod(L, "IsMainMenu", this, &UserManager::IsMainMenu);
    BindLuaMethod(L, "GetLowerCase", this, &UserManager::GetLowerCase);
    BindLuaMethod(L, "GetGame", this, &UserManager::GetGame);
    BindLuaMethod(L, "PopAllChildWindows", this, &UserManager::PopAllChildWindows);
    BindLuaMethod(L, "ToggleSaveInfo", this, &UserManager::ToggleSaveInfo);
    BindLuaMethod(L, "ToggleForcedBonusHelp", this, &UserManager::ToggleForcedBonusHelp);
    BindLuaMethod(L, "ToggleForcedPenaltyHelp", this, &UserManager::ToggleForcedPenaltyHelp);
}

// ---- queries ----

int UserManager::GetCurrentUser() const
{
    return prefs->GetInt("curuser", -1, -1);
}

int UserManager::GetNumUsers() const
{
    return prefs->GetNumUsers();
}

str UserManager::GetCurrentUserName() const
{
    return prefs->GetStr("name", "", prefs->GetInt("curuser", 0, -1));
}

str UserManager::GetUserName(int index) const
{
    return prefs->GetStr("name", "", index);
}

bool UserManager::IsFullscreen() const
{
    return LiveFullscreen();
}

str UserManager::GetGame() const
{
    if (gamePrefix.empty()) return "";
    // With the prefix "Game" the key is "Gameinfo". A profile that never stored it reads 1 and is
    // still offered a save; ToggleSaveInfo flips it.
    return ReadProfileInt(gamePrefix + "info", 1) == 1 ? gamePrefix : str();
}

bool UserManager::IsNameInvalid(const str& name) const
{
    return name.empty() || name[0] == ' ';
}

bool UserManager::IsNameInUse(const str& name, int index, bool isNew) const
{
    // Compared as a profile would hold the name: "Amira " becomes "Amira" when
    // it is created, so it is the same name.
    const str stored = ProfileName(name);
    const str lower = stored.downcase();
    // An existing profile may keep its own name or change just its case: "amira" for the profile
    // "Amira" is not in use. The index matters only here, when isNew is false.
    if (!isNew && GetUserName(index).downcase() == lower) return false;
    const int count = GetNumUsers();
    for (int i = 0; i < count; ++i)
        if (GetUserName(i).downcase() == lower) return true;
    return HighScoreTable::GetInstance().Contains(stored);
}

str UserManager::GetLowerCase(const str& text) const
{
    return WithoutTrailingBlanks(text.downcase());
}

// ---- profiles ----

void UserManager::SetCurrentUser(int index, bool applyDisplay)
{
    if (index < -1 || index >= GetNumUsers()) return;
    SelectUser(index);
    // A profile with no stored display mode keeps the one now showing, because the live mode is
    // the default.
    if (applyDisplay) SetDisplay(prefs->GetInt("fullscreen", LiveFullscreen() ? 1 : 0, index) == 1);
}

void UserManager::SelectUser(int index)
{
    if (index < -1 || index >= GetNumUsers()) return;
    // Stored first, because ApplyUserVolumes looks up the profile through "curuser". Index -1
    // leaves the volumes as they are, but the saved game is still told.
    prefs->SetInt("curuser", index, -1, true);
    if (index >= 0) ApplyUserVolumes();
    SaveGameData::GetInstance().SetUser(index);
}

// Each profile operation is one commit: killed halfway, the store keeps the
// profiles as they were before it.

void UserManager::CreateNewUser(const str& rawName, bool applyDisplay)
{
    TPrefs::Batch batch(*prefs);
    const str name = ProfileName(rawName);
    // Taken before the name is written: with 2 profiles n is 2, and writing the name raises the
    // count to 3, which makes 2 a valid index to select.
    const int n = GetNumUsers();
    prefs->SetStr("name", name, n, true);  // creates profile n
    // The new profile inherits the sound options of the one still selected; the display option
    // comes from the live mode instead.
    const int c = GetCurrentUser();
    const int sound = prefs->GetInt("soundlevel", 750, c);
    const int music = prefs->GetInt("musiclevel", 750, c);
    const int off = prefs->GetInt("soundoff", 0, c);
    const int full = LiveFullscreen() ? 1 : 0;
    prefs->SetInt("soundlevel", sound, n, true);
    prefs->SetInt("musiclevel", music, n, true);
    prefs->SetInt("soundoff", off, n, true);
    prefs->SetInt("fullscreen", full, n, true);
    // Selected only after the options are written, since selecting applies the volumes from the
    // store.
    SetCurrentUser(n, applyDisplay);
    SaveGameData::GetInstance().SetUser(n);
}

void UserManager::DeleteUser(int index, bool applyDisplay)
{
    if (index < 0 || index >= GetNumUsers()) return;
    TPrefs::Batch batch(*prefs);
    prefs->DeleteUser(index);
    // The count is already the reduced one. Deleting index 2 of 3 leaves 2 profiles, so 1 is
    // selected; deleting index 0 keeps 0, now the next profile; deleting the sole profile gives
    // -1.
    const int selection = (index == GetNumUsers()) ? index - 1 : index;
    SetCurrentUser(selection, applyDisplay);
}

void UserManager::DeleteInvalidUsers(bool applyDisplay)
{
    std::vector<int> invalid;
    const int count = GetNumUsers();
    for (int i = 0; i < count; ++i)
        if (IsNameInvalid(GetUserName(i))) invalid.push_back(i);
    if (invalid.empty()) return;
    TPrefs::Batch batch(*prefs);
    prefs->DeleteUsers(invalid);
    // One by one, each deletion selects the profile that moved into its place
    // (the one before it at the end): the last deletion's place decides.
    const int last = invalid.back() - (static_cast<int>(invalid.size()) - 1);
    SetCurrentUser(last == GetNumUsers() ? last - 1 : last, applyDisplay);
}

void UserManager::ChangeCurrentUserName(const str& rawName)
{
    TPrefs::Batch batch(*prefs);
    const int c = prefs->GetInt("curuser", 0, -1);
    if (c < 0 || c >= GetNumUsers()) return;  // no profile to rename
    const str name = ProfileName(rawName);
    // RenamePlayer gets just the new name and runs while the profile still holds the old one, so
    // the old name can still be read from the store at this point.
    HighScoreTable::GetInstance().RenamePlayer(name);
    prefs->SetStr("name", name, c, true);
}

void UserManager::ResetCurrentProfile()
{
    // New Game -> Yes: the deletions, the new profile, its selection and its
    // options are one commit.
    TPrefs::Batch batch(*prefs);
    // 1. What the player keeps.
    const int c = GetCurrentUser();
    // The name and options are copied out before the loop, because the deletions move the
    // selection to another profile.
    const str name = GetCurrentUserName();
    const int off = prefs->GetInt("soundoff", 0, c);
    const int sound = prefs->GetInt("soundlevel", 750, c);
    const int music = prefs->GetInt("musiclevel", 750, c);

    // 2. Every profile of that name goes; the selection moves as on a deletion.
    for (int i = 0; i < GetNumUsers();) {
        // After a deletion i stays put, because the next profile has moved into its place;
        // advancing would skip it.
        if (GetUserName(i) == name) {
            prefs->DeleteUser(i);
            SelectUser(i == GetNumUsers() ? i - 1 : i);
        } else {
            ++i;
        }
    }

    // 3. The player starts over at the end.
    CreateNewUser(name, false);

    // 4. Selected once more.
    SelectUser(GetCurrentUser());

    // 5. The kept options go back.
    if (c >= 0) {
        // CreateNewUser copied the sound options of whichever profile the deletions left selected,
        // so the player's own values overwrite them.
        const int now = GetCurrentUser();
        prefs->SetInt("soundlevel", sound, now, true);
        prefs->SetInt("musiclevel", music, now, true);
        // Toggling, rather than writing the key, also updates the game's mute state and the master
        // volume.
        if (prefs->GetInt("soundoff", 0, now) != off) ToggleSoundMute();
        SetDisplay(prefs->GetInt("fullscreen", 1, now) == 1);
    }
}

// ---- options ----

int UserManager::ReadProfileInt(const str& key, int def) const
{
    return prefs->GetInt(key, def, GetCurrentUser());
}

// With no current profile the index is -1, so the value goes to the global section, where
// ReadProfileInt then looks too.
void UserManager::WriteProfileInt(const str& key, int value)
{
    prefs->SetInt(key, value, GetCurrentUser(), true);
}

void UserManager::ApplyUserVolumes()
{
    const int c = GetCurrentUser();
    // Levels are stored in thousandths: 750 becomes 0.75. Types 1000 and 0 share the sound level
    // and 1001 takes the music level. Muting acts on the overall volume, so the stored levels
    // survive it.
    const float sound = prefs->GetInt("soundlevel", 750, c) / 1000.0f;
    const float music = prefs->GetInt("musiclevel", 750, c) / 1000.0f;
    TSoundManager::SetTypeVolume(1000, sound);
    TSoundManager::SetTypeVolume(0, sound);
    TSoundManager::SetTypeVolume(1001, music);
    TSoundManager::SetVolume(prefs->GetInt("soundoff", 0, c) != 0 ? 0.0f : 1.0f);
}

void UserManager::ApplyDisplaySettings()
{
    const int c = GetCurrentUser();
    // With no profile, or no stored mode, the game goes full screen; SetCurrentUser falls back to
    // the live mode instead.
    SetDisplay(c == -1 ? true : prefs->GetInt("fullscreen", 1, c) == 1);
    ApplyUserVolumes();
}

void UserManager::ToggleSoundMute()
{
    // Flips between 0 and 1: (0 + 1) % 2 is 1 and (1 + 1) % 2 is 0.
    const int v = (ReadProfileInt("soundoff", 0) + 1) % 2;
    TGameState::SetState(TGameState::kMute, v);
    WriteProfileInt("soundoff", v);
    TSoundManager::SetVolume(TGameState::QueryMuteGame() ? 0.0f : 1.0f);
}

bool UserManager::ToggleFullScreen()
{
    TPlatform* platform = TPlatform::GetInstance();
    if (!platform) return false;
    const bool on = !platform->IsFullscreen();
    // The option is stored only once the platform has accepted the switch, so a refused one leaves
    // the profile unchanged.
    if (!platform->SetFullscreen(on)) return false;
    WriteProfileInt("fullscreen", on ? 1 : 0);
    return true;
}

// Stores the option without touching the display.
void UserManager::SetFullscreenPref(bool on)
{
    WriteProfileInt("fullscreen", on ? 1 : 0);
}

// Copies the live mode into the profile and onto the top window's "fullscreen" button, the reverse
// of ApplyDisplaySettings. The class check guards the cast, since the child is found by name
// alone.
void UserManager::SyncFullscreenState()
{
    const bool live = LiveFullscreen();
    WriteProfileInt("fullscreen", live ? 1 : 0);
    TWindow* top = TopModalWindow();
    TWindow* button = top ? top->GetChildWindow("fullscreen", -1) : nullptr;
    if (button && button->IsKindOf(TButton::ClassId())) static_cast<TButton*>(button)->SetOn(live);
}

// Writes the stored values only; sound and display change when ApplyDisplaySettings next reads
// them.
void UserManager::RestoreDefaultSettings()
{
    WriteProfileInt("soundlevel", 750);
    WriteProfileInt("musiclevel", 750);
    WriteProfileInt("soundoff", 0);
    WriteProfileInt("fullscreen", 1);
}

void UserManager::ResetVolumeSettings()
{
    WriteProfileInt("soundlevel", 750);
    WriteProfileInt("musiclevel", 750);
    WriteProfileInt("soundoff", 0);
}

void UserManager::ToggleProfileFlag(const str& key)
{
    // A flag never stored counts as 1, so its first toggle stores 0.
    WriteProfileInt(key, ReadProfileInt(key, 1) ^ 1);
}

void UserManager::ToggleSaveInfo()
{
    ToggleProfileFlag(gamePrefix + "info");
}

void UserManager::ToggleForcedBonusHelp()
{
    ToggleProfileFlag("bonuschkbox");
}

void UserManager::ToggleForcedPenaltyHelp()
{
    ToggleProfileFlag("penaltychkbox");
}

void UserManager::SetCurrentGameMode(int mode)
{
    // Other values are ignored and the old mode stays. The mode is kept in memory, not in the
    // profile.
    if (mode == 0 || mode == 1) gameMode = mode;
}

// ---- window functions ----

void UserManager::SetWindowText(const str& child, const str& text)
{
    TWindow* top = TopModalWindow();
    TWindow* window = top ? top->GetChildWindow(child, -1) : nullptr;
    // A missing child, or one that is not a text control, is silently left alone.
    if (window && window->IsKindOf(TText::ClassId())) static_cast<TText*>(window)->SetText(text);
}

void UserManager::PopAllChildWindows()
{
}
