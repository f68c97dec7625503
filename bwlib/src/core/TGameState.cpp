/*
 * Keeps named integer states in one table shared by the whole process, created on first use;
 * reading an unknown key returns the default without adding it.
 */
#include "bwlib/gamestate.h"

#include <string>
#include <unordered_map>

namespace {
std::unordered_map<std::string, int>& States() {
    static std::unordered_map<std::string, int> states;
    return states;
}
}

void TGameState::SetState(const str& key, int value) { States()[key.std()] = value; }

int TGameState::GetState(const str& key, int defaultValue) {
    auto it = States().find(key.std());
    return it == States().end() ? defaultValue : it->second;
}

bool TGameState::QueryMuteGame() { return GetState(kMute, 0) != 0; }
