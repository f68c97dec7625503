// The pyramid puzzle: the dealt numbers always have a solution, tiles go from
// the holder onto free sand only, any arrangement with the right counts wins,
// the grid grows by a row and a column per level, and the last board ends
// the puzzle (the bonus use with the ending movie).
#include <gtest/gtest.h>

#include <random>

#include "modules/ChatBubbleDialog.h"
#include "puzzles/pyramid/PyramidGridCell.h"
#include "puzzles/pyramid/PyramidPuzzle.h"
#include "puzzles/pyramid/PyramidTileHolder.h"
#include "scenes/ScenesFixture.h"

// Checks the dealing rules on their own first, then plays whole boards through the harness. The
// layout test calls the static functions of the puzzle data with its own source of rolls and needs
// no running game. The played tests take a tile from the holder onto the cursor and drop it on a
// cell; Solve does this for the cells marked as pyramids in the deal, one board per call. A
// finished board is replaced by a larger one or locks the puzzle, so cells and counts are read
// again after each.
TEST(PyramidLayoutTest, RowsKeepThePartsRollsAndEveryDealHasASolutionInsideTheGrid)
{
    // Rolls 0, 0, 2 on three rows: once two rows rolled 0 the rest get 1.
    std::vector<int> rolls = {0, 0, 2};
    size_t k = 0;
    PyramidLayout fixed = PyramidPuzzleData::MakeLayout(3, 3, 3, [&] { return rolls[k++]; });
    // The first 0 stands, the second becomes 1, and the 2 also comes out as 1.
    EXPECT_EQ(fixed.rowTargets, (std::vector<int>{0, 1, 1}));

    // Any arrangement with the counts wins, not only the dealt one.
    const std::vector<int> rowTargets = {1, 1, 0}, colTargets = {1, 1, 0};
    // Cells are numbered row by row. This one fills cells 0 and 4, the next fills 1 and 3; both
    // give one pyramid in each of the first two rows and columns.
    const std::vector<bool> dealt = {1, 0, 0, 0, 1, 0, 0, 0, 0};
    const std::vector<bool> other = {0, 1, 0, 1, 0, 0, 0, 0, 0};
    // Cells 0 and 1 fit the columns, but the first row then has two and the second none.
    const std::vector<bool> wrong = {1, 1, 0, 0, 0, 0, 0, 0, 0};
    EXPECT_TRUE(PyramidPuzzleData::CountsMet(dealt, 3, 3, rowTargets, colTargets));
    EXPECT_TRUE(PyramidPuzzleData::CountsMet(other, 3, 3, rowTargets, colTargets));
    EXPECT_FALSE(PyramidPuzzleData::CountsMet(wrong, 3, 3, rowTargets, colTargets));

    // Every grid the data may use, every count of pyramids, a thousand deals each.
    for (int w = 3; w <= 8; ++w)
        for (int n = 2; n <= w; ++n) {
            // The seed depends on the size alone, 302 for w = 3 and n = 2, so a failing deal comes
            // again on the next run. The two loops make 27 pairs, or 27000 deals.
            std::mt19937 rng(static_cast<unsigned>(w * 100 + n));
            for (int seed = 0; seed < 1000; ++seed) {
                // The generator gives 32 bits; dropping one keeps the roll from turning negative
                // as an int.
                PyramidLayout layout = PyramidPuzzleData::MakeLayout(w, w, n, [&] { return static_cast<int>(rng() >> 1); });
                int total = 0;
                for (int r = 0; r < w; ++r) {
                    int inRow = 0;
                    for (int c = 0; c < w; ++c) inRow += layout.pattern[r * w + c];
                    ASSERT_EQ(inRow, layout.rowTargets[r]) << w << "x" << w << " n=" << n;
                    ASSERT_LT(inRow, w) << "every row keeps a cell for its palm";
                    total += inRow;
                }
                for (int c = 0; c < w; ++c) {
                    int inCol = 0;
                    for (int r = 0; r < w; ++r) inCol += layout.pattern[r * w + c];
                    ASSERT_EQ(inCol, layout.colTargets[c]);
                    // With n = 2 no column may hold more than one pyramid.
                    ASSERT_LE(inCol, n - 1);
                }
                ASSERT_EQ(total, layout.pyramidCount);
            }
        }
}

class PyramidTest : public ScenesFixture {
protected:
    void Enter(const str& module, int chapter)
    {
        ModuleRegistry::GetInstance().SelectChapter(chapter);
        Open(module);
        CloseBubbles();
        h->Advance(300);
    }

    PyramidPuzzle* Puzzle() const { return dynamic_cast<PyramidPuzzle*>(Module()); }

    TPoint At(const PyramidGridCell& cell) const
    {
        TVec2 p = cell.GetPosition();
        return TPoint(static_cast<int>(p.x), static_cast<int>(p.y));
    }

    void TakeTile()
    {
        // A fixed point on the holder; the tile taken hangs on the cursor until it is dropped or
        // put back.
        h->Click(115, 170);
        h->Advance(50);
    }

    void DropOn(const PyramidGridCell& cell)
    {
        TPoint p = At(cell);
        // The pointer is moved to the cell before the press, so the carried tile is already there
        // when the click comes.
        h->MouseMove(p.x, p.y);
        h->Click(p.x, p.y);
        h->Advance(50);
    }

    // Places the dealt solution.
    void Solve()
    {
        // The solution is copied before the first drop, because the last one may replace all the
        // cells with those of the next board.
        std::vector<bool> want(Puzzle()->GetCells().size());
        for (size_t i = 0; i < want.size(); ++i) want[i] = Puzzle()->GetCells()[i]->hasPyramid;
        const int level = Puzzle()->GetLevel();
        for (size_t i = 0; i < want.size(); ++i) {
            if (!want[i]) continue;
            TakeTile();
            DropOn(*Puzzle()->GetCells()[i]);
            // Stops as soon as the board is won. The flags belong to the old board: after 3x3
            // there are 9 of them for 16 new cells, and going on would spoil the new level.
            if (Puzzle()->GetLevel() != level || Puzzle()->IsLocked()) return;
        }
    }

    str TopBubble() const
    {
        // The cast gives null for an empty stack as well as for a dialog of another kind, and both
        // come out as an empty name.
        ChatBubbleDialog* bubble = dynamic_cast<ChatBubbleDialog*>(Dialogs()->GetTop());
        return bubble ? bubble->GetName() : str();
    }
};

TEST_F(PyramidTest, TilesGoFromTheHolderOntoFreeSandOnly)
{
    Enter("PyramidPuzzleUsage1", 3);
    ASSERT_NE(Puzzle(), nullptr);
    const int tiles = Puzzle()->GetHolder()->GetTileCount();
    ASSERT_GT(tiles, 0);

    TakeTile();
    EXPECT_TRUE(VeCursorMgr::GetInstance()->HasObject());
    EXPECT_EQ(Puzzle()->GetHolder()->GetTileCount(), tiles - 1);

    // A palm takes nothing: the tile stays in the hand.
    for (const std::unique_ptr<PyramidGridCell>& cell : Puzzle()->GetCells())
        if (cell->IsFixed()) {
            DropOn(*cell);
            break;
        }
    // The tile taken at the start is still in the hand, which the Escape step below relies on.
    EXPECT_TRUE(VeCursorMgr::GetInstance()->HasObject());

    // Escape puts it back into the holder.
    h->Key(TEvent::kEscape);
    h->Advance(50);
    EXPECT_FALSE(VeCursorMgr::GetInstance()->HasObject());
    EXPECT_EQ(Puzzle()->GetHolder()->GetTileCount(), tiles);
    CloseBubbles();  // the pause dialog Escape opened
    // A dialog that is no bubble may still be open; a second Escape closes it, so that the next
    // clicks reach the board.
    if (!Dialogs()->IsEmpty()) {
        h->Key(TEvent::kEscape);
        h->Advance(800);
    }

    // On free sand it stays; a second tile on the same cell does not.
    const PyramidGridCell* free = nullptr;
    for (const std::unique_ptr<PyramidGridCell>& cell : Puzzle()->GetCells())
        if (!cell->IsFixed()) {
            free = cell.get();
            break;
        }
    TakeTile();
    DropOn(*free);
    EXPECT_TRUE(free->IsOccupied());
    TakeTile();
    DropOn(*free);
    // The first tile keeps its cell and the second stays on the cursor.
    EXPECT_TRUE(VeCursorMgr::GetInstance()->HasObject()) << "tiles are not swapped";
}

TEST_F(PyramidTest, ASolvedBoardLeadsToOneMoreRowAndColumn)
{
    Enter("PyramidPuzzleUsage1", 3);
    Solve();
    // Levels count from 0, so 1 is the second board.
    EXPECT_EQ(Puzzle()->GetLevel(), 1);
    EXPECT_EQ(Puzzle()->GetRows(), 4);
    EXPECT_EQ(Puzzle()->GetCols(), 4);
    EXPECT_EQ(Puzzle()->GetCells().size(), 16u);
    // The pyramids are counted afresh from the new cells, as their number depends on the deal.
    EXPECT_EQ(Puzzle()->GetHolder()->GetTileCount(), [&] {
        int n = 0;
        for (const std::unique_ptr<PyramidGridCell>& cell : Puzzle()->GetCells()) n += cell->hasPyramid;
        return n;
    }()) << "one tile per pyramid of the new board";
}

TEST_F(PyramidTest, TheLastBoardCompletesThePuzzleAndLocksIt)
{
    Enter("PyramidPuzzleUsage1", 3);
    for (int level = 0; level < Puzzle()->GetData().NumLevels(); ++level) Solve();
    EXPECT_TRUE(Puzzle()->IsLocked());
    EXPECT_TRUE(ModuleRegistry::GetInstance().IsCompleted("PyramidPuzzleUsage1"));
    h->Advance(100);
    EXPECT_EQ(TopBubble(), "last_diag");
    CloseBubbles();
    TakeTile();
    EXPECT_FALSE(VeCursorMgr::GetInstance()->HasObject()) << "presses are ignored after the last board";
}

TEST_F(PyramidTest, TheSkipMeterFillsInTwoMinutesAndSkipCompletesTheModule)
{
    Enter("PyramidPuzzleUsage1", 3);
    h->Advance(100000);
    // After 100 s the meter must not be full yet; the next 22 s carry it past 120 s.
    EXPECT_NE(Puzzle()->GetPuzzleHud().GetSkipText(), "SKIP");
    h->Advance(22000);
    EXPECT_EQ(Puzzle()->GetPuzzleHud().GetSkipText(), "SKIP");
    // The click falls on the skip text, and completion follows without a single board being
    // solved.
    h->Click(165, 561);
    h->Advance(100);
    EXPECT_TRUE(ModuleRegistry::GetInstance().IsCompleted("PyramidPuzzleUsage1"));
    EXPECT_EQ(TopBubble(), "last_diag");
}

TEST_F(PyramidTest, APressOnTheHiddenBarTakesNoItem)
{
    GiveItem("dates");
    Enter("PyramidPuzzleUsage1", 3);
    const TPoint slot = SlotOf("dates");
    // A slot off the screen would make the press miss, and the test would pass for nothing.
    ASSERT_GE(slot.x, 0);
    h->Click(slot.x, slot.y);
    h->Advance(100);
    EXPECT_TRUE(Bar()->HasItem("dates"));
    EXPECT_FALSE(VeCursorMgr::GetInstance()->HasObject());
}

TEST_F(PyramidTest, TheBonusBoardEndsTheGameWithTheEndingMovie)
{
    Enter("PyramidPuzzleUsage2", 4);
    ASSERT_NE(Puzzle(), nullptr);
    for (int level = 0; level < Puzzle()->GetData().NumLevels(); ++level) Solve();
    h->Advance(100);
    // In this use the last bubble carries the module's name in front, unlike the plain "last_diag"
    // of the other.
    EXPECT_EQ(TopBubble(), "PyramidPuzzleUsage2_last_diag");
    CloseBubbles();
    // The bubble has to be closed first; the movie's container is then on top within 1.5 s.
    h->Advance(1500);
    EXPECT_EQ(h->TopName(), "FlashContainer");
}
