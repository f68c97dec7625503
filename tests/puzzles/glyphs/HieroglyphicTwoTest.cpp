// The hieroglyph tile wall, played through the harness on chapter 3's data:
// locked tiles, grey tiles, the bugs and the row they clear, the level end at
// its total (two levels with the same total), the restart of a full grey row,
// re-entry after completion and a level file without levels.
#include <gtest/gtest.h>

#include "puzzles/PuzzlesFixture.h"
#include "puzzles/hieroglyphtwo/HieroglyphicTwoPuzzle.h"

// Drives the wall by clicks and simulated time alone and reads the outcome back from the puzzle,
// its board and its label. A round has two steps: time runs until a tile in the row has a still
// counterpart on the wall, then that wall tile is clicked; MatchUntil repeats this up to a target
// count or a change of level. The helpers reach through the open module and its board without
// checking either, so a test has to enter and find both present before it uses them.
class HieroglyphicTwoTest : public PuzzlesFixture {
protected:
    // An empty name keeps the data the base fixture booted. A named one needs the running game
    // shut down first, and the chapter is selected after that reboot so that the choice applies to
    // the new run.
    void Enter(const std::string& fixture = "")
    {
        if (!fixture.empty()) {
            ShutDown();
            Boot(fixture);
        }
        ModuleRegistry::GetInstance().SelectChapter(3);
        Open("HieroglyphicTwoPuzzle");
        CloseBubbles();
        h->Advance(100);
    }

    // Null when the open module is of another type, so the tests assert on this before they go on.
    HieroglyphicTwoPuzzle* Puzzle() const { return dynamic_cast<HieroglyphicTwoPuzzle*>(Module()); }
    // This is the live row, not a copy: tiles come and go with each click or advance, and a
    // pointer taken from it lasts only as long as its tile. It needs a board, which a completed
    // wall and one without levels lack.
    const std::vector<std::unique_ptr<HieroglyphicTile>>& Row() const { return Puzzle()->GetBoard()->rowTiles; }
    str Label() const { return Puzzle()->GetPuzzleHud().GetProgressLabel().GetText(); }

    // The wall tile showing the picture and standing still, or null.
    const HieroglyphicTile* WallTile(int picture) const
    {
        // The first fit in grid order is returned, still owned by the puzzle. Tiles on the move or
        // without an image are passed over, so the click lands on a picture at rest.
        for (const std::unique_ptr<HieroglyphicTile>& tile : Puzzle()->GetGridTiles())
            if (tile->picture == picture && !tile->moving && tile->image) return tile.get();
        return nullptr;
    }
    void Press(const HieroglyphicTile& tile)
    {
        // The position is copied before the click, because the click may change the very tile that
        // was passed in.
        TVec2 p = tile.GetPosition();
        h->Click(static_cast<int>(p.x), static_cast<int>(p.y));
        h->Advance(20);
    }
    // Waits for the first arrived tile that the wall can match; a copy of it,
    // or a tile with picture -1 when none came in time.
    struct Arrived {
        // Real pictures count from 0, so callers test for picture >= 0 to tell a find from a
        // time-out.
        int picture = -1;
        bool locked = false, bonus = false;
    };
    Arrived WaitForMatchable(unsigned ms = 8000)
    {
        // The row is looked at before any time passes, then once every 50 ms; the default 8000 ms
        // allows 160 looks. Grey tiles are skipped, since the wall cannot match them.
        for (unsigned waited = 0; waited < ms; waited += 50) {
            for (const std::unique_ptr<HieroglyphicTile>& tile : Row())
                if (!tile->expired && WallTile(tile->picture)) return Arrived{tile->picture, tile->locked, tile->bonus};
            h->Advance(50);
        }
        return Arrived();
    }
    // Matches tiles until the count reaches target or the level changes.
    void MatchUntil(int target)
    {
        // A new level starts its count at 0 again, so the count alone could miss the end of a
        // level; the index remembered here catches it. The limit of 40 rounds leaves room for
        // presses that only unlock a tile.
        const unsigned level = Puzzle()->GetLevelIndex();
        for (int guard = 0; guard < 40 && Puzzle()->GetMatched() < target && Puzzle()->GetLevelIndex() == level;
             ++guard) {
            Arrived next = WaitForMatchable();
            // A fatal assertion leaves only this helper, and the calling test goes on to its own
            // checks.
            ASSERT_GE(next.picture, 0) << "no matchable tile came";
            Press(*WallTile(next.picture));
        }
    }
};

TEST_F(HieroglyphicTwoTest, ALockedTileTakesOneClickToUnlockAndCountsNothing)
{
    Enter("glyphs/walllock");
    ASSERT_NE(Puzzle(), nullptr);
    ASSERT_NE(Puzzle()->GetBoard(), nullptr);
    bool unlocked = false;
    for (int guard = 0; guard < 10 && !unlocked; ++guard) {
        Arrived next = WaitForMatchable();
        ASSERT_GE(next.picture, 0);
        // The checks below need a locked tile that is alone, with none on its way, so that the
        // click can act on no other tile. In all other cases the tile is simply played and the
        // wait starts again.
        if (!next.locked || Row().size() != 1 || !Puzzle()->GetBoard()->incomingTiles.empty()) {
            Press(*WallTile(next.picture));
            continue;
        }
        const int before = Puzzle()->GetMatched();
        Press(*WallTile(next.picture));
        ASSERT_EQ(Row().size(), 1u) << "an unlock breaks nothing";
        EXPECT_FALSE(Row()[0]->locked);
        EXPECT_EQ(Puzzle()->GetMatched(), before);
        // With nothing matched yet this is "0/3", while a level that has just begun shows a blank
        // before the nought.
        EXPECT_EQ(Label(), str::format("%d/3", before)) << "the label after a click has no blank";
        h->Advance(1800);
        // The wall must show the picture at rest again by now, as the result of WallTile is used
        // unchecked.
        Press(*WallTile(next.picture));
        EXPECT_TRUE(Row().empty()) << "the second click breaks it";
        EXPECT_EQ(Puzzle()->GetMatched(), before + 1);
        unlocked = true;
    }
    EXPECT_TRUE(unlocked) << "the locked tile never came alone";
}

TEST_F(HieroglyphicTwoTest, AGreyTileCannotBeMatchedAndAFullGreyRowRestartsTheLevel)
{
    Enter();
    ASSERT_NE(Puzzle(), nullptr);
    EXPECT_EQ(Label(), " 0/4");
    // Nobody clicks: the first tile greys 20 s after it was sent.
    h->Advance(2000 + 20100);
    ASSERT_FALSE(Row().empty());
    const HieroglyphicTile* grey = Row()[0].get();
    ASSERT_TRUE(grey->expired);
    // Counts live partners of the same picture, in the row and on their way. A press may rightly
    // break one of those, so the matched count is held to 0 only when there are none.
    int others = 0;
    for (const std::unique_ptr<HieroglyphicTile>& tile : Row()) others += tile.get() != grey && tile->picture == grey->picture;
    for (const std::unique_ptr<HieroglyphicTile>& tile : Puzzle()->GetBoard()->incomingTiles)
        others += tile->picture == grey->picture;
    // The wall need not show the grey tile's picture at this moment; if it does not, the press is
    // left out.
    if (const HieroglyphicTile* wall = WallTile(grey->picture)) {
        Press(*wall);
        EXPECT_EQ(Row()[0].get(), grey) << "the grey tile stays";
        if (others == 0) {
            EXPECT_EQ(Puzzle()->GetMatched(), 0);
        }
    }

    // Twelve in the row, the last one grey, then 20 s more: the reset bubble,
    // and after it the level again from 0 with a new wall.
    h->Advance(24000 + 1250 + 20000 + 20000 - 22100 + 500);
    // The sum above is counted from entry and takes off the 22100 ms already spent: 43650 ms are
    // run, 500 of them as a margin.
    EXPECT_EQ(TopBubble(), "reset_chatBubble");
    CloseBubbles();
    h->Advance(100);
    EXPECT_EQ(Puzzle()->GetLevelIndex(), 0u);
    EXPECT_EQ(Puzzle()->GetMatched(), 0);
    EXPECT_EQ(Label(), " 0/4");
    EXPECT_EQ(Puzzle()->GetGridTiles().size(), 12u);
    EXPECT_TRUE(Row().empty());
}

TEST_F(HieroglyphicTwoTest, EachBonusTileLightsABugAndTheFourthClearsTheRow)
{
    Enter("glyphs/wallbonus");
    ASSERT_NE(Puzzle(), nullptr);
    int bonusBroken = 0;
    for (int guard = 0; guard < 30 && bonusBroken < 4 && !Puzzle()->IsCompleted(); ++guard) {
        Arrived next = WaitForMatchable();
        ASSERT_GE(next.picture, 0);
        // Only a tile that is the first of its picture is the one a click breaks.
        const HieroglyphicTile* first = nullptr;
        // The search follows the order in which a click picks its tile: those on their way first,
        // then the row, grey ones left out. If a plain tile of a picture is incoming while a bonus
        // tile of the same picture stands in the row, the plain one is expected to break and no
        // bug lights.
        for (const std::unique_ptr<HieroglyphicTile>& t : Puzzle()->GetBoard()->incomingTiles)
            if (!first && t->picture == next.picture && !t->expired) first = t.get();
        for (const std::unique_ptr<HieroglyphicTile>& t : Row())
            if (!first && t->picture == next.picture && !t->expired) first = t.get();
        // Read before the press, which may destroy the tile. A locked bonus tile does not count,
        // because its first click only unlocks it.
        const bool bonus = first && first->bonus && !first->locked;
        Press(*WallTile(next.picture));
        if (!bonus) continue;
        ++bonusBroken;
        if (bonusBroken < 4) {
            EXPECT_EQ(Puzzle()->GetBugBar().LitCount(), bonusBroken);
        } else {
            // The bar is never seen with four lit: the counts run 1, 2, 3 and then 0.
            EXPECT_EQ(Puzzle()->GetBugBar().LitCount(), 0) << "four bugs clear";
            EXPECT_TRUE(Row().empty()) << "and so does the row";
            EXPECT_EQ(Puzzle()->GetBoard()->bonusCount, 0);
        }
    }
    // Fails when the loop ran out of rounds or the puzzle ended before four bonus tiles were
    // broken.
    EXPECT_EQ(bonusBroken, 4);
}

TEST_F(HieroglyphicTwoTest, ALevelEndsAtItsTotalAndTheNextStartsAtNoughtEvenWithTheSameTotal)
{
    Enter("glyphs/walltwins");
    ASSERT_NE(Puzzle(), nullptr);
    MatchUntil(2);
    h->Advance(50);
    EXPECT_EQ(Puzzle()->GetLevelIndex(), 1u);
    EXPECT_EQ(Puzzle()->GetMatched(), 0);
    EXPECT_EQ(Label(), " 0/2");
    // Half a second without a click: if the old count of 2 were held against the new total of 2,
    // the level would end here by itself.
    h->Advance(500);
    EXPECT_EQ(Puzzle()->GetLevelIndex(), 1u) << "the second level is played, not skipped";
    EXPECT_FALSE(ModuleRegistry::GetInstance().IsCompleted("HieroglyphicTwoPuzzle"));

    MatchUntil(2);
    h->Advance(50);
    EXPECT_TRUE(ModuleRegistry::GetInstance().IsCompleted("HieroglyphicTwoPuzzle"));
    EXPECT_TRUE(Puzzle()->IsInputLocked());
    h->Advance(3100);
    EXPECT_EQ(TopBubble(), "last_diag");
}

TEST_F(HieroglyphicTwoTest, ReEnteringACompletedWallShowsTheLastBubbleAndNoBoard)
{
    // Completion is set before the module opens, so that it starts as already won. Enter is not
    // used, as it would close the bubbles this test looks at.
    ModuleRegistry::GetInstance().SetCompleted("HieroglyphicTwoPuzzle");
    ModuleRegistry::GetInstance().SelectChapter(3);
    Open("HieroglyphicTwoPuzzle");
    h->Advance(100);
    ASSERT_NE(Puzzle(), nullptr);
    EXPECT_EQ(Puzzle()->GetBoard(), nullptr);
    EXPECT_TRUE(Puzzle()->GetGridTiles().empty());
    EXPECT_EQ(Label(), " 4/4");
    // The intro first (this player never saw it), then the last bubble.
    for (int page = 0; page < 4 && TopBubble() == "HieroglyphicTwoPuzzle_InitChatBubble"; ++page) {
        // At most four pages are clicked through, and the loop ends sooner once a different
        // bubble, or none, is on top.
        h->Advance(1100);
        h->Click(607, 367);
        h->Advance(400);
    }
    EXPECT_EQ(TopBubble(), "last_diag");
}

TEST_F(HieroglyphicTwoTest, AFileWithoutLevelsGivesAnInertWall)
{
    // Capturing starts before the module opens, because the complaint is written while its data is
    // read.
    testing::internal::CaptureStderr();
    Enter("glyphs/wallnolevels");
    const std::string err = testing::internal::GetCapturedStderr();
    ASSERT_NE(Puzzle(), nullptr);
    EXPECT_NE(err.find("no levels"), std::string::npos) << err;
    EXPECT_EQ(Puzzle()->GetBoard(), nullptr);
    h->Click(400, 250);
    // Longer than the 20 s in which a tile of a running wall turns grey.
    h->Advance(30000);
    EXPECT_EQ(TopBubble(), "");
}

TEST_F(HieroglyphicTwoTest, TheNichesWallIsWonLevelByLevelAndItsLastBubbleLeadsDownToTheBase)
{
    ModuleRegistry::GetInstance().SelectChapter(3);
    testing::internal::CaptureStderr();
    Open("HieroglyphicTwoPuzzleUsage1");
    const std::string err = testing::internal::GetCapturedStderr();
    // The module's name among the errors would mean that its data was complained about.
    EXPECT_EQ(err.find("HieroglyphicTwoPuzzle"), std::string::npos) << err;
    CloseBubbles();
    h->Advance(100);
    ASSERT_NE(Puzzle(), nullptr);
    ASSERT_NE(Puzzle()->GetBoard(), nullptr);
    EXPECT_EQ(Puzzle()->GetGridTiles().size(), 16u);
    for (const std::unique_ptr<HieroglyphicTile>& tile : Puzzle()->GetGridTiles())
        EXPECT_TRUE(tile->image && tile->Width() > 0) << "sign " << tile->picture << " has no picture";

    const size_t levels = Puzzle()->GetData().levels.size();
    ASSERT_EQ(levels, 3u);
    // Twelve rounds for three levels leave room for restarts: a reset keeps the level index and
    // drops the count to 0, so the next round plays the same level again.
    for (int guard = 0; guard < 12 && !Puzzle()->IsCompleted(); ++guard) {
        const unsigned level = Puzzle()->GetLevelIndex();
        MatchUntil(Puzzle()->GetData().levels[level].numTotalTiles);
        h->Advance(50);
        if (TopBubble() == "reset_chatBubble") CloseBubbles();
    }
    EXPECT_TRUE(ModuleRegistry::GetInstance().IsCompleted("HieroglyphicTwoPuzzleUsage1"));
    h->Advance(3100);
    EXPECT_EQ(TopBubble(), "last_diag");
    CloseBubbles();
    h->Advance(2500);
    EXPECT_EQ(h->TopName(), str("PyramidBaseScene"));
}
