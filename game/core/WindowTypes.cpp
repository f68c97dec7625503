#include "core/WindowTypes.h"

#include "bwlib/controls.h"
#include "bwlib/window.h"
#include "modules/Bubble.h"
#include "toolkit/TCustomTextEdit.h"

namespace {

// Every type name scripts may create, in registration order. A class that is
// not written yet has no factory here (its class is named in the comment); its
// issue puts the factory in its place. "TextEdit" stays last, so every text
// edit a script makes is the game's own.
const WindowType kWindowTypes[] = {
    {"GameWindow", nullptr},  // HOGameGarden
    {"LoadingBarWindow", nullptr},  // LoadingBar
    {"MainMenu", nullptr},  // TMainMenu
    {"OptionsWindow", nullptr},  // TOptions
    {"Slider", TSlider::ClassId()},
    {"HiscoresWindow", nullptr},  // HiscoresWindow
    {"ChoosePlayerWindow", nullptr},  // TChoosePlayer
    {"CreditsWindow", nullptr},  // TCredits
    {"ChatBubbleDialog", &Bubble::Create},
    {"RockScreenWindow", nullptr},  // RockScreen
    {"WaterRingPuzzleWindow", nullptr},  // WaterRingPuzzle
    {"WallLampPuzzleWindow", nullptr},  // WallLampPuzzle
    {"PatternMatchingGameWindow", nullptr},  // PatternMatchingGame
    {"HangingLampPuzzleWindow", nullptr},  // HangingLampPuzzle
    {"StoryPlayerWindow", nullptr},  // StoryPlayer
    {"GameEndPlayerWindow", nullptr},  // GameEndPlayer
    {"MapScreenChapter1", nullptr},  // MapScreenChapter
    {"CampWideViewScene", nullptr},  // ScreenWindow
    {"DesertHillScene", nullptr},  // ScreenWindow
    {"DesertOasisPathScene", nullptr},  // ScreenWindow
    {"DesertOasisSinkholeScene", nullptr},  // ScreenWindow
    {"DesertPath1Scene", nullptr},  // ScreenWindow
    {"DesertPath2Scene", nullptr},  // ScreenWindow
    {"DesertPathForkScene", nullptr},  // ScreenWindow
    {"TentInterior2Scene", nullptr},  // ScreenWindow
    {"TombEntranceScene", nullptr},  // ScreenWindow
    {"TombPassage1Scene", nullptr},  // ScreenWindow
    {"HieroglyphicsOnePuzzleUsage1", nullptr},  // HieroglyphicsOnePuzzle
    {"ClayPotteryPuzzleUsage1", nullptr},  // ClayPotteryPuzzle
    {"MapScreenChapter2", nullptr},  // MapScreenChapter
    {"TombMaze36", nullptr},  // ScreenWindow
    {"TombMaze37", nullptr},  // ScreenWindow
    {"TombMaze38", nullptr},  // ScreenWindow
    {"TombMaze39", nullptr},  // ScreenWindow
    {"TombMaze40", nullptr},  // ScreenWindow
    {"TombMaze41", nullptr},  // ScreenWindow
    {"TombMaze42", nullptr},  // ScreenWindow
    {"TombMaze43", nullptr},  // ScreenWindow
    {"TombMaze44", nullptr},  // ScreenWindow
    {"TombMaze45", nullptr},  // ScreenWindow
    {"TombMaze46", nullptr},  // ScreenWindow
    {"TombMaze47", nullptr},  // ScreenWindow
    {"TombMaze48", nullptr},  // ScreenWindow
    {"TombMaze49", nullptr},  // ScreenWindow
    {"MapScreenChapter3", nullptr},  // MapScreenChapter
    {"PyramidEntranceScene", nullptr},  // ScreenWindow
    {"PyramidExitScene", nullptr},  // ScreenWindow
    {"HieroglyphicRoomScene", nullptr},  // ScreenWindow
    {"PyramidHall1Scene", nullptr},  // ScreenWindow
    {"PyramidHall2Scene", nullptr},  // ScreenWindow
    {"PyramidHall3Scene", nullptr},  // ScreenWindow
    {"PyramidBaseScene", nullptr},  // ScreenWindow
    {"PyramidPuzzleUsage1", nullptr},  // PyramidPuzzle
    {"HieroglyphicTwoPuzzle", nullptr},  // HieroglyphicTwoPuzzle
    {"HieroglyphicTwoPuzzleUsage1", nullptr},  // HieroglyphicTwoPuzzle
    {"MapScreenChapter4", nullptr},  // MapScreenChapter
    {"SphinxPassageScene", nullptr},  // ScreenWindow
    {"SphinxScene", nullptr},  // ScreenWindow
    {"SarcophagusPuzzle", nullptr},  // SarcophagusPuzzle
    {"SarcophagusScene", nullptr},  // ScreenWindow
    {"SphinxEntranceScene", nullptr},  // ScreenWindow
    {"PyramidPuzzleUsage2", nullptr},  // PyramidPuzzle
    {"ClayPotteryPuzzleUsage2", nullptr},  // ClayPotteryPuzzle
    {"PublisherLogoWindow", nullptr},  // PublisherLogo
    {"DeveloperLogoWindow", nullptr},  // DeveloperLogo
    {"TitleLogoWindow", nullptr},  // TitleLogo
    {"HieroglyphicsOnePuzzle", nullptr},  // HieroglyphicsOnePuzzle
    {"TextEdit", &TCustomTextEdit::Create},
};

}  // namespace

const WindowType* GetWindowTypes(int& count)
{
    count = static_cast<int>(sizeof kWindowTypes / sizeof kWindowTypes[0]);
    return kWindowTypes;
}

void RegisterWindowTypes(TWindowManager* wm)
{
    if (!wm) return;
    int count = 0;
    const WindowType* types = GetWindowTypes(count);
    for (int i = 0; i < count; ++i)
        if (types[i].factory) wm->AddWindowType(types[i].name, types[i].factory);
}
