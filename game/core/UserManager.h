// Player profiles and their options in the preference store. The one object that
// creates, selects, renames and deletes profiles, applies a profile's volumes
// and display mode, and answers the name checks of the player dialogs. The
// current profile's index keys every saved value of the game.
//
// Keys: "curuser" in the global section (user -1); per profile "name",
// "soundlevel", "musiclevel" (volume x 1000, default 750), "soundoff",
// "fullscreen", "bonuschkbox", "penaltychkbox" and gamePrefix + "info".
#pragma once

#include "bwlib/str.h"

class TPrefs;

class UserManager {
public:
    // Deletes an existing instance and makes a new one.
    static UserManager* CreateInstance();
    // Null before creation and after destruction.
    static UserManager* GetInstance();
    static void DestroyInstance();

    ~UserManager();

    TPrefs* GetPrefs() const { return prefs; }

    // ---- queries ----
    int GetCurrentUser() const;
    int GetNumUsers() const;
    str GetCurrentUserName() const;
    str GetUserName(int index) const;
    bool IsFullscreen() const;
    bool IsPauseScreenDisabled() const { return pauseScreenDisabled; }
    bool IsMainMenu() const { return isMainMenu; }
    void SetPauseScreenDisabled(bool on) { pauseScreenDisabled = on; }
    void SetMainMenu(bool on) { isMainMenu = on; }
    // gamePrefix while the current profile still wants to be offered a save.
    str GetGame() const;
    // Empty, or beginning with a blank.
    bool IsNameInvalid(const str& name) const;
    bool IsNameInUse(const str& name, int index, bool isNew) const;
    // Lower-cased, trailing blanks removed.
    str GetLowerCase(const str& text) const;

    // ---- profiles ----
    // Index -1 means no current profile; indexes outside -1 .. count - 1 are ignored.
    void SetCurrentUser(int index, bool applyDisplay);
    void CreateNewUser(const str& name, bool applyDisplay);
    // Indexes outside the profiles are ignored.
    void DeleteUser(int index, bool applyDisplay);
    // Every profile whose name is invalid goes, in one pass and one commit; the
    // selection ends as deleting them one by one would leave it.
    void DeleteInvalidUsers(bool applyDisplay);
    void ChangeCurrentUserName(const str& name);
    void ResetCurrentProfile();

    // ---- options ----
    void ApplyUserVolumes();
    void ApplyDisplaySettings();
    void ToggleSoundMute();
    bool ToggleFullScreen();
    void SetFullscreenPref(bool on);
    void SyncFullscreenState();
    void RestoreDefaultSettings();
    void ResetVolumeSettings();
    void ToggleSaveInfo();
    void ToggleForcedBonusHelp();
    void ToggleForcedPenaltyHelp();
    void SetCurrentGameMode(int mode);
    int GetCurrentGameMode() const { return gameMode; }

    // ---- window functions for scripts ----
    void SetWindowText(const str& child, const str& text);
    void PopAllChildWindows();

    // The longest name a profile may have (the high-score record's name field).
    static constexpr int kMaxNameLength = 14;
    // The most profiles the player screens make; a store that claims more is damaged.
    static constexpr int kMaxProfiles = 10;

private:
    UserManager();
    UserManager(const UserManager&) = delete;
    UserManager& operator=(const UserManager&) = delete;

    void BindScriptFunctions();
    // "curuser" := index, volumes when index >= 0, the saved game follows.
    void SelectUser(int index);
    int ReadProfileInt(const str& key, int def) const;
    void WriteProfileInt(const str& key, int value);
    void ToggleProfileFlag(const str& key);

    TPrefs* prefs = nullptr;
    int gameMode = 0;
    bool pauseScreenDisabled = true;
    bool isMainMenu = true;
    str gamePrefix;
};
