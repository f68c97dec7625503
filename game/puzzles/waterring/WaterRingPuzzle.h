// The water-ring puzzle ("WaterRingPuzzleWindow"): in each level ripple rings
// appear one after the other at shuffled places of the pool, each with its own
// look and sound; the player then clicks them in the order they appeared. A
// wrong click costs one of the game's chances and replays the level 1.5 s
// later; with none left the game-over pop-up offers "reset" (the whole game
// again, reshuffled, all chances) or leaving. After the last level a fountain
// rises, the module is completed and the puzzle leaves for its
// "CalledTargetModule" 2.5 s later.
//
// Reads (constructor): its WaterRingData. Starts at the start message, once
// the intro bubble has closed or was not shown. Draws the rings, the fountain
// and the end dust over the level's pictures, under the HUD and the pop-up.
// Saves nothing: every visit starts at level 0.
#pragma once

#include <memory>
#include <vector>

#include <boost/shared_ptr.hpp>

#include "bwlib/particles.h"
#include "puzzles/frame/GameOverPopup.h"
#include "puzzles/frame/PuzzleExit.h"
#include "puzzles/frame/PuzzleTimer.h"
#include "puzzles/frame/PuzzleWindow.h"
#include "puzzles/waterring/WaterRing.h"
#include "puzzles/waterring/WaterRingData.h"

class WaterRingPuzzle : public PuzzleWindow {
    PUZZLE_WINDOW_CLASS(WaterRingPuzzle)

public:
    WaterRingPuzzle();
    ~WaterRingPuzzle() override;

    void Init(TWindowStyle& style) override;
    void Draw() override;
    bool OnMessage(TMessage* message) override;
    bool OnTaskAnimate() override;
    bool OnMouseDown(const TPoint& point) override;
    bool OnMouseUp(const TPoint& point) override;
    bool OnMouseMove(const TPoint& point) override;
    void OnGameMessage(str message) override;
    // The level, the chances, the ring rising now and the rings that wait for clicks.
    std::string DescribeState() const override;

    // Read access for tests.
    const WaterRingData& GetData() const { return data; }
    const std::vector<std::unique_ptr<WaterRing>>& GetRings() const { return rings; }
    int GetLevel() const { return level; }
    int GetChancesLeft() const { return chancesLeft; }
    bool IsGameOver() const { return gameOver; }
    bool RingsStarted() const { return ringsStarted; }
    bool IsRetrying() const { return retryTimer.IsRunning(); }
    bool HasFountain() const { return fountain != nullptr; }
    const PuzzleExit& GetExit() const { return exit; }
    const GameOverPopup& GetGameOverPopup() const { return gameOverPopup; }

private:
    void BuildLevel(int level, bool shuffle);
    void RetryLevel();
    void ClearRings();
    void UpdateChancesLabel(int count);
    void StartRings();
    void StartFirstRing();
    void LevelSolved();
    void WrongClick();

    WaterRingData data;
    std::vector<std::unique_ptr<WaterRing>> rings;
    int level = 0;
    int chancesLeft = 0;
    boost::shared_ptr<TSound> failureSound, victorySound, incorrectSound;
    std::unique_ptr<TLuaParticleSystem> fountain;
    bool levelWon = false, gameOver = false, ringsStarted = false;
    // The end dust, the level-end sound and the exit timer.
    PuzzleExit exit;
    PuzzleTimer nextLevelTimer, retryTimer;
    GameOverPopup gameOverPopup;
    str introBubble;
};
