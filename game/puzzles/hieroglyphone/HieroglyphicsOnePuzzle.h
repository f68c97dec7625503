// The hieroglyph phrase puzzle. For each phrase the game picks a chain of
// adjacent grid cells and shows their pictures in a row at the top; the player
// clicks them on the grid in order, each one among the eight cells around the
// one before, and a wrong click clears the progress. A finished phrase breaks
// its cells, new pictures fall into the columns and the next phrase starts two
// seconds later. Each phrase has its own time: when it runs out the reset
// bubble opens and a new phrase of the same number follows. The bar at the
// bottom holds four spare pictures; one that matches the next item stands for
// its grid cell, and all four used gain a phrase. After the last phrase the
// module is complete and "last_diag" follows.
//
// Uses the puzzle HUD instead of the in-scene one. A level file that breaks the
// rules HieroglyphicsOnePuzzleData checks leaves the puzzle inert, with the
// reasons on standard error.
#pragma once

#include <memory>
#include <vector>

#include "bwlib/particles.h"
#include "puzzles/frame/PuzzleWindow.h"
#include "puzzles/frame/VePuzzleHud.h"
#include "puzzles/hieroglyphone/HieroglyphicsOneCell.h"
#include "puzzles/hieroglyphone/HieroglyphicsOnePuzzleData.h"
#include "puzzles/hieroglyphone/PhraseBonusBar.h"
#include "puzzles/hieroglyphone/PhraseChain.h"

class HieroglyphicsOnePuzzle : public PuzzleWindow {
    PUZZLE_WINDOW_CLASS(HieroglyphicsOnePuzzle)

public:
    HieroglyphicsOnePuzzle();

    void Init(TWindowStyle& style) override;
    void Draw() override;
    bool OnTaskAnimate() override;
    bool OnMouseDown(const TPoint& point) override;
    bool OnMouseUp(const TPoint& point) override;
    bool OnMouseMove(const TPoint& point) override;
    void OnGameMessage(str message) override;
    // The grid's pictures by cell, the phrase's pictures in order and how far it is read.
    std::string DescribeState() const override;

    const HieroglyphicsOnePuzzleData& GetData() const { return data; }
    const std::vector<std::unique_ptr<HieroglyphicsOneCell>>& GetCells() const { return cells; }
    const PhraseChain& GetPhrase() const { return phrase; }
    const PhraseBonusBar& GetBar() const { return bar; }
    const std::vector<int>& GetBonusFlags() const { return bonusFlags; }
    int GetPhraseIndex() const { return phraseIndex; }
    bool IsCompleted() const { return completed; }
    bool IsGameOver() const { return gameOver; }
    const VePuzzleHud& GetPuzzleHud() const { return puzzleHud; }

    // The flags of n phrases for a coin of 0 or 1 (the shuffle is the game's).
    static std::vector<int> MakeBonusFlags(int n, int coin);

private:
    void BuildGrid();
    void StartPhrase();
    bool AcceptStep(const HieroglyphicsOneCell& cell);
    void Advance(HieroglyphicsOneCell& cell);
    void ClearProgress();
    void CompletePhrase();
    void RefillUsedCells();
    void RefillCell(int i, int picture, str path);
    void NextPhrase();
    void RestartPhrase();
    std::vector<const HieroglyphicsOneCell*> ChooseForBar(size_t count) const;
    void FillBar();
    void RefreshBar();
    void UnmarkBarPicture();
    void UpdateLabel();
    bool AnyMoving() const;

    HieroglyphicsOnePuzzleData data;
    std::vector<std::unique_ptr<HieroglyphicsOneCell>> cells;
    PhraseChain phrase;
    PhraseBonusBar bar;
    int phraseIndex = 0;
    bool gameOver = false;
    bool barRefilledOnce = false;
    int phraseClock = -1;
    int markedBarPicture = -1;
    std::vector<int> bonusFlags;
    int nextPhraseClock = -1, barRefillClock = -1, endClock = -1;
    bool nextPhrasePending = false;
    bool endChatReady = true;
    bool inputEnabled = false;  // stays false for a module completed before
    bool inputBlocked = false;
    bool completed = false;
    VePuzzleHud puzzleHud;
    bool pendingLastDiag = false;
    std::unique_ptr<TLuaParticleSystem> levelCompleteEffect;
};
