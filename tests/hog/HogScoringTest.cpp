// Scoring in a hidden-object scene, played by mouse on ScoreHOG: a dagger, two
// coins of one category, a scarab, and an open exit along the top.
#include "HogFixture.h"

namespace {

const TPoint kEmptySpot(400, 400);     // background only
const TPoint kPanelSpot(300, 590);     // the panel's parchment, below the list
const TPoint kHintButton(750, 565);

class HogScoringTest : public HogFixture {};

// The running total through one game is 0, then 10 with the scarab, 30 and 50 after two finds of
// 20, and 60 once the hinted coin adds its 10.
TEST_F(HogScoringTest, AFindScoresTwentyAfterTheHintButtonTenAndAScarabOnlyItsBonus)
{
    StoreScore(0);
    Open("ScoreHOG");
    ASSERT_TRUE(Window() != nullptr);

    Find("Scarab1");
    EXPECT_EQ(StoredScore(), 10) << "the scarab bonus, and no find score";
    EXPECT_EQ(ScoreKeeper::GetInstance().GetScarabs(), 1);
    EXPECT_FALSE(ModuleRegistry::GetInstance().IsCompleted("ScoreHOG"));

    Find("Dagger");
    EXPECT_EQ(StoredScore(), 30);
    Find("Coin1");
    EXPECT_EQ(StoredScore(), 50);

    // The hint button is full by now (a new player starts near full); it points
    // at the last coin, which then scores 10.
    const VeAnim& hint = Panel()->GetHintAnim();
    // Frames count from 0, so the charge is full when the current frame is the last index, the
    // frame count minus one. The click below needs a full button, hence an assert.
    ASSERT_EQ(hint.GetCurrentFrame() + 1, hint.GetFrameCount());
    h->Click(kHintButton.x, kHintButton.y);
    h->Advance(100);
    HOGObject* coin = FindObject(Level(), "Coin2");
    ASSERT_TRUE(coin != nullptr);
    EXPECT_TRUE(coin->IsHinted());
    EXPECT_TRUE(Level().HasHintEffect());
    EXPECT_EQ(hint.GetCurrentFrame(), 0) << "the charge starts again";
    Find("Coin2");
    EXPECT_FALSE(Level().IsHintGlowing()) << "the glow ends with the find";
    EXPECT_EQ(StoredScore(), 60);
    EXPECT_TRUE(ModuleRegistry::GetInstance().IsCompleted("ScoreHOG"));
}

TEST_F(HogScoringTest, TheHintButtonShowsNothingWhileTheOnlyObjectLeftIsInFlight)
{
    Open("ScoreHOG");
    Find("Dagger");
    Find("Coin1");
    HOGObject* coin = FindObject(Level(), "Coin2");
    const TPoint at = FindPoint(Level(), coin);
    // A bare click instead of Find, which would run the flight out. After 700 ms the coin is past
    // its pop and still in the air, and the assert below holds the test to that moment.
    h->Click(at.x, at.y);
    h->Advance(700);
    ASSERT_TRUE(coin->IsFlying());
    h->Click(kHintButton.x, kHintButton.y);
    h->Advance(100);
    EXPECT_FALSE(Level().HasHintEffect()) << "a hint pointing at nothing";
    EXPECT_TRUE(Level().IsHintRequested()) << "the request waits for something to show";
}

// From 25, the third miss takes 10 and sets the count back to 0. From 0 there is nothing to take,
// so the count stays at 3 and no penalty effect starts.
TEST_F(HogScoringTest, ThreeMissesInARowCostTenOnlyWhileTheScoreIsAboveZero)
{
    struct Case {
        int score;
        int afterThree;
        unsigned countAfterThree;
    } cases[] = {{25, 15, 0}, {0, 0, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.score);
        StoreScore(c.score);
        Open("ScoreHOG");
        for (int i = 0; i < 3; ++i) {
            h->Click(kEmptySpot.x, kEmptySpot.y);
            h->Advance(100);
        }
        EXPECT_EQ(StoredScore(), c.afterThree);
        EXPECT_EQ(Level().GetMisclicks(), c.countAfterThree);
        EXPECT_EQ(Level().GetPenaltyEffect().IsStarted(), c.score > 0);
        // At 0 every further miss tries again and still costs nothing.
        h->Click(kEmptySpot.x, kEmptySpot.y);
        h->Advance(100);
        EXPECT_GE(StoredScore(), 0);
    }

    // A find between misses starts the count again.
    StoreScore(25);
    Open("ScoreHOG");
    // Two misses, a find, one miss: without the restart the last would be the third and cost 10,
    // leaving 35. With it the count is 1 and the score 25 + 20 = 45.
    h->Click(kEmptySpot.x, kEmptySpot.y);
    h->Click(kEmptySpot.x, kEmptySpot.y);
    Find("Dagger");
    h->Click(kEmptySpot.x, kEmptySpot.y);
    h->Advance(100);
    EXPECT_EQ(Level().GetMisclicks(), 1u);
    EXPECT_EQ(StoredScore(), 45);
}

TEST_F(HogScoringTest, NoMissIsCountedOnThePanelWhileCarryingOrOverAnExitCursor)
{
    StoreScore(25);
    Open("ScoreHOG");

    h->Click(kPanelSpot.x, kPanelSpot.y);
    h->Advance(100);
    EXPECT_EQ(Level().GetMisclicks(), 0u) << "on the panel";

    // The cursor manager gets a pointer to this local, so ClearObject has to run before it goes
    // out of scope.
    VeImage carried("Modules/Chapter1/Items/dates", 0, 0, "dates", 1.0f, true, 0);
    VeCursorMgr::GetInstance()->SetObject(&carried);
    h->Click(kEmptySpot.x, kEmptySpot.y);
    h->Advance(100);
    EXPECT_EQ(Level().GetMisclicks(), 0u) << "while carrying";
    VeCursorMgr::GetInstance()->ClearObject();

    // Same spot, nothing carried: this shows that the zero before came from the carrying and not
    // from the place.
    h->Click(kEmptySpot.x, kEmptySpot.y);
    EXPECT_EQ(Level().GetMisclicks(), 1u) << "a plain miss still counts";

    // The pointer moves first and 50 ms pass, so that the exit cursor is showing when the press
    // lands.
    h->MouseMove(400, 20);
    h->Advance(50);
    ASSERT_TRUE(Window()->GetNavigation().AnyCursorVisible());
    h->MouseDown(400, 20);
    EXPECT_EQ(Level().GetMisclicks(), 1u) << "over the exit cursor";
    EXPECT_EQ(StoredScore(), 25);
}

}  // namespace
