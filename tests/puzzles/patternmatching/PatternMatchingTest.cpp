// The inlay tiles, played on the real chapter 2 data: equal tiles fade away,
// unequal ones cost a chance, no chance left opens the game-over pop-up,
// "reset" deals anew with every chance and no doubled section, and the last
// pair completes the module.
#include <gtest/gtest.h>

#include "puzzles/patternmatching/PatternMatchingGame.h"
#include "puzzles/patternmatching/PatternMatchingTile.h"
#include "scenes/ScenesFixture.h"

// Plays the memory game by looking up card ids in the puzzle and clicking the tiles that fit. Pair
// chooses two unselected tiles, equal or unequal as the test wants, and ClickTile presses them one
// after the other, with time for the puzzle to judge the second. Chances, the selected and matched
// marks and the game-over state are then read back. Enter has to wait until the laying down is
// over, as the tests click at once.
class PatternMatchingTest : public ScenesFixture {
protected:
    void Enter()
    {
        ModuleRegistry::GetInstance().SelectChapter(2);
        Open("DecorativeInlayPuzzle", 1200);
        CloseBubbles();
        h->Advance(600);
        // Gives up after 40 steps of 250 ms, which is 10 s.
        for (int i = 0; i < 40 && Game()->GetState() != 0; ++i) h->Advance(250);  // the tiles are laid down
        h->Advance(600);
    }
    PatternMatchingGame* Game() const { return dynamic_cast<PatternMatchingGame*>(h->Find("DecorativeInlayPuzzle")); }

    void ClickTile(size_t i)
    {
        // The home place is clicked, not wherever the tile is drawn at the moment.
        TVec2 p = Game()->GetTiles()[i]->GetHome();
        h->Click(static_cast<int>(p.x), static_cast<int>(p.y));
        h->Advance(300);
    }
    // Two tiles of one picture, or of two different pictures.
    std::pair<size_t, size_t> Pair(bool equal, int card = 0) const
    {
        // The card matters for equal pairs only, where it defaults to 0; an unequal pair is the
        // first one found in index order.
        const auto& tiles = Game()->GetTiles();
        for (size_t i = 0; i < tiles.size(); ++i)
            for (size_t j = i + 1; j < tiles.size(); ++j)
                if (tiles[i]->GetSelected() == 0 && tiles[j]->GetSelected() == 0 &&
                    (tiles[i]->GetCardId() == tiles[j]->GetCardId()) == equal &&
                    (!equal || tiles[i]->GetCardId() == card))
                    return {i, j};
        // No pair found: both numbers are 0, so a caller would click the first tile twice.
        return {0, 0};
    }
};

TEST_F(PatternMatchingTest, EqualTilesFadeAwayAndUnequalOnesCostAChance)
{
    Enter();
    const int chances = Game()->GetChancesLeft();
    auto same = Pair(true);
    ClickTile(same.first);
    ClickTile(same.first);  // the same tile again changes nothing
    ClickTile(same.second);
    h->Advance(1000);
    EXPECT_EQ(Game()->GetTiles()[same.first]->GetMatched(), 1);
    EXPECT_LT(Game()->GetTiles()[same.second]->GetAlpha(), 0.01f);
    EXPECT_EQ(Game()->GetChancesLeft(), chances);

    auto other = Pair(false);
    ClickTile(other.first);
    ClickTile(other.second);
    EXPECT_EQ(Game()->GetChancesLeft(), chances - 1);
    // Both tiles of a failed pair are free again, so the same pair can be chosen once more.
    EXPECT_EQ(Game()->GetTiles()[other.first]->GetSelected(), 0);
    EXPECT_EQ(Game()->GetTiles()[other.second]->GetMatched(), 0);
}

TEST_F(PatternMatchingTest, NoChanceLeftOpensTheGameOverPopupAndResetDealsAnew)
{
    Enter();
    PatternMatchingGame* game = Game();
    // Kept for the end of the test, where a reset that read the exits again would show up as a
    // larger count.
    const size_t exits = game->GetNavigation().GetRegions().size();
    ASSERT_GT(exits, 0u);
    // Each round costs one chance, so the loop runs as often as there are chances left.
    while (!game->IsGameOver()) {
        auto other = Pair(false);
        ClickTile(other.first);
        ClickTile(other.second);
    }
    EXPECT_FALSE(game->GetGameOverPopup().GetPopup().IsClosing()) << "the game-over pop-up is open";
    // Five resets in a row make anything that piles up from one deal to the next plain to see.
    for (int i = 0; i < 5; ++i) {
        game->OnGameMessage("reset");
        h->Advance(300);
    }
    EXPECT_FALSE(game->IsGameOver());
    EXPECT_EQ(game->GetChancesLeft(), game->GetData().numOfChances);
    EXPECT_EQ(game->GetTiles().size(), static_cast<size_t>(2 * game->GetData().noOfCards));
    EXPECT_EQ(game->GetNavigation().GetRegions().size(), exits) << "a reset reads only the puzzle's own data";
}

TEST_F(PatternMatchingTest, TheLastPairCompletesTheModuleAndLeadsOn)
{
    Enter();
    // Card ids run from 0 to noOfCards - 1, with two tiles each, so every pass clears one picture.
    for (int card = 0; card < Game()->GetData().noOfCards; ++card) {
        auto same = Pair(true, card);
        ClickTile(same.first);
        ClickTile(same.second);
    }
    h->Advance(200);
    EXPECT_TRUE(Game()->AllMatched());
    EXPECT_TRUE(ModuleRegistry::GetInstance().IsCompleted("DecorativeInlayPuzzle"));
    h->Advance(3000);
    EXPECT_EQ(h->TopName(), "TombMaze42");
}
