/*
 * Carries settings between the window's controls, the sound manager and the preferences.
 * Construction records the volumes and mute flag in force, then PostChildrenInit fills the
 * controls from the preferences. Slider messages change only the live volumes; SaveVolumes is the
 * step that writes the slider levels to the preferences. OnClose puts the recorded volumes back
 * into the sound manager even after a save, and rewrites the recorded mute flag. The script drives
 * saving, applying, closing and resetting through methods bound to this object.
 */
#include "screens/TOptions.h"

#include "bwlib/controls.h"
#include "bwlib/platform.h"
#include "bwlib/prefs.h"
#include "bwlib/sound.h"
#include "core/GameScript.h"
#include "core/LuaBinding.h"
#include "core/UserManager.h"

namespace {

// Null when there is no user manager, so callers test the result before using it.
TPrefs* Prefs()
{
    UserManager* users = UserManager::GetInstance();
    return users ? users->GetPrefs() : nullptr;
}

// Types 1000 and 0 are set together, but the constructor reads back only 1000, so OnClose gives
// both types the volume kept from 1000.
void SetSfxVolume(float v)
{
    TSoundManager::SetTypeVolume(1000, v);
    TSoundManager::SetTypeVolume(0, v);
}

// Switches the display at once and stores the choice; either half is skipped when its singleton
// does not exist.
void SetFullscreen(bool on)
{
    if (TPlatform* platform = TPlatform::GetInstance()) platform->SetDisplay(800, 600, on);
    if (UserManager* users = UserManager::GetInstance()) users->SetFullscreenPref(on);
}

}  // namespace

TWindow* TOptions::Create() { return new TOptions(); }

bool TOptions::IsKindOf(TClassId id) const { return id == &TOptions::Create || id == TWindow::ClassId(); }

TOptions::TOptions()
{
    // The bindings refer to this object, so the destructor has to unbind them before it is gone.
    if (lua_State* L = GameLuaState()) {
        BindLuaMethod(L, "SaveVolumes", this, &TOptions::SaveVolumes);
        BindLuaMethod(L, "OnApply", this, &TOptions::OnApply);
        BindLuaMethod(L, "OnClose", this, &TOptions::OnClose);
        BindLuaMethod(L, "OnReset", this, &TOptions::OnReset);
    }
    // Read before any slider can move, because OnClose returns to these values. Without a user
    // manager or preferences the mute flag counts as 0.
    keptSfxVolume = TSoundManager::GetVolume(1000);
    keptMusicVolume = TSoundManager::GetVolume(1001);
    UserManager* users = UserManager::GetInstance();
    TPrefs* prefs = Prefs();
    keptMute = (users && prefs) ? prefs->GetInt("soundoff", 0, users->GetCurrentUser()) : 0;

    music = TSound::Get("HiddenObject/Audio/Music/mainmenumusic.ogg", true, 1001);
    if (users && !users->IsMainMenu() && music) music->Play(true);
}

TOptions::~TOptions()
{
    if (lua_State* L = GameLuaState()) UnbindLuaObject(L, this);
    // Our own handle on the menu music: it must not play on over the game.
    if (music) music->Kill();
    music.reset();
}

// The kind is checked before the cast, so a child of that name but of another type gives null,
// just like a missing one, and callers then skip the control.
TButton* TOptions::FindButton(const char* name) const
{
    TWindow* child = GetChildWindow(name, -1);
    return (child && child->IsKindOf(TButton::ClassId())) ? static_cast<TButton*>(child) : nullptr;
}

TSlider* TOptions::FindSlider(const char* name) const
{
    TWindow* child = GetChildWindow(name, -1);
    return (child && child->IsKindOf(TSlider::ClassId())) ? static_cast<TSlider*>(child) : nullptr;
}

// Looks up "curuser" under user -1. The result is -1 both when nothing is stored and when there
// are no preferences.
int TOptions::Player() const
{
    TPrefs* prefs = Prefs();
    return prefs ? prefs->GetInt("curuser", -1, -1) : -1;
}

void TOptions::PostChildrenInit(TWindowStyle& style)
{
    (void)style;  // the framework's PostChildrenInit has nothing this window needs
    UserManager* users = UserManager::GetInstance();
    TPrefs* prefs = Prefs();
    if (!users || !prefs) return;
    const int player = Player();
    if (TButton* full = FindButton("fullscreen")) full->SetOn(users->IsFullscreen());
    if (TButton* mute = FindButton("mutebox")) mute->SetOn(prefs->GetInt("soundoff", 0, users->GetCurrentUser()) == 1);
    // Levels are stored in thousandths: the default of 750 puts a slider at 0.75.
    if (TSlider* sfx = FindSlider("sfxlevelslider"))
        sfx->SetValue(prefs->GetInt("soundlevel", 750, player) / 1000.0f, false);
    if (TSlider* musicSlider = FindSlider("musiclevelslider"))
        musicSlider->SetValue(prefs->GetInt("musiclevel", 750, player) / 1000.0f, false);
}

// True only when one of the two sliders was found and its volume set; a null message, another type
// or another name gives false.
bool TOptions::OnMessage(TMessage* message)
{
    if (!message || message->GetType() != TMessage::kSliderChanged) return false;
    if (message->GetName() == "sfxlevelslider") {
        TSlider* slider = FindSlider("sfxlevelslider");
        if (!slider) return false;
        SetSfxVolume(slider->GetValue());
        return true;
    }
    if (message->GetName() == "musiclevelslider") {
        TSlider* slider = FindSlider("musiclevelslider");
        if (!slider) return false;
        float v = slider->GetValue();
        // Lifts a low level to the floor: 0.1 becomes 0.4, while 0.7 is kept and 0 stays 0, so the
        // music can still be turned off.
        if (v > 0 && v <= kMusicFloor) v = kMusicFloor;
        TSoundManager::SetTypeVolume(1001, v);
        return true;
    }
    return false;
}

void TOptions::SaveVolumes()
{
    TPrefs* prefs = Prefs();
    UserManager* users = UserManager::GetInstance();
    if (!prefs || !users) return;
    const int player = users->GetCurrentUser();
    // The cast cuts toward zero, so 0.5 is stored as 500 and anything finer than a thousandth is
    // dropped.
    if (TSlider* sfx = FindSlider("sfxlevelslider"))
        prefs->SetInt("soundlevel", static_cast<int>(sfx->GetValue() * 1000), player, true);
    if (TSlider* musicSlider = FindSlider("musiclevelslider"))
        prefs->SetInt("musiclevel", static_cast<int>(musicSlider->GetValue() * 1000), player, true);
}

// Only the fullscreen toggle is applied here; the levels go through SaveVolumes.
void TOptions::OnApply()
{
    if (TButton* full = FindButton("fullscreen")) SetFullscreen(full->GetOn());
}

void TOptions::OnClose()
{
    SetSfxVolume(keptSfxVolume);
    TSoundManager::SetTypeVolume(1001, keptMusicVolume);
    UserManager* users = UserManager::GetInstance();
    if (TPrefs* prefs = Prefs())
        if (users) prefs->SetInt("soundoff", keptMute, users->GetCurrentUser(), true);
    // The overall volume is the inverse of the flag: a kept 1 gives 0, a kept 0 gives 1.
    TSoundManager::SetVolume(static_cast<float>(1 - keptMute));
}

// Sets the controls the layout has and makes the change take effect at once, without OnApply. The
// kept values are not touched, so an OnClose after a reset still returns to the volumes and mute
// flag from the opening.
void TOptions::OnReset()
{
    if (TSlider* sfx = FindSlider("sfxlevelslider")) {
        sfx->SetValue(0.75f, false);
        SetSfxVolume(0.75f);
    }
    if (TSlider* musicSlider = FindSlider("musiclevelslider")) {
        musicSlider->SetValue(0.75f, false);
        TSoundManager::SetTypeVolume(1001, 0.75f);
    }
    if (TButton* full = FindButton("fullscreen")) {
        full->SetOn(true);
        SetFullscreen(true);
    }
    UserManager* users = UserManager::GetInstance();
    if (TButton* mute = FindButton("mutebox")) {
        if (TPrefs* prefs = Prefs())
            if (users) prefs->SetInt("soundoff", 0, users->GetCurrentUser(), true);
        mute->SetOn(false);
    }
    if (users) users->RestoreDefaultSettings();
    TSoundManager::SetVolume(1.0f);
}
