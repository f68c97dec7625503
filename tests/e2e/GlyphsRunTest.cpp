// The real program, headless, plays the tomb entrance's hieroglyph phrase
// puzzle from its scene button to its win: a player whose game stands at the
// tomb entrance with the scarab amulet continues, sets it in the door's seal
// (which lights the inscription up), presses the inscription panel, lets the first
// phrase's time run out, closes the reset bubble and reads the new phrase and
// the two after it; the last bubble leads back to the entrance (the game's own
// wall leads into the tomb instead), and the module
// is stored as completed. The wall is one
// row of five signs here (tests/data/e2e/glyphs-phrase), so a fixed run of
// clicks reads whatever phrase is dealt. The screenshots land in
// <build>/glyphs-run/shots/.
#include <gtest/gtest.h>

#include "GameRun.h"
#include "modules/ModuleRegistry.h"

using namespace gamerun;

namespace {

fs::path ShotDir()
{
    fs::path dir = fs::path(DUNEHOLD_GEN_DIR).parent_path() / "glyphs-run" / "shots";
    fs::create_directories(dir);
    return dir;
}

std::string Shot(const char* name) { return "screenshot " + (ShotDir() / name).string() + "\n"; }

// Each bubble page's "ok".
std::string ClosePages(int pages)
{
    std::string s;
    for (int k = 0; k < pages; ++k) s += "wait 1500\nclick 607 367\n";
    return s + "wait 1200\n";
}

// For each neighbour pair i, i+1 of the row: i, i+1, i. A phrase (a, b) of
// touching cells is read at the first a clicked from a cleared start and
// followed by b; the clicks after it fall into the two seconds without input.
std::string ReadAnyPhrase()
{
    std::string s;
    for (int i = 0; i < 4; ++i)
        for (int cell : {i, i + 1, i}) s += "click " + std::to_string(268 + 66 * cell) + " 260\nwait 100\n";
    return s;
}

}  // namespace

TEST(GlyphsRun, ThePhrasePuzzleIsPlayedFromItsButtonThroughATimeOutToItsWin)
{
    const std::string home = BwHarness::MakeTempHome();
    MakeSave(home, "TombEntranceScene", 1, {"scarabAmulet"});
    std::string play = ToTheMenu() + ContinueInto("TombEntranceScene") + ClosePages(3) + Shot("g01-entrance.png");
    // The amulet on the seal lights the inscription up.
    play += "click 253 562\nwait 300\nmove 400 300\nwait 100\nclick 400 300\nwait 2000\n" + ClosePages(1);
    // The inscription panel beside the door.
    play += "move 620 260\nwait 100\nclick 620 260\nwait 2500\nexpect-top HieroglyphicsOnePuzzleUsage1\n";
    play += Shot("g02-intro-bubble.png") + ClosePages(2) + Shot("g03-first-phrase.png");
    // Nobody clicks: the first phrase's five seconds run out.
    play += "wait 5000\n" + Shot("g04-time-out.png") + ClosePages(1) + Shot("g05-new-phrase.png");
    for (int phrase = 0; phrase < 3; ++phrase) {
        play += ReadAnyPhrase() + "wait 2500\n";
        if (phrase == 0) play += Shot("g06-second-phrase.png");
    }
    play += "wait 2000\n" + Shot("g07-last-bubble.png") + ClosePages(1) + "wait 2000\nexpect-top TombEntranceScene\n" +
            Shot("g08-back-at-the-entrance.png");
    const std::string file = home + "/glyphs.play";
    WriteFile(file, play);
    ASSERT_EQ(0, RunGame(home, file, {OverlayRoot("glyphs-phrase")}));
    const bool completed = gamerun::CompletedModules(home)["HieroglyphicsOnePuzzleUsage1"];
    EXPECT_TRUE(completed) << "the phrase puzzle is stored as completed";
    if (!HasFailure()) fs::remove_all(home);
}
