/*
 * Reads the inlay tiles' settings from a Level element and repairs the numbers the board is built
 * from. Reload parses the file into a document of its own and passes the element, or null on
 * failure, to Load. Repairs run in order: grid first, then picture count, then chances, with a
 * message added to problems for most of them.
 */
#include "puzzles/patternmatching/PatternMatchingData.h"

#include "bwlib/geom.h"
#include "bwlib/xml.h"

namespace {
const int kMaxSide = 10;
}

void PatternMatchingData::Load(TXmlNode* level)
{
    problems.clear();
    TXmlNode* data = level ? level->GetChild("Data") : nullptr;
    if (!data) {
        problems.push_back("no Data element: no tiles");
        // Zero counts mean an empty board; the other fields keep their earlier values.
        noOfRows = noOfCols = noOfCards = 0;
        return;
    }
    noOfRows = data->GetAttribute("noOfRows").to_int();
    noOfCols = data->GetAttribute("noOfCols").to_int();
    noOfCards = data->GetAttribute("noOfCards").to_int();
    initialPosX = BwClampCoordf(data->GetAttribute("initialPosX").to_float());
    initialPosY = BwClampCoordf(data->GetAttribute("initialPosY").to_float());
    imagesFolder = data->GetAttribute("imagesFolder");
    gapBtImage = BwClampCoordf(data->GetAttribute("gapBtImage").to_float());
    victorySoundPath = data->GetAttribute("victorySoundPath");
    failureSoundPath = data->GetAttribute("failureSoundPath");
    tileClickSoundPath = data->GetAttribute("tileClickSoundPath");
    clickSameTileSoundPath = data->GetAttribute("clickSameTileSoundPath");
    puzzleOverSoundPath = data->GetAttribute("puzzleOverSoundPath");
    gameOverSoundPath = data->GetAttribute("gameOverSoundPath");
    tileAppearSoundPath = data->GetAttribute("tileAppearSoundPath");
    numOfChances = data->GetAttribute("numOfChances").to_int();
    navigatonToChapter = data->GetAttribute("navigatonToChapter");
    if (TXmlNode* target = level->GetChild("CalledTargetModule")) calledTargetModule = target->GetAttribute("name");

    if (noOfRows < 1 || noOfCols < 1 || noOfRows > kMaxSide || noOfCols > kMaxSide) {
        problems.push_back("the grid of places is empty or too large: no tiles");
        // The picture count is zeroed too, so the two checks below add no further message.
        noOfRows = noOfCols = noOfCards = 0;
    }
    if (noOfCards < 0) noOfCards = 0;
    if (2 * noOfCards > noOfRows * noOfCols) {
        problems.push_back("more pictures than the grid has places for: as many pairs as fit");
        // Two tiles per picture, rounded down: a 3 x 3 grid with 5 pictures would need 10 places,
        // so 4 are kept and one place stays empty.
        noOfCards = noOfRows * noOfCols / 2;
    }
    if (noOfCards == 0 && problems.empty()) problems.push_back("noOfCards is 0: no tiles");
    if (numOfChances < 1) {
        problems.push_back("numOfChances below 1: one chance");
        numOfChances = 1;
    }
}

void PatternMatchingData::Reload(const str& levelPath)
{
    // Lives until Load returns; the record keeps no node pointers.
    TXmlNode document;
    Load(!levelPath.empty() && document.ParseFile(levelPath) ? document.GetChild("Level") : nullptr);
}
