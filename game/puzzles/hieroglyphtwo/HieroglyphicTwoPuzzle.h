// The hieroglyph tile wall. Every 2 s a copy of one of the wall's tiles slides
// into the row of twelve at the top; clicking a wall tile of the same picture
// breaks the row tile (a locked one first only unlocks), drops a new tile into
// the wall's column and counts one match. Bonus tiles light the bugs below;
// four lit clear the row. A row tile turns grey after 20 s and cannot be
// matched; a full row whose last tile is grey restarts the level 20 s later.
// A level ends when its number of tiles is matched; after the last the module
// is complete and "last_diag" follows.
//
// Uses the puzzle HUD instead of the in-scene one. A level file that breaks the
// rules HieroglyphicTwoPuzzleData checks leaves the puzzle inert, with the
// reasons on standard error.
#pragma once

#include <memory>
#include <vector>

#include "bwlib/particles.h"
#include "puzzles/frame/PuzzleWindow.h"
#include "puzzles/frame/VePuzzleHud.h"
#include "puzzles/hieroglyphtwo/BugProgressBar.h"
#include "puzzles/hieroglyphtwo/HieroglyphicTile.h"
#include "puzzles/hieroglyphtwo/HieroglyphicTileBoard.h"
#include "puzzles/hieroglyphtwo/HieroglyphicTwoPuzzleData.h"

// One tile of the current level's list to send into the row.
struct HieroglyphicTileSpec {
    int cellIndex;
    bool locked;
    bool bonus;
};

class HieroglyphicTwoPuzzle : public PuzzleWindow {
    PUZZLE_WINDOW_CLASS(HieroglyphicTwoPuzzle)

public:
    HieroglyphicTwoPuzzle();

    void Init(TWindowStyle& style) override;
    void Draw() override;
    bool OnTaskAnimate() override;
    bool OnMouseDown(const TPoint& point) override;
    bool OnMouseUp(const TPoint& point) override;
    bool OnMouseMove(const TPoint& point) override;
    bool OnKeyDown(char key, unsigned flags) override;
    void OnGameMessage(str message) override;
    // What the wall shows: its tiles (still falling or in place) and the top
    // row's, each by its sign at its centre, locked, bonus or grey; the tiles
    // still sliding in; the lit bugs and the count the HUD shows.
    std::string DescribeState() const override;

    const HieroglyphicTwoPuzzleData& GetData() const { return data; }
    const HieroglyphicTileBoard* GetBoard() const { return board.get(); }
    const BugProgressBar& GetBugBar() const { return bugBar; }
    const std::vector<std::unique_ptr<HieroglyphicTile>>& GetGridTiles() const { return gridTiles; }
    const std::vector<HieroglyphicTileSpec>& GetSpecs() const { return specs; }
    int GetMatched() const { return matched; }
    unsigned GetLevelIndex() const { return levelIndex; }
    bool IsCompleted() const { return completed; }
    bool IsInputLocked() const { return inputLocked; }
    const VePuzzleHud& GetPuzzleHud() const { return puzzleHud; }

private:
    const HieroglyphicTwoLevel& Level() const;
    void SetLabel(const char* format, int done);
    void StartLevel();
    void BuildGrid();
    void BuildSpecs();
    void AddNextTile();
    void ReplaceTile(int i);
    void ClearBoard();

    std::unique_ptr<HieroglyphicTileBoard> board;  // null when the module was completed at entry
    BugProgressBar bugBar;
    std::vector<std::unique_ptr<HieroglyphicTile>> gridTiles;
    float arrivalClock = -1;
    bool endChatReady = true;
    int endClock = -1;
    bool inputLocked = false;
    int matched = 0;
    int resetClock = -1;
    unsigned levelIndex = 0;
    std::vector<HieroglyphicTileSpec> specs;
    unsigned nextSpec = 0;
    VePuzzleHud puzzleHud;
    HieroglyphicTwoPuzzleData data;
    bool pendingLastDiag = false;
    bool completed = false;
    std::unique_ptr<TLuaParticleSystem> levelCompleteEffect;
};
