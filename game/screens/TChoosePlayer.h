// The window behind the player-selection screen. The layout script owns the
// look and the actions; this window hands the script the player names
// (UpdatePlayerChoices(current, count, names)) and says which of the ten
// choice buttons "button0" .. "button9" is on.
#pragma once

#include "bwlib/window.h"

class TChoosePlayer : public TWindow {
public:
    static constexpr int kMaxChoices = 10;

    TChoosePlayer();
    ~TChoosePlayer() override;
    static TWindow* Create();
    static TClassId GetFactory() { return &TChoosePlayer::Create; }
    str GetTypeName() const override { return "TChoosePlayer"; }
    bool IsKindOf(TClassId id) const override;

    void PostChildrenInit(TWindowStyle& style) override;

    void UpdateChoices();
    int GetSelectedIndex();
    str GetSelectedName();

    // The script call UpdateChoices runs, every name quoted as a Lua literal.
    static str ChoicesCall(int current, int count, const str* names, int listed);
};
