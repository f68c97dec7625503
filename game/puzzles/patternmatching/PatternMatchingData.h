// The inlay tiles' level data: the "Data" element and "CalledTargetModule".
// Read at the start of every game (a reset reads these two again and nothing
// else of the level file). Load checks it: at least one picture, a grid with
// a place for every tile, at least one chance.
#pragma once

#include <vector>

#include "bwlib/str.h"

class TXmlNode;

struct PatternMatchingData {
    int noOfRows = 0, noOfCols = 0, noOfCards = 0;
    float initialPosX = 0, initialPosY = 0;
    str imagesFolder;
    float gapBtImage = 0;
    str victorySoundPath, failureSoundPath, tileClickSoundPath, clickSameTileSoundPath, puzzleOverSoundPath,
        gameOverSoundPath, tileAppearSoundPath;
    int numOfChances = 1;
    str navigatonToChapter;
    str calledTargetModule;

    std::vector<str> problems;

    void Load(TXmlNode* level);
    // Reads the level file again for these two elements only.
    void Reload(const str& levelPath);
};
