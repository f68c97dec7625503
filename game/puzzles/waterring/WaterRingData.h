// The water-ring puzzle's level data as one record, read from the module's
// "Level" element and checked there: a level asks for no more rings than there
// are places, a level without rings is dropped, and without places or ring
// looks the puzzle has no level at all (it stays inert). Each refusal is one
// line of `problems`.
#pragma once

#include <utility>
#include <vector>

#include "bwlib/str.h"

class TXmlNode;

struct RingPos {
    float posX = 0, posY = 0;
};

struct WaterRingData {
    std::vector<RingPos> positions;
    std::vector<int> numRipples;                        // one per level
    std::vector<std::pair<str, str>> ringLooks;         // animPath, soundPath
    str onceAnimPath, repeatAnimPath, clickableImagePath;
    str incorrectSoundPath, victorySoundPath, failureSoundPath;
    str calledTargetModule;
    float levelEndParticlesX = 0, levelEndParticlesY = 0;
    int numChances = 0;
    std::vector<str> problems;

    void Load(TXmlNode* level);
    // Places and looks each in a random order of their own.
    void Shuffle();
    int NumLevels() const { return static_cast<int>(numRipples.size()); }
};
