// The inlay tiles: every picture lies on two tiles of a shuffled grid. Two
// equal tiles picked one after the other fade away; two different ones go
// back and cost a chance; with none left the game-over pop-up offers a new
// game ("reset") or leaving ("gameOverDialogNo"). When every pair is found,
// dust rises, the module is completed and the player goes on. On the first
// visit the tiles are laid down one by one; the flag "_isTilesPlaced" shows
// the board at once on later visits. Found pairs are not saved.
//
// Keeps the in-scene HUD ("numChances", "help"); the base handler runs first.
#pragma once

#include <memory>
#include <vector>

#include "puzzles/frame/GameOverPopup.h"
#include "puzzles/frame/PuzzleExit.h"
#include "puzzles/frame/PuzzleWindow.h"
#include "puzzles/patternmatching/PatternMatchingData.h"
#include "toolkit/VeImage.h"

class PatternMatchingTile;

class PatternMatchingGame : public PuzzleWindow {
    PUZZLE_WINDOW_CLASS(PatternMatchingGame)

public:
    PatternMatchingGame();
    ~PatternMatchingGame() override;

    void Init(TWindowStyle& style) override;
    void Draw() override;
    bool OnMessage(TMessage* message) override;
    bool OnTaskAnimate() override;
    bool OnMouseDown(const TPoint& point) override;
    void OnGameMessage(str message) override;
    // The tiles on the board with their pictures, the picked ones marked; the
    // chances left; whether the board is being laid, played or won.
    std::string DescribeState() const override;

    const PatternMatchingData& GetData() const { return data; }
    const std::vector<std::unique_ptr<PatternMatchingTile>>& GetTiles() const { return tiles; }
    int GetState() const { return state; }
    int GetChancesLeft() const { return chancesLeft; }
    bool IsGameOver() const { return gameOver; }
    bool AllMatched() const { return allMatched; }
    const GameOverPopup& GetGameOverPopup() const { return gameOverPopup; }

private:
    void StartGame();
    void LayoutBoard();
    void StartPlay();
    void OnTileSelected(int index);
    void UpdateChancesLabel(int count) { SetChancesLabel(count); }

    int state = 2;
    VeImage layerImage;
    VeImage background;
    int firstPick = -1, secondPick = -1;
    std::vector<std::unique_ptr<PatternMatchingTile>> tiles;
    PatternMatchingData data;
    GameOverPopup gameOverPopup;
    PuzzleExit exit;
    int layTimer = -1;
    int shownCount = 0;
    int chancesLeft = 0;
    boost::shared_ptr<TSound> victorySound, failureSound, tileClickSound, sameTileSound, gameOverSound,
        tileAppearSound;
    bool allMatched = false;
    bool gameOver = false;
    bool playPrepared = false;
    bool started = false;
};
