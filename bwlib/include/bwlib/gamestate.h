// Process-wide game-state values by name (ints). The mute switch is one of them.
#pragma once

#include "bwlib/str.h"

class TGameState {
public:
    static constexpr const char* kMute = "mute";

    static void SetState(const str& key, int value);
    // The value, or defaultValue when the key was never set.
    static int GetState(const str& key, int defaultValue = 0);
    // True when kMute is set to a non-zero value.
    static bool QueryMuteGame();
};
