// The hieroglyph phrase puzzle, played through the harness on chapter 1's
// data: the neighbour rule and what a wrong click clears, the bar standing for
// a grid cell and four used gaining a phrase, the time-out's new phrase of the
// same number, re-entry after completion, and the data the puzzle refuses.
// The phrase choice is checked over many seeds on its own.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>

#include "puzzles/PuzzlesFixture.h"
#include "puzzles/hieroglyphone/HieroglyphicsOnePuzzle.h"

TEST(PhraseChainTest, EveryChoiceIsAChainOfNeighboursFoundWithinTheBound)
{
    struct Grid {
        int rows, cols;
    };
    // A single row only has chains that start near its ends: the walk must back up.
    const Grid grids[] = {{1, 2}, {1, 5}, {2, 2}, {3, 3}, {4, 4}, {2, 7}, {6, 6}};
    for (const Grid& g : grids)
        for (int steps = 1; steps < g.rows * g.cols; ++steps) {
            std::mt19937 rng(static_cast<unsigned>(g.rows * 100 + g.cols * 10 + steps));
            for (int seed = 0; seed < 1000; ++seed) {
                int visits = 0;
                const std::vector<int> chain =
                    PhraseChain::Pick(g.rows, g.cols, steps, [&] { return static_cast<int>(rng() >> 1); }, &visits);
                ASSERT_EQ(chain.size(), static_cast<size_t>(steps + 1)) << g.rows << "x" << g.cols << " steps " << steps;
                ASSERT_LE(visits, PhraseChain::kMaxVisits + g.rows * g.cols);
                ASSERT_EQ(std::set<int>(chain.begin(), chain.end()).size(), chain.size()) << "a cell twice";
                for (size_t k = 1; k < chain.size(); ++k) {
                    const std::vector<int> around = PhraseChain::Neighbours(chain[k - 1], g.rows, g.cols);
                    ASSERT_NE(std::find(around.begin(), around.end(), chain[k]), around.end())
                        << chain[k] << " does not touch " << chain[k - 1];
                }
            }
        }
    // No chain longer than the grid: nothing, at once.
    EXPECT_TRUE(PhraseChain::Pick(2, 2, 4, [] { return 0; }).empty());
    // The eight around a middle cell, in the fixed order; a corner has three.
    EXPECT_EQ(PhraseChain::Neighbours(4, 3, 3), (std::vector<int>{3, 5, 7, 1, 0, 2, 6, 8}));
    EXPECT_EQ(PhraseChain::Neighbours(0, 3, 3), (std::vector<int>{1, 3, 4}));
}

TEST(PhraseBonusFlagsTest, FourFlagsThenTheRestAndAlwaysAClosingZero)
{
    EXPECT_EQ(HieroglyphicsOnePuzzle::MakeBonusFlags(8, 1), (std::vector<int>{1, 1, 1, 1, 0, 1, 1, 0}));
    EXPECT_EQ(HieroglyphicsOnePuzzle::MakeBonusFlags(3, 1), (std::vector<int>{1, 1, 1, 1, 0, 0}));
    const std::vector<int> shuffled = HieroglyphicsOnePuzzle::MakeBonusFlags(8, 0);
    ASSERT_EQ(shuffled.size(), 8u);
    EXPECT_EQ(std::count(shuffled.begin(), shuffled.end(), 1), 4);
    EXPECT_EQ(shuffled.back(), 0);
}

class HieroglyphicsOneTest : public PuzzlesFixture {
protected:
    void Enter(const std::string& fixture = "")
    {
        if (!fixture.empty()) {
            ShutDown();
            Boot(fixture);
        }
        Open("HieroglyphicsOnePuzzleUsage1");
        CloseBubbles();
        h->Advance(100);
    }

    HieroglyphicsOnePuzzle* Puzzle() const { return dynamic_cast<HieroglyphicsOnePuzzle*>(Module()); }

    static TPoint At(const HieroglyphicsOneCell& cell)
    {
        TVec2 p = cell.image->GetPosition();
        return TPoint(static_cast<int>(p.x), static_cast<int>(p.y));
    }
    void Press(const HieroglyphicsOneCell& cell)
    {
        TPoint p = At(cell);
        h->Click(p.x, p.y);
        h->Advance(50);
    }
    const HieroglyphicsOneCell& Cell(int id) const { return *Puzzle()->GetCells()[static_cast<size_t>(id)]; }
    int Marked() const
    {
        int n = 0;
        for (const std::unique_ptr<HieroglyphicsOneCell>& cell : Puzzle()->GetCells()) n += cell->marked;
        return n;
    }
    // The phrase's cells in order (its copies keep their cells' ids).
    std::vector<int> PhraseIds() const
    {
        std::vector<int> ids;
        for (const std::unique_ptr<HieroglyphicsOneCell>& item : Puzzle()->GetPhrase().items) ids.push_back(item->id);
        return ids;
    }
    // The rest of the phrase on the grid, or through the bar when useBar and a
    // spare shows the next item; then the two seconds and the falls.
    void Finish(bool useBar)
    {
        const std::vector<int> ids = PhraseIds();
        for (size_t k = static_cast<size_t>(Puzzle()->GetPhrase().cursor); k < ids.size(); ++k) {
            const HieroglyphicsOneCell* spare = nullptr;
            if (useBar)
                for (const std::unique_ptr<HieroglyphicsOneCell>& p : Puzzle()->GetBar().pictures)
                    if (!p->marked && p->picture == Cell(ids[k]).picture) spare = p.get();
            Press(spare ? *spare : Cell(ids[k]));
        }
        h->Advance(2100);
        h->Advance(1000);
    }
    str Label() const { return Puzzle()->GetPuzzleHud().GetProgressLabel().GetText(); }
};

TEST_F(HieroglyphicsOneTest, EachClickMustTouchTheLastAcceptedCellAndAWrongOneClearsTheProgress)
{
    Enter();
    ASSERT_NE(Puzzle(), nullptr);
    ASSERT_EQ(Puzzle()->GetCells().size(), 16u);
    const std::vector<int> ids = PhraseIds();
    ASSERT_EQ(ids.size(), 3u) << "two steps: three cells";
    EXPECT_EQ(Label(), "0/3");

    Press(Cell(ids[0]));
    EXPECT_EQ(Puzzle()->GetPhrase().cursor, 1);
    EXPECT_TRUE(Cell(ids[0]).marked);

    // A cell that does not touch the first one (its picture cannot be the next one's).
    const std::vector<int> around = PhraseChain::Neighbours(ids[0], 4, 4);
    int far = -1;
    for (int i = 0; i < 16 && far < 0; ++i)
        if (i != ids[0] && std::find(around.begin(), around.end(), i) == around.end()) far = i;
    Press(Cell(far));
    EXPECT_EQ(Puzzle()->GetPhrase().cursor, 0);
    EXPECT_EQ(Marked(), 0);

    // In order, each touching the one before: the phrase is read.
    Press(Cell(ids[0]));
    Press(Cell(ids[1]));
    Press(Cell(ids[2]));
    EXPECT_EQ(Puzzle()->GetPhraseIndex(), 1);
    EXPECT_TRUE(Puzzle()->GetPhrase().items.empty()) << "the next phrase waits two seconds";
    h->Advance(2100);
    EXPECT_EQ(PhraseIds().size(), 3u);
    EXPECT_EQ(Label(), "1/3");
    for (const std::unique_ptr<HieroglyphicsOneCell>& cell : Puzzle()->GetCells())
        EXPECT_NE(cell->image, nullptr) << "every broken cell was refilled";
}

TEST_F(HieroglyphicsOneTest, ABarPictureStandsForItsCellAndFourUsedGainAPhrase)
{
    Enter("glyphs/manyphrases");
    ASSERT_NE(Puzzle(), nullptr);
    ASSERT_EQ(Puzzle()->GetBar().pictures.size(), 4u);
    const std::vector<int> ids = PhraseIds();
    const HieroglyphicsOneCell* key = Puzzle()->GetBar().FirstWith(Cell(ids[0]).picture);
    ASSERT_NE(key, nullptr) << "the bar shows the phrase's first sign";

    Press(*key);
    EXPECT_EQ(Puzzle()->GetPhrase().cursor, 1);
    EXPECT_TRUE(Cell(ids[0]).marked) << "the bar picture counts as its grid cell";
    EXPECT_TRUE(key->marked);
    Finish(false);
    ASSERT_EQ(Puzzle()->GetPhraseIndex(), 1);

    // Use the bar wherever it helps: once all four are used the next phrase
    // counts twice, and the bar is filled again.
    int before = -1;
    for (int round = 0; round < 8 && !Puzzle()->IsGameOver(); ++round) {
        before = Puzzle()->GetPhraseIndex();
        Finish(true);
        if (Puzzle()->GetPhraseIndex() != before + 1) break;
    }
    ASSERT_GE(before, 1);
    EXPECT_EQ(Puzzle()->GetPhraseIndex(), before + 2) << "four bar pictures used gain one phrase";
    EXPECT_EQ(Label(), str::format("%d/10", before + 2));
    if (!Puzzle()->IsGameOver()) {
        EXPECT_EQ(Puzzle()->GetBar().pictures.size(), 4u);
        EXPECT_FALSE(Puzzle()->GetBar().AllMarked()) << "a new bar";
    }
}

TEST_F(HieroglyphicsOneTest, ATimeOutShowsTheResetBubbleAndANewPhraseOfTheSameNumber)
{
    Enter("glyphs/timeout");
    ASSERT_NE(Puzzle(), nullptr);
    Press(Cell(PhraseIds()[0]));
    ASSERT_EQ(Puzzle()->GetPhrase().cursor, 1);
    h->Advance(3000);
    EXPECT_EQ(TopBubble(), "reset_chatBubble");
    CloseBubbles();
    h->Advance(100);
    EXPECT_EQ(Puzzle()->GetPhraseIndex(), 0);
    EXPECT_EQ(Label(), "0/3");
    EXPECT_EQ(PhraseIds().size(), 3u);
    EXPECT_EQ(Puzzle()->GetPhrase().cursor, 0);
    EXPECT_EQ(Marked(), 0);
    // The new phrase plays as any other, with its own time again.
    Finish(false);
    EXPECT_EQ(Puzzle()->GetPhraseIndex(), 1);
}

TEST_F(HieroglyphicsOneTest, TheLastPhraseCompletesTheModuleAndReEntryShowsOnlyTheLastBubble)
{
    Enter();
    for (int k = 0; k < 3 && !Puzzle()->IsGameOver(); ++k) Finish(false);
    EXPECT_TRUE(Puzzle()->IsGameOver());
    EXPECT_TRUE(ModuleRegistry::GetInstance().IsCompleted("HieroglyphicsOnePuzzleUsage1"));
    EXPECT_EQ(Label(), "3/3");
    EXPECT_EQ(TopBubble(), "") << "the last bubble comes three seconds after the end";
    h->Advance(2000);
    EXPECT_EQ(TopBubble(), "last_diag");
    CloseBubbles();

    // Back from the scene: no wall, the full count, the last bubble once more.
    Open("TombEntranceScene");
    CloseBubbles();
    Open("HieroglyphicsOnePuzzleUsage1");
    h->Advance(100);
    ASSERT_NE(Puzzle(), nullptr);
    EXPECT_TRUE(Puzzle()->GetCells().empty());
    EXPECT_EQ(Label(), "3/3");
    EXPECT_EQ(TopBubble(), "last_diag");
}

TEST_F(HieroglyphicsOneTest, ChapterFoursPanelReadsFourPhrasesOfFourSignsAndOpensTheTreasureChamber)
{
    ModuleRegistry::GetInstance().SelectChapter(4);
    Open("HieroglyphicsOnePuzzle");
    CloseBubbles();
    h->Advance(100);
    ASSERT_NE(Puzzle(), nullptr);
    ASSERT_EQ(Puzzle()->GetCells().size(), 16u);
    EXPECT_EQ(PhraseIds().size(), 4u) << "three steps: four signs";
    EXPECT_EQ(Label(), "0/4");
    EXPECT_TRUE(Shot("glyphs-sphinx"));
    for (int k = 0; k < 4 && !Puzzle()->IsGameOver(); ++k) Finish(false);
    EXPECT_TRUE(Puzzle()->IsGameOver());
    EXPECT_EQ(Label(), "4/4");
    EXPECT_TRUE(ModuleRegistry::GetInstance().IsCompleted("HieroglyphicsOnePuzzle"));
    h->Advance(2000);
    EXPECT_EQ(TopBubble(), "last_diag");
    CloseBubbles();
    h->Advance(1500);
    EXPECT_EQ(h->TopName(), "SphinxChamberHOG") << "the panel opens the only way into the treasure chamber";
}

TEST_F(HieroglyphicsOneTest, AFileWithoutATimeForEveryPhraseGivesAnInertWall)
{
    testing::internal::CaptureStderr();
    Enter("glyphs/badphrase");
    const std::string err = testing::internal::GetCapturedStderr();
    ASSERT_NE(Puzzle(), nullptr);
    EXPECT_NE(err.find("fewer phrase times than numOfPhrases"), std::string::npos) << err;
    EXPECT_TRUE(Puzzle()->GetCells().empty());
    h->Click(400, 250);
    h->Advance(5000);
    EXPECT_EQ(TopBubble(), "");
}
