// The clay pots ("ClayPotteryPuzzleUsage1", "ClayPotteryPuzzleUsage2"): a row
// of pots wearing shuffled lids. A click raises a lid; a click on the lid of a
// neighbouring pot swaps the two (they hover 1 s, fly across and settle), a
// lid two or more pots away changes nothing, the raised lid clicked again goes
// back. A level is won when every pot wears its own lid; 3 s later the next
// level is dealt. When the level timer runs out the reset bubble is shown and
// the same level is dealt anew. After the last level the module is completed
// and the closing bubble "last_diag" (which leads on) follows 3 s later. The
// skip meter fills in 120 s; "skip" is the module's (ModuleContainer).
//
// Reads (constructor): its ClayPotteryData; pictures from the fixed Chapter1
// folders. Uses the small puzzle HUD, not the in-scene one. Saves nothing.
#pragma once

#include <memory>
#include <vector>

#include <boost/shared_ptr.hpp>

#include "bwlib/particles.h"
#include "puzzles/claypottery/ClayPot.h"
#include "puzzles/claypottery/ClayPotteryData.h"
#include "puzzles/frame/PuzzleWindow.h"
#include "puzzles/frame/VePuzzleHud.h"

class ClayPotteryPuzzle : public PuzzleWindow {
    PUZZLE_WINDOW_CLASS(ClayPotteryPuzzle)

public:
    ClayPotteryPuzzle();
    ~ClayPotteryPuzzle() override;

    void Init(TWindowStyle& style) override;
    void Draw() override;
    bool OnTaskAnimate() override;
    bool OnMouseDown(const TPoint& point) override;
    bool OnMouseUp(const TPoint& point) override;
    bool OnMouseMove(const TPoint& point) override;
    bool OnKeyDown(char key, unsigned flags) override;
    void OnGameMessage(str message) override;
    // The level and, left to right, each pot's pattern and its lid's.
    std::string DescribeState() const override;

    // Read access for tests.
    const ClayPotteryData& GetData() const { return data; }
    const std::vector<std::unique_ptr<ClayPot>>& GetPots() const { return pots; }
    const std::vector<int>& GetPotNumbers() const { return potNumbers; }
    const std::vector<int>& GetLidNumbers() const { return lidNumbers; }
    int GetLevel() const { return level; }
    bool IsBusy() const { return busy; }
    bool IsTimedOut() const { return timedOut; }
    bool IsFinished() const { return finished; }
    VePuzzleHud& GetPuzzleHud() { return puzzleHud; }

    static str PotPath(int level, int number);
    static str LidPath(int level, int number);

private:
    void BuildPots(int n, int level, float x0, float y);
    void BuildLids(int n, int level, float x0, float y);
    void DealLevel();
    void RestartLevel();
    void DeletePots();
    bool AllMatched() const;
    int SelectedIndex() const;
    void SetProgressLabel();
    void LevelWon();
    bool HasLevel(int index) const { return index >= 0 && index < static_cast<int>(data.levels.size()); }

    std::vector<std::unique_ptr<ClayPot>> pots;
    std::vector<int> potNumbers, lidNumbers;
    bool finished = false;
    ClayPotteryData data;
    int level = 0;
    int firstIndex = 0, secondIndex = 0;
    bool busy = false;
    bool lastDiagDue = false, timedOut = false, swapPending = false, levelEndPending = false;
    std::unique_ptr<TLuaParticleSystem> potteryLevelEndParticles, levelEndParticles;
    boost::shared_ptr<TSound> lidUpSound, lidDownSound, lidSwapSound, roundResetSound, roundCompleteSound,
        gameCompleteSound;
    float levelEndClock = -1, swapClock = -1, lastDiagClock = -1;
    VePuzzleHud puzzleHud;
    bool pendingLastDiag = false;
};
