/*
 * Ties the type names that scripts ask for to the factories that build the windows, and hands the
 * pairs to the window manager. A single constant table holds them: GetWindowTypes exposes it with
 * its length, and RegisterWindowTypes walks it from first to last. Several names may share one
 * factory, as the scene names do with ScreenWindow::Create, so a factory does not identify the
 * name it was registered under. StartGame registers the types before it runs the main script,
 * because the screens opened from there on need their names to be known.
 */
#include "app/WindowTypes.h"

#include "bwlib/controls.h"
#include "bwlib/window.h"
#include "modules/Bubble.h"
#include "puzzles/claypottery/ClayPotteryPuzzle.h"
#include "puzzles/hanginglamp/HangingLampPuzzle.h"
#include "puzzles/hieroglyphone/HieroglyphicsOnePuzzle.h"
#include "puzzles/hieroglyphtwo/HieroglyphicTwoPuzzle.h"
#include "puzzles/patternmatching/PatternMatchingGame.h"
#include "puzzles/pyramid/PyramidPuzzle.h"
#include "puzzles/sarcophagus/SarcophagusPuzzle.h"
#include "puzzles/walllamp/WallLampPuzzle.h"
#include "puzzles/waterring/WaterRingPuzzle.h"
#include "scenes/HOGameGarden.h"
#include "scenes/MapScreenChapter.h"
#include "scenes/RockScreen.h"
#include "scenes/ScreenWindow.h"
#include "screens/GameEndPlayer.h"
#include "screens/HiscoresWindow.h"
#include "screens/LoadingBar.h"
#include "screens/LogoWindow.h"
#include "screens/StoryPlayer.h"
#include "screens/TChoosePlayer.h"
#include "screens/TCredits.h"
#include "screens/TMainMenu.h"
#include "screens/TOptions.h"
#include "toolkit/TCustomTextEdit.h"

namespace {

// Every type name scripts may create, in registration order. A class that is
// not written yet has no factory here (its class is named in the comment); its
// issue puts the factory in its place. "TextEdit" stays last, so every text
// edit a script makes is the game's own.
const WindowType kWindowTypes[] = {
    {"GameWindow", HOGameGarden::GetFactory()},
    {"LoadingBarWindow", LoadingBar::GetFactory()},
    {"MainMenu", TMainMenu::GetFactory()},
    {"OptionsWindow", TOptions::GetFactory()},
    {"Slider", TSlider::ClassId()},
    {"HiscoresWindow", HiscoresWindow::GetFactory()},
    {"ChoosePlayerWindow", TChoosePlayer::GetFactory()},
    {"CreditsWindow", TCredits::GetFactory()},
    {"ChatBubbleDialog", &Bubble::Create},
    {"RockScreenWindow", &RockScreen::Create},
    {"WaterRingPuzzleWindow", WaterRingPuzzle::GetFactory()},
    {"WallLampPuzzleWindow", WallLampPuzzle::GetFactory()},
    {"PatternMatchingGameWindow", PatternMatchingGame::GetFactory()},
    {"HangingLampPuzzleWindow", HangingLampPuzzle::GetFactory()},
    {"StoryPlayerWindow", StoryPlayer::GetFactory()},
    {"GameEndPlayerWindow", GameEndPlayer::GetFactory()},
    {"MapScreenChapter1", MapScreenChapter::GetFactory()},
    {"CampWideViewScene", &ScreenWindow::Create},
    {"DesertHillScene", &ScreenWindow::Create},
    {"DesertOasisPathScene", &ScreenWindow::Create},
    {"DesertOasisSinkholeScene", &ScreenWindow::Create},
    {"DesertPath1Scene", &ScreenWindow::Create},
    {"DesertPath2Scene", &ScreenWindow::Create},
    {"DesertPathForkScene", &ScreenWindow::Create},
    {"TentInterior2Scene", &ScreenWindow::Create},
    {"TombEntranceScene", &ScreenWindow::Create},
    {"TombPassage1Scene", &ScreenWindow::Create},
    {"HieroglyphicsOnePuzzleUsage1", HieroglyphicsOnePuzzle::GetFactory()},
    {"ClayPotteryPuzzleUsage1", ClayPotteryPuzzle::GetFactory()},
    {"MapScreenChapter2", MapScreenChapter::GetFactory()},
    {"TombMaze36", &ScreenWindow::Create},
    {"TombMaze37", &ScreenWindow::Create},
    {"TombMaze38", &ScreenWindow::Create},
    {"TombMaze39", &ScreenWindow::Create},
    {"TombMaze40", &ScreenWindow::Create},
    {"TombMaze41", &ScreenWindow::Create},
    {"TombMaze42", &ScreenWindow::Create},
    {"TombMaze43", &ScreenWindow::Create},
    {"TombMaze44", &ScreenWindow::Create},
    {"TombMaze45", &ScreenWindow::Create},
    {"TombMaze46", &ScreenWindow::Create},
    {"TombMaze47", &ScreenWindow::Create},
    {"TombMaze48", &ScreenWindow::Create},
    {"TombMaze49", &ScreenWindow::Create},
    {"MapScreenChapter3", MapScreenChapter::GetFactory()},
    {"PyramidEntranceScene", &ScreenWindow::Create},
    {"PyramidExitScene", &ScreenWindow::Create},
    {"HieroglyphicRoomScene", &ScreenWindow::Create},
    {"PyramidHall1Scene", &ScreenWindow::Create},
    {"PyramidHall2Scene", &ScreenWindow::Create},
    {"PyramidHall3Scene", &ScreenWindow::Create},
    {"PyramidBaseScene", &ScreenWindow::Create},
    {"PyramidPuzzleUsage1", PyramidPuzzle::GetFactory()},
    {"HieroglyphicTwoPuzzle", HieroglyphicTwoPuzzle::GetFactory()},
    {"HieroglyphicTwoPuzzleUsage1", HieroglyphicTwoPuzzle::GetFactory()},
    {"MapScreenChapter4", MapScreenChapter::GetFactory()},
    {"SphinxPassageScene", &ScreenWindow::Create},
    {"SphinxScene", &ScreenWindow::Create},
    {"SarcophagusPuzzle", SarcophagusPuzzle::GetFactory()},
    {"SarcophagusScene", &ScreenWindow::Create},
    {"SphinxEntranceScene", &ScreenWindow::Create},
    {"PyramidPuzzleUsage2", PyramidPuzzle::GetFactory()},
    {"ClayPotteryPuzzleUsage2", ClayPotteryPuzzle::GetFactory()},
    {"PublisherLogoWindow", PublisherLogo::GetFactory()},
    {"DeveloperLogoWindow", DeveloperLogo::GetFactory()},
    {"TitleLogoWindow", TitleLogo::GetFactory()},
    {"HieroglyphicsOnePuzzle", HieroglyphicsOnePuzzle::GetFactory()},
    {"TextEdit", &TCustomTextEdit::Create},
};

}  // namespace

// Returns a pointer into the static table, valid for the whole run and not to be freed. The
// incoming value of count is ignored and overwritten. Entries that call GetFactory() may be filled
// in during static initialisation, so read the table from main onwards and not from another file's
// static initialiser.
const WindowType* GetWindowTypes(int& count)
{
    // Works only because kWindowTypes is a real array here; on a pointer the division would give a
    // wrong number. If an entry took 16 bytes, the 68 entries would take 1088, and 1088 / 16 = 68.
    // New rows are counted without any change here.
    count = static_cast<int>(sizeof kWindowTypes / sizeof kWindowTypes[0]);
    return kWindowTypes;
}

// Table order is registration order, so a new type belongs above the "TextEdit" row, which has to
// be registered last.
void RegisterWindowTypes(TWindowManager* wm)
{
    // StartGame passes the platform's window manager without testing it, so null is accepted here
    // and simply registers nothing.
    if (!wm) return;
    int count = 0;
    const WindowType* types = GetWindowTypes(count);
    // An entry without a factory is passed over, so this call leaves its name unregistered instead
    // of handing the manager a null factory. The remaining entries keep their relative order.
    for (int i = 0; i < count; ++i)
        if (types[i].factory) wm->AddWindowType(types[i].name, types[i].factory);
}
