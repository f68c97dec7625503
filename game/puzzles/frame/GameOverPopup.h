// The game-over pop-up of the puzzles with chances: the picture zooms in over
// a dimmed screen and then opens the puzzle's modal script, which answers with
// "reset" (play again) or "gameOverDialogNo" (give up and leave). The puzzle
// calls Init in its Init, Open when the last chance is lost, and forwards its
// frame step, drawing (after ModuleContainer::Draw) and every game message.
#pragma once

#include "bwlib/str.h"
#include "toolkit/VePopupDialog.h"

class GameOverPopup {
public:
    // "HiddenObject/Script/gameover.lua" or "HiddenObject/Script/Dgameover.lua".
    void Init(const str& modalScript);
    // The exits close ("gameOverDialogActivate") and the pop-up zooms in.
    void Open();
    void Update(unsigned dt) { popup.Update(dt); }
    void Draw() { popup.Draw(); }
    void OnGameMessage(const str& message) { popup.OnGameMessage(message); }

    const VePopupDialog& GetPopup() const { return popup; }

private:
    VePopupDialog popup;
};
