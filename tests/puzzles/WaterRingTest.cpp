// The water rings on chapter 1's pool (and a few fixture pools): the rings
// must be clicked in the order they appeared, a wrong ring costs a chance and
// replays the level, no chance left brings the game-over pop-up whose "reset"
// starts again with all chances, the rings start once the intro bubble has
// gone, and a won game completes the module and leaves for its target.
#include "PuzzlesFixture.h"

#include "bwlib/xml.h"
#include "modules/HudPanel.h"
#include "puzzles/waterring/WaterRingPuzzle.h"

namespace {

class WaterRingTest : public PuzzlesFixture {
protected:
    WaterRingPuzzle* Puzzle() const { return dynamic_cast<WaterRingPuzzle*>(Module()); }

    // Opens the pool and closes its intro bubble (a first visit shows it).
    void OpenPool()
    {
        Open("WaterRingPuzzle");
        ASSERT_TRUE(Puzzle() != nullptr);
        CloseBubbles();
    }

    // Runs until every ring of the level has been shown and can be clicked.
    void WaitClickable()
    {
        for (int i = 0; i < 200; ++i) {
            bool all = !Puzzle()->GetRings().empty();
            for (const auto& ring : Puzzle()->GetRings()) all = all && ring->IsClickable();
            if (all) return;
            h->Advance(100);
        }
        FAIL() << "the rings never became clickable";
    }

    void ClickRing(int index)
    {
        for (const auto& ring : Puzzle()->GetRings())
            if (ring->GetIndex() == index) {
                TVec2 p = ring->GetPosition();
                h->Click(static_cast<int>(p.x), static_cast<int>(p.y));
                h->Advance(50);
                return;
            }
        FAIL() << "no ring " << index;
    }

    std::vector<std::pair<float, float>> Places() const
    {
        std::vector<std::pair<float, float>> places;
        for (const auto& ring : Puzzle()->GetRings()) places.emplace_back(ring->GetPosition().x, ring->GetPosition().y);
        return places;
    }

    // Read from the puzzle, which need not be the top window (the game-over window may be).
    static str ChancesLabel(WaterRingPuzzle* p)
    {
        for (UiButton* button : p->GetHud()->GetExtraButtons())
            if (button->GetName() == "numChances") return button->GetLabelText();
        return "";
    }
};

}  // namespace

TEST_F(WaterRingTest, RingsMustBeClickedInTheOrderTheyAppearedAndAWinLeavesForTheTarget)
{
    OpenPool();
    WaterRingPuzzle* p = Puzzle();
    ASSERT_EQ(p->GetData().NumLevels(), 3);
    EXPECT_EQ(ChancesLabel(p), "Tries: 3");

    // A ring shown later, clicked first: one chance gone, the level plays again.
    WaitClickable();
    const auto places = Places();
    ClickRing(1);
    EXPECT_EQ(p->GetChancesLeft(), 2);
    EXPECT_EQ(ChancesLabel(p), "Tries: 2");
    EXPECT_TRUE(p->IsRetrying());
    for (const auto& ring : p->GetRings()) EXPECT_FALSE(ring->IsClicked());
    ClickRing(0);  // ignored while the replay waits
    EXPECT_FALSE(p->GetRings()[0]->IsClicked());
    h->Advance(1500);
    EXPECT_EQ(Places(), places) << "the replay keeps the places";
    EXPECT_TRUE(p->GetRings()[0]->IsShowing());
    EXPECT_FALSE(p->GetRings()[1]->IsShowing()) << "one ring after the other";

    // Every level clicked in order.
    const int sizes[] = {3, 4, 5};
    for (int level = 0; level < 3; ++level) {
        if (level == 2) {
            h->Advance(3100);
            EXPECT_TRUE(Shot("waterring-second-ring"));
        }
        WaitClickable();
        ASSERT_EQ(static_cast<int>(p->GetRings().size()), sizes[level]);
        for (int i = 0; i < sizes[level]; ++i) ClickRing(i);
        EXPECT_TRUE(p->HasFountain());
        EXPECT_EQ(p->GetLevel(), level + 1);
        h->Advance(1600);
        // The next level's rings are not sprayed over; the last level's fountain plays on.
        EXPECT_EQ(p->HasFountain(), level == 2) << "after level " << level + 1;
    }
    EXPECT_EQ(p->GetChancesLeft(), 2) << "chances come back only with reset";
    EXPECT_TRUE(ModuleRegistry::GetInstance().IsCompleted("WaterRingPuzzle"));
    EXPECT_EQ(h->TopName(), "WaterRingPuzzle");
    h->Advance(2600 + 1500);
    EXPECT_EQ(h->TopName(), "DesertPath1Scene");
}

TEST_F(WaterRingTest, NoChanceLeftOpensTheGameOverPopUpWhoseResetStartsAgainWithAllChances)
{
    OpenPool();
    WaterRingPuzzle* p = Puzzle();
    for (int chance = 3; chance > 0; --chance) {
        WaitClickable();
        ClickRing(2);
        h->Advance(1600);
    }
    EXPECT_EQ(p->GetChancesLeft(), 0);
    EXPECT_EQ(ChancesLabel(p), "Tries: 0");
    EXPECT_TRUE(Shot("waterring-game-over"));
    EXPECT_TRUE(p->IsGameOver());
    EXPECT_TRUE(p->GetNavigation().IsDisabled());
    ASSERT_EQ(h->TopName(), "gameover");

    h->Click(320, 350);  // "Try again"
    h->Advance(300);
    ASSERT_EQ(h->TopName(), "WaterRingPuzzle");
    EXPECT_FALSE(p->IsGameOver());
    EXPECT_EQ(p->GetChancesLeft(), 3);
    EXPECT_EQ(ChancesLabel(p), "Tries: 3");
    EXPECT_EQ(p->GetLevel(), 0);
    ASSERT_EQ(p->GetRings().size(), 3u);
    EXPECT_TRUE(p->GetRings()[0]->IsShowing());
    WaitClickable();
    ClickRing(0);
    EXPECT_TRUE(p->GetRings()[0]->IsClicked()) << "the game plays again";
}

TEST_F(WaterRingTest, GivingUpAtGameOverLeavesForTheTarget)
{
    OpenPool();
    for (int chance = 3; chance > 0; --chance) {
        WaitClickable();
        ClickRing(1);
        h->Advance(1600);
    }
    ASSERT_EQ(h->TopName(), "gameover");
    h->Click(480, 350);  // "Leave"
    h->Advance(1500);
    EXPECT_EQ(h->TopName(), "DesertPath1Scene");
    EXPECT_FALSE(ModuleRegistry::GetInstance().IsCompleted("WaterRingPuzzle"));
}

TEST_F(WaterRingTest, TheRingsStartWhenTheIntroBubbleHasGoneOrIsNotShown)
{
    Open("WaterRingPuzzle");
    EXPECT_EQ(TopBubble(), "initWaterRingDialog_WaterRingPuzzle");
    h->Advance(4000);
    EXPECT_FALSE(Puzzle()->RingsStarted()) << "nobody watches rings under the bubble";
    CloseBubbles();
    EXPECT_TRUE(Puzzle()->RingsStarted());
    EXPECT_TRUE(Puzzle()->GetRings()[0]->IsShowing());

    // The bubble is shown once: the next visit starts at once.
    Open("WaterRingPuzzle");
    EXPECT_TRUE(Dialogs()->IsEmpty());
    EXPECT_TRUE(Puzzle()->RingsStarted());
}

TEST_F(WaterRingTest, OnePressClicksOneRingWhereClickAreasOverlap)
{
    ShutDown();
    Boot("overlap");
    Open("WaterRingPuzzle");
    ASSERT_TRUE(Puzzle()->RingsStarted()) << "a pool without an intro bubble starts at once";
    WaitClickable();
    h->Click(410, 300);
    h->Advance(50);
    int clicked = 0;
    for (const auto& ring : Puzzle()->GetRings()) clicked += ring->IsClicked() ? 1 : 0;
    EXPECT_EQ(clicked, 1);
    EXPECT_FALSE(Puzzle()->HasFountain());
    EXPECT_EQ(Puzzle()->GetChancesLeft(), 2);
}

TEST_F(WaterRingTest, LevelDataIsCheckedAtLoad)
{
    struct Case {
        const char* file;
        std::vector<int> levels;
        int chances;
        size_t problems;
    };
    for (const Case& c : {Case{"tooMany.xml", {3, 2}, 1, 3}, Case{"noPlaces.xml", {}, 3, 1}}) {
        TXmlNode document;
        ASSERT_TRUE(document.ParseFile(str(DUNEHOLD_TEST_DATA_DIR "/puzzles/waterdata/") + c.file)) << c.file;
        WaterRingData data;
        data.Load(document.GetChild("Level"));
        EXPECT_EQ(data.numRipples, c.levels) << c.file;
        EXPECT_EQ(data.numChances, c.chances) << c.file;
        EXPECT_EQ(data.problems.size(), c.problems) << c.file;
    }
}

TEST_F(WaterRingTest, APoolWithoutRingLooksStaysInertAndNeverCrashes)
{
    ShutDown();
    Boot("badwater");
    Open("WaterRingPuzzle");
    ASSERT_TRUE(Puzzle() != nullptr);
    EXPECT_EQ(Puzzle()->GetData().NumLevels(), 0);
    EXPECT_TRUE(Puzzle()->GetRings().empty());
    h->Click(400, 300);
    Send("reset");
    Send("ZoomingWindowInactive");
    h->Advance(4000);
    EXPECT_EQ(h->TopName(), "WaterRingPuzzle");
}
