// The hanging lamps, played on the real chapter 2 data: each level is won by
// exactly its pattern, the lever relights the start, scrolls are looked at
// and go back, no other item is taken, and after the fourth level the bar is
// emptied and chapter 3's map opens.
#include <gtest/gtest.h>

#include <algorithm>

#include "puzzles/LightsOut.h"
#include "puzzles/hanginglamp/HangingLamp.h"
#include "puzzles/hanginglamp/HangingLampPuzzle.h"
#include "puzzles/hanginglamp/LampLight.h"
#include "scenes/ScenesFixture.h"

// Plays the lamps as a player would, with clicks on lamps, lever and inventory slots, and reads
// the result from the puzzle and the bar. To win a level, the present lamps and the required
// pattern are handed to ClicksFor, and the set of clicks it returns is carried out one lamp at a
// time. Lamps are known by their index throughout: the same number stands for a place in GetLamps,
// an entry of the required list and a bit of the click set.
class HangingLampTest : public ScenesFixture {
protected:
    void Enter()
    {
        // The registry and the asset manager each keep a chapter of their own, and both are set
        // before the module opens.
        ModuleRegistry::GetInstance().SelectChapter(2);
        VeAssetMgr::GetInstance()->SetChapter(2);
        Open("HangingLampPuzzle", 1200);
        CloseBubbles();
        h->Advance(600);
    }
    HangingLampPuzzle* Puzzle() const { return dynamic_cast<HangingLampPuzzle*>(h->Find("HangingLampPuzzle")); }

    // A snapshot by lamp index, so a state taken earlier can be compared with a later one.
    std::vector<bool> Lit() const
    {
        std::vector<bool> lit;
        for (const std::unique_ptr<HangingLamp>& lamp : Puzzle()->GetLamps()) lit.push_back(lamp->IsLit());
        return lit;
    }
    void ClickLamp(int i)
    {
        TVec2 p = Puzzle()->GetLamps()[i]->GetPosition();
        h->Click(static_cast<int>(p.x), static_cast<int>(p.y));
        h->Advance(300);
    }
    // The clicks (a bit per lamp) that turn the lamps into the level's
    // pattern, found by trying every set of clicks.
    int ClicksToPattern() const
    {
        const int rows = Puzzle()->GetData().numRows, cols = Puzzle()->GetData().numCols, n = rows * cols;
        std::vector<bool> want(n, false);
        // The list names the lamps that must burn; all the others have to be dark.
        for (int i : Puzzle()->GetRequiredList()) want[i] = true;
        return ClicksFor(rows, cols, Lit(), want);
    }
    void SolveLevel()
    {
        const int clicks = ClicksToPattern();
        // An empty set would press nothing, and the level could not be won by it.
        ASSERT_GT(clicks, 0);
        // Bit i stands for lamp i: a set of 5, binary 101, clicks lamps 0 and 2. The set holds no
        // order, so the lamps are taken by rising index.
        for (size_t i = 0; i < Puzzle()->GetLamps().size(); ++i)
            if (clicks & (1 << i)) ClickLamp(static_cast<int>(i));
    }
    void GiveScroll(const str& name)
    {
        Bar()->AddItem("Modules/Chapter2/WallLampPuzzle/Image/scroll", name, name,
                       "Modules/Chapter2/WallLampPuzzle/Image/scrollInv", "", "The lamp scroll");
        h->Advance(600);
    }
};

TEST_F(HangingLampTest, EachLevelIsWonByExactlyItsPatternAndTheFourthLeadsToChapterThree)
{
    // Puts something into the bar, without which the check for an emptied inventory would prove
    // nothing.
    GiveScroll("Scroll1");
    Enter();
    for (int level = 0; level < 4; ++level) {
        ASSERT_EQ(Puzzle()->GetLevel(), level);
        ASSERT_TRUE(Puzzle()->AcceptsLampClicks());
        SolveLevel();
        EXPECT_TRUE(Puzzle()->IsSolved());
        EXPECT_FALSE(Puzzle()->AcceptsLampClicks()) << "clicks wait while the level's light comes on";
        h->Advance(2100);
        EXPECT_GT(Puzzle()->GetLights()[level]->GetAlpha(), 0.99f) << "the light of a solved level stays on";
    }
    EXPECT_TRUE(Bar()->GetItems().empty()) << "the last level uses up the inventory";
    // Solving the fourth level does not by itself mark the module as completed at this point; what
    // follows is the way to the map.
    EXPECT_FALSE(ModuleRegistry::GetInstance().IsCompleted("HangingLampPuzzle"));
    h->Advance(1600);
    // Looks every 500 ms for up to 20 s, so the test does not depend on the exact length of the
    // passage.
    for (int i = 0; i < 40 && h->TopName() != "MapScreenChapter3"; ++i) h->Advance(500);
    EXPECT_EQ(h->TopName(), "MapScreenChapter3");
}

TEST_F(HangingLampTest, TheLeverRelightsTheStart)
{
    Enter();
    const std::vector<bool> start = Lit();
    ClickLamp(4);
    // The click has to change something first, or the lever would have nothing to undo.
    ASSERT_NE(Lit(), start);
    const VeAnim& lever = Puzzle()->GetLever();
    const TVec2 at = lever.GetPosition();
    h->Click(static_cast<int>(at.x), static_cast<int>(at.y));
    h->Advance(50);
    ASSERT_TRUE(lever.IsPlaying());
    ClickLamp(0);  // ignored while the lever swings
    h->Advance(1500);
    EXPECT_EQ(Lit(), start);
}

TEST_F(HangingLampTest, AScrollIsShownAndGoesBackAnyOtherItemGoesStraightBack)
{
    GiveItem("dates");
    GiveScroll("Scroll2");
    Enter();
    const TPoint dates = SlotOf("dates");
    h->Click(dates.x, dates.y);
    h->Advance(100);
    EXPECT_TRUE(Bar()->HasItem("dates"));
    EXPECT_FALSE(VeCursorMgr::GetInstance()->HasObject());

    const TPoint scroll = SlotOf("Scroll2");
    h->Click(scroll.x, scroll.y);
    h->Advance(100);
    ASSERT_NE(Puzzle()->GetZoomedItem(), nullptr);
    // While it is shown the scroll is neither in the bar nor on the cursor; the puzzle alone holds
    // it.
    EXPECT_FALSE(Bar()->HasItem("Scroll2"));
    EXPECT_FALSE(VeCursorMgr::GetInstance()->HasObject());
    h->Advance(3000);  // three pulses, then it stands at full size
    h->Click(400, 300);
    h->Advance(800);
    EXPECT_EQ(Puzzle()->GetZoomedItem(), nullptr);
    EXPECT_TRUE(Bar()->HasItem("Scroll2"));
}

TEST_F(HangingLampTest, LeavingWhileAScrollIsShownPutsItBack)
{
    GiveScroll("Scroll3");
    Enter();
    const TPoint scroll = SlotOf("Scroll3");
    h->Click(scroll.x, scroll.y);
    h->Advance(100);
    ASSERT_NE(Puzzle()->GetZoomedItem(), nullptr);
    // No time is advanced after the message: the scroll must be back in the bar by the time the
    // call returns.
    Puzzle()->OnGameMessage("save");
    EXPECT_EQ(Puzzle()->GetZoomedItem(), nullptr);
    EXPECT_TRUE(Bar()->HasItem("Scroll3"));
}
