// The pyramid puzzle: a square grid of sand cells with a number beside each
// row and under each column, how many pyramids it must hold. The player takes
// tiles from the holder on the left and drops them on free cells; palms block
// some cells. A level is won when every row and column count matches, in any
// arrangement; the next level's grid is one row and one column larger. After
// the last level the module is complete and "last_diag" plays; in the bonus
// use ("PyramidPuzzleUsage2") its closing bubble ends the game.
//
// Uses the puzzle HUD (its skip meter fills in 120 s) instead of the in-scene
// one, and never takes inventory items.
#pragma once

#include <memory>
#include <vector>

#include "bwlib/particles.h"
#include "puzzles/frame/PuzzleWindow.h"
#include "puzzles/frame/VePuzzleHud.h"
#include "puzzles/pyramid/PyramidPuzzleData.h"

class PyramidGridCell;
class PyramidTileHolder;
class TTextGraphic;

class PyramidPuzzle : public PuzzleWindow {
    PUZZLE_WINDOW_CLASS(PyramidPuzzle)

public:
    PyramidPuzzle();
    ~PyramidPuzzle() override;

    void Init(TWindowStyle& style) override;
    void Draw() override;
    bool OnTaskAnimate() override;
    bool OnMouseDown(const TPoint& point) override;
    bool OnMouseUp(const TPoint& point) override;
    bool OnMouseMove(const TPoint& point) override;
    bool OnKeyDown(char key, unsigned flags) override;
    void OnGameMessage(str message) override;
    void ReturnHeldItems() override;
    // What the board shows: the grid, the numbers of the rows and columns and
    // how many pyramids each holds now, every cell at its centre (free sand, a
    // palm or a pyramid), the holder with its tiles, and a tile in the hand.
    std::string DescribeState() const override;

    const PyramidPuzzleData& GetData() const { return data; }
    const std::vector<std::unique_ptr<PyramidGridCell>>& GetCells() const { return cells; }
    const PyramidTileHolder* GetHolder() const { return holder.get(); }
    const std::vector<int>& GetRowTargets() const { return rowTargets; }
    const std::vector<int>& GetColTargets() const { return colTargets; }
    int GetLevel() const { return level; }
    int GetRows() const { return rows; }
    int GetCols() const { return cols; }
    bool IsLocked() const { return locked; }
    const VePuzzleHud& GetPuzzleHud() const { return puzzleHud; }

private:
    void StartLevel();
    void BuildGrid();
    void BuildLevel();
    bool IsSolved();
    void NextLevel();
    void PutCarriedTileBack();

    PyramidPuzzleData data;
    std::vector<std::unique_ptr<PyramidGridCell>> cells;
    std::unique_ptr<PyramidTileHolder> holder;
    std::vector<VeImage*> palms;  // the cells own them
    std::vector<int> rowTargets, colTargets;
    std::vector<str> rowLabels, colLabels;
    int level = 0;
    int pyramidCount = 0;
    int rows = 0, cols = 0;
    int gridX = 0, gridY = 0;
    float rowLabelX = 510, colLabelY = 390;
    std::unique_ptr<TLuaParticleSystem> levelEndParticles;
    std::unique_ptr<TLuaParticleSystem> gemDust;
    TVec2 lastPlacedPos;
    TTextGraphic* labelText = nullptr;
    VePuzzleHud puzzleHud;
    bool locked = false;
    bool pendingLastDiag = false;
    boost::shared_ptr<TSound> roundCompleteSound;
    boost::shared_ptr<TSound> gameCompleteSound;
};
