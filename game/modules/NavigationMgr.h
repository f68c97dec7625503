// The exits of a module. For now it holds what the chat bubbles and the module
// switch need of it: the switch to another module of the chapter, and the
// disabled state that chat bubbles, the pause dialog and game-over dialogs set.
// The exit regions of the level file, their cursors and their pulse come with
// the module window.
#pragma once

#include "bwlib/str.h"

class VeScreenFader;

class NavigationMgr {
public:
    // Refused while disabled (the system cursor comes back instead); an empty
    // target does nothing. "LoadingBarWindow" also moves the asset cache to the
    // next chapter.
    void GoToModule(const str& targetModuleName, VeScreenFader& fader);

    // "chatBubbleActive" and "gameOverDialogActivate" disable the exits;
    // "dialogPopOut", "ZoomingWindowInactive", "reset" and "gameOverDialogNo"
    // enable them again.
    void OnGameMessage(const str& message);

    void SetDisabled(bool on) { disabled = on; }
    bool IsDisabled() const { return disabled; }

private:
    bool disabled = false;
};
