// Puzzle level data with numbers at the ends of the int range: sizes whose sum
// or product would pass it are refused before any arithmetic, and positions
// read as finite places near the screen.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <string>

#include <unistd.h>

#include "bwlib/xml.h"
#include "puzzles/hieroglyphone/HieroglyphicsOnePuzzleData.h"
#include "puzzles/hieroglyphtwo/HieroglyphicTwoPuzzleData.h"
#include "puzzles/waterring/WaterRingData.h"

namespace {

// Parses the text as a level file; the document keeps the nodes alive.
TXmlNode* ParseLevel(TXmlNode& document, const std::string& text)
{
    // mkstemp writes the chosen name over the X's, so this has to be a writable array and not a
    // pointer to a literal.
    char path[] = "/tmp/dunehold-level-XXXXXX";
    const int fd = mkstemp(path);
    if (fd < 0) return nullptr;
    close(fd);
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before ParseFile reads it.
    std::ofstream(path) << text;
    // The result is kept so that the file is removed whether or not the parse succeeded.
    const bool parsed = document.ParseFile(path);
    std::remove(path);
    return parsed ? document.GetChild("Level") : nullptr;
}

}  // namespace

// Twice 1073741825 is 2147483650; cut to 32 bits that is -2147483646, which would slip under a
// limit of 16 cells. The small rows pin the exact limits of a 4 x 4 wall: 8 locked pairs take 16
// cells and 9 would need 18, while a total of 15 passes and 16 does not.
TEST(GlyphDataTest, ATileWallWhoseCountsPassTheIntRangeIsRefused)
{
    const struct {
        const char* rows;
        const char* locked;
        const char* total;
        bool valid;
    } cases[] = {
        {"4", "1073741825", "6", false},  // 2 x locked passes INT_MAX
        {"4", "2147483647", "6", false},
        {"4", "-2147483648", "6", false},
        {"4", "2", "2147483647", false},  // total + 1 passes INT_MAX
        {"4", "2", "-2147483648", false},
        {"2147483647", "2", "6", false},  // rows x cols passes INT_MAX
        {"4", "8", "6", true},            // 4 x 4: 8 twins fill it
        {"4", "9", "6", false},
        {"4", "2", "15", true},
        {"4", "2", "16", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("rows ") + c.rows + ", locked " + c.locked + ", total " + c.total);
        // A fresh document for each case, declared before level because it owns the nodes that
        // Load walks.
        TXmlNode document;
        TXmlNode* level = ParseLevel(document, std::string("<Level><Data noOfRows=\"") + c.rows +
                                                   "\" noOfCols=\"4\" tilesFolder=\"t/\"/><Levels><L numLockedTiles=\"" +
                                                   c.locked + "\" numTotalTiles=\"" + c.total +
                                                   "\" numBonusScarabs=\"0\"/></Levels></Level>");
        ASSERT_NE(level, nullptr);
        HieroglyphicTwoPuzzleData data;
        data.Load(level);
        EXPECT_EQ(c.valid, data.valid);
    }
}

// 65536 x 65536 is 2 to the power 32, which is 0 in 32 bits, so a product taken first could look
// like an empty grid. A phrase number of 12 means 13 signs and leaves 3 of the 16 cells over; 13
// leaves 2 and is refused.
TEST(GlyphDataTest, APhrasePanelWhoseCountsPassTheIntRangeIsRefused)
{
    const struct {
        const char* rows;
        const char* cols;
        const char* phrase;
        bool valid;
    } cases[] = {
        {"2147483647", "2147483647", "2", false},  // the cell count itself
        {"65536", "65536", "2", false},
        {"4", "4", "2147483647", false},  // phrase + 1 + the bar's spares
        {"4", "4", "2147483645", false},
        {"4", "4", "12", true},
        {"4", "4", "13", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("grid ") + c.rows + " x " + c.cols + ", phrase " + c.phrase);
        TXmlNode document;
        // Everything but the three counts stays acceptable, including one time for the one phrase,
        // so that the counts alone decide the result.
        TXmlNode* level = ParseLevel(document, std::string("<Level><Grids numRows=\"") + c.rows + "\" numCols=\"" +
                                                   c.cols + "\" numOfObjsInPhrase=\"" + c.phrase +
                                                   "\" numOfPhrases=\"1\" totalNumberOfImages=\"16\" "
                                                   "baseImagePath=\"g/\"><G time=\"60000\"/></Grids></Level>");
        ASSERT_NE(level, nullptr);
        HieroglyphicsOnePuzzleData data;
        data.Load(level);
        EXPECT_EQ(c.valid, data.valid);
    }
}

TEST(GlyphDataTest, RingPositionsFromDataAreFiniteAndNearTheScreen)
{
    // Finite values are held to 32768 either side of zero, whereas NaN and the infinities read as
    // 0. Each expected number is exact in a float, so plain equality works.
    const struct {
        const char* value;
        float read;
    } cases[] = {
        {"2147483648", 32768}, {"2147483647", 32768}, {"NaN", 0},      {"inf", 0},       {"-inf", 0},
        {"1e10", 32768},       {"1.8e19", 32768},     {"-1.8e19", -32768}, {"312.5", 312.5f}, {"-40", -40},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        TXmlNode document;
        // The same text fills all four attributes, so each row checks both axes of the ring place
        // and of the particles.
        TXmlNode* level =
            ParseLevel(document, std::string("<Level><RingPosList><P posX=\"") + c.value + "\" posY=\"" + c.value +
                                     "\"/></RingPosList><LevelEndParticles posX=\"" + c.value + "\" posY=\"" +
                                     c.value + "\"/></Level>");
        ASSERT_NE(level, nullptr);
        WaterRingData data;
        data.Load(level);
        // An odd coordinate must not drop its entry, and the indexing below needs one to be there.
        ASSERT_EQ(1u, data.positions.size());
        EXPECT_EQ(c.read, data.positions[0].posX);
        EXPECT_EQ(c.read, data.positions[0].posY);
        EXPECT_EQ(c.read, data.levelEndParticlesX);
        EXPECT_EQ(c.read, data.levelEndParticlesY);
    }
}
