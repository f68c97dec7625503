/*
 * Holds a master volume, a volume per sound type and a set of live sounds. A sound's effective
 * volume is its type volume times the master, and a change to either is pushed to every registered
 * sound at once. The set holds plain pointers, so a sound must unregister before it is gone.
 */
#include "bwlib/sound.h"

#include <map>
#include <set>

namespace {

struct Volumes {
    std::map<int, float> types;
    float master = 1.0f;
    std::set<TSound*> sounds;  // every live handle, to re-apply volumes
};

// Never destroyed: sounds held by other process-wide objects unregister
// during exit, after ordinary statics are gone.
Volumes& State() {
    static Volumes* volumes = new Volumes;
    return *volumes;
}

// Limits to 0 to 1: -0.5 gives 0 and 1.7 gives 1. NaN fails both comparisons and is unequal to
// itself, so it gives 0.
float Clamp01(float v) { return v < 0 ? 0.0f : (v > 1 ? 1.0f : (v == v ? v : 0.0f)); }

}  // namespace

TSoundManager* TSoundManager::GetInstance() {
    static TSoundManager manager;
    return &manager;
}

void TSoundManager::SetTypeVolume(int type, float volume) {
    State().types[type] = Clamp01(volume);
    UpdateVolumes();
}

float TSoundManager::GetVolume(int type) {
    auto it = State().types.find(type);
    // A type that was never set plays at full volume.
    return it == State().types.end() ? 1.0f : it->second;
}

void TSoundManager::SetVolume(float master) {
    State().master = Clamp01(master);
    UpdateVolumes();
}

float TSoundManager::GetVolume() { return State().master; }

void TSoundManager::KillAll() {
    // Kill leaves the sound registered, so the set does not change during the loop.
    for (TSound* sound : State().sounds) sound->Kill();
}

void TSoundManager::Register(TSound* sound) { State().sounds.insert(sound); }

void TSoundManager::Unregister(TSound* sound) { State().sounds.erase(sound); }

void TSoundManager::UpdateVolumes() {
    for (TSound* sound : State().sounds) sound->ApplyVolume();
}
