// The hanging-lamp puzzle's level file as a record: the lamp grid (as the
// wall of torches, plus a stand picture), the lever and end sounds, per level
// a start list and the pattern that must burn, the four level lights and the
// lever animation. Load checks the data: four levels, each with its light,
// every index inside the grid; what it repaired is listed in problems.
#pragma once

#include <vector>

#include "puzzles/walllamp/WallLampData.h"

class TXmlNode;

struct HangingLampLight {
    str path;
    float posX = 0, posY = 0;
};

struct HangingLampData : LampGrid {
    static const int kLevels = 4;

    str lampStandImgPath;
    str leverPullSoundPath, levelEndSoundPath;
    std::vector<std::vector<int>> startLists, requiredLists;
    std::vector<HangingLampLight> lights;
    str leverAnimPath;
    float leverPosX = 0, leverPosY = 0;

    std::vector<str> problems;

    void Load(TXmlNode* level);
};
