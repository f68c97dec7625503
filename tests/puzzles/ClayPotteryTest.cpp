// The clay pots on chapter 1's shelf (and a fixture shelf without bubbles):
// neighbours' lids swap and pause the timer, a lid two pots away changes
// nothing, a level is won only when every lid is home, a time-out shows the
// reset bubble once and deals the same level again, the skip meter fills in
// 120 s and "skip" completes the module, and no deal ever starts solved.
#include "PuzzlesFixture.h"

#include <chrono>
#include <cstdlib>

#include "ClayPotsOrder.h"
#include "bwlib/sound.h"
#include "bwlib/xml.h"
#include "puzzles/claypottery/ClayPotteryPuzzle.h"
#include "toolkit/VeLoadableAsset.h"

namespace {

// Each test reaches the puzzle through Puzzle(), then drives it with real clicks and advances of
// the harness clock, so what is checked is what a player would get. OpenShelf starts most tests,
// ClickLid and Swap build on LidAt, and SolveLevel repeats Swap on the pair that FirstLidSwap
// names. The pots must be read again after each win, since the row is emptied and dealt anew after
// a pause. The last two tests need no window: they call the deal and the data loader directly.
class ClayPotteryTest : public PuzzlesFixture {
protected:
    // Null when the open module is not the clay pots. The helpers below use the result unchecked,
    // so a test asserts on it once after opening.
    ClayPotteryPuzzle* Puzzle() const { return dynamic_cast<ClayPotteryPuzzle*>(Module()); }

    void OpenShelf()
    {
        Open("ClayPotteryPuzzleUsage1");
        ASSERT_TRUE(Puzzle() != nullptr);
        CloseBubbles();
    }

    // Reads the position at the moment of the call, so a raised lid is clicked where it hovers and
    // not where it rested. The fraction is cut off for the whole-pixel click.
    TPoint LidAt(int i) const
    {
        TVec2 p = Puzzle()->GetPots()[i]->GetLid()->GetPosition();
        return TPoint(static_cast<int>(p.x), static_cast<int>(p.y));
    }

    void ClickLid(int i)
    {
        TPoint p = LidAt(i);
        h->Click(p.x, p.y);
        h->Advance(50);
    }

    // Lid i and lid i + 1 trade places: both hover 1 s, fly and settle.
    void Swap(int i)
    {
        // The second click must land on a direct neighbour, or no swap starts. The 2600 ms cover
        // the one-second hover, the flight and the landing; a shorter wait would leave the puzzle
        // busy for the next click.
        ClickLid(i);
        ClickLid(i + 1);
        h->Advance(2600);
    }

    // The number of the lid now standing on pot i. It changes with a swap, while the pot's own
    // number stays.
    int LidNumber(int i) const { return Puzzle()->GetPots()[i]->GetLid()->GetNumber(); }

    // Swaps neighbours until every lid is home (the last swap wins the level).
    void SolveLevel()
    {
        // A reference to the puzzle's own row, so the loop sees it become empty when the level is
        // won and stops there.
        const auto& pots = Puzzle()->GetPots();
        for (int guard = 0; guard < 40 && !pots.empty(); ++guard) {
            // Swapping a wrongly ordered neighbour pair removes one inversion: with pots 0 1 2 and
            // lids 2 0 1, the swaps at 0 and then 1 give 0 2 1 and 0 1 2. Five pots need at most
            // ten swaps, so the guard of 40 ends the loop only when swaps have no effect.
            const int swapAt = FirstLidSwap(pots);
            ASSERT_GE(swapAt, 0) << "a solved row is never left standing";
            Swap(swapAt);
        }
    }

    // Gives an empty pointer when the asset manager has no such sound. The tests watch its play
    // state and play count.
    static boost::shared_ptr<TSound> Sound(const char* name)
    {
        VeSound* cached = VeAssetMgr::GetInstance()->GetSound(str("HiddenObject/Audio/Sfx/") + name);
        return cached ? cached->GetSound() : boost::shared_ptr<TSound>();
    }

    str Label() const { return Puzzle()->GetPuzzleHud().GetProgressLabel().GetText(); }
};

}  // namespace

TEST_F(ClayPotteryTest, NeighboursSwapPausingTheTimerAndEveryLidHomeWinsTheLevel)
{
    OpenShelf();
    ClayPotteryPuzzle* p = Puzzle();
    ASSERT_EQ(p->GetPots().size(), 3u);
    EXPECT_EQ(Label(), "0/3");
    EXPECT_NE(p->GetPotNumbers(), p->GetLidNumbers()) << "the deal is not solved";
    EXPECT_TRUE(p->GetPuzzleHud().GetHintTimer()->IsPlaying());

    const int first = LidNumber(0), second = LidNumber(1);
    ClickLid(0);
    h->Advance(400);
    // Lids rest at y 249 and y grows downwards, so anything below 229 means the lid has risen more
    // than 20 pixels.
    EXPECT_LT(p->GetPots()[0]->GetLid()->GetPosition().y, 249 - 20) << "a clicked lid rises";
    ClickLid(1);
    EXPECT_TRUE(p->IsBusy());
    EXPECT_FALSE(p->GetPuzzleHud().GetHintTimer()->IsPlaying()) << "the timer waits for the swap";
    const int frame = p->GetPuzzleHud().GetHintTimerFrame();
    // Together with ClickLid's 50 ms this is 750 ms after the second click, still inside the
    // one-second hover.
    h->Advance(700);
    EXPECT_EQ(LidNumber(0), first) << "both lids hover for a second first";
    h->Advance(1900);
    EXPECT_EQ(p->GetPuzzleHud().GetHintTimerFrame(), frame);
    // The first swap may already solve the row, as with pots 0 1 2 and lids 1 0 2. Then the level
    // is 1 and there are no pots left to index, so these checks run only while level 0 stands.
    if (p->GetLevel() == 0) {
        EXPECT_EQ(LidNumber(0), second);
        EXPECT_EQ(LidNumber(1), first);
        EXPECT_EQ(p->GetPots()[0]->GetLid()->GetPosition().y, 249.0f) << "swapped lids land at 249";
        EXPECT_FALSE(p->IsBusy());
        EXPECT_TRUE(p->GetPuzzleHud().GetHintTimer()->IsPlaying());
        SolveLevel();
    }
    EXPECT_EQ(p->GetLevel(), 1);
    EXPECT_TRUE(p->GetPots().empty()) << "the won row is cleared";
    EXPECT_EQ(Label(), "1/3");
    h->Advance(3100);
    ASSERT_EQ(p->GetPots().size(), 4u) << "the next level is dealt 3 s later";
    EXPECT_TRUE(p->GetPuzzleHud().GetHintTimer()->IsPlaying());
    EXPECT_TRUE(Shot("claypots-level-two"));

    SolveLevel();
    // The 3 s pause before the next deal, with 100 ms to spare.
    h->Advance(3100);
    ASSERT_EQ(p->GetPots().size(), 5u);
    SolveLevel();
    EXPECT_EQ(Label(), "3/3");
    // The module counts as completed with the winning swap itself; the closing bubble follows only
    // after the pause.
    EXPECT_TRUE(p->IsFinished());
    EXPECT_TRUE(ModuleRegistry::GetInstance().IsCompleted("ClayPotteryPuzzleUsage1"));
    h->Advance(3100);
    EXPECT_EQ(TopBubble(), "last_diag");
    CloseBubbles();
    h->Advance(1500);
    EXPECT_EQ(h->TopName(), "TombEntranceScene") << "the closing bubble leads on to the tomb";
}

TEST_F(ClayPotteryTest, ChapterFoursJarsAreWonLevelByLevelAndTheirLastBubbleClimbsToTheBurialHall)
{
    ModuleRegistry::GetInstance().SelectChapter(4);
    Open("ClayPotteryPuzzleUsage2");
    ASSERT_TRUE(Puzzle() != nullptr);
    EXPECT_EQ(TopBubble(), "ClayPotteryPuzzleUsage2_initHelp");
    CloseBubbles();
    ClayPotteryPuzzle* p = Puzzle();
    EXPECT_TRUE(Shot("claypots-sphinx"));
    for (size_t pots : {3u, 4u, 5u}) {
        ASSERT_EQ(p->GetPots().size(), pots);
        SolveLevel();
        // After the first two rows this wait brings the next deal, after the third the closing
        // bubble checked below.
        h->Advance(3100);
    }
    EXPECT_EQ(Label(), "3/3");
    EXPECT_TRUE(ModuleRegistry::GetInstance().IsCompleted("ClayPotteryPuzzleUsage2"));
    EXPECT_EQ(TopBubble(), "last_diag");
    CloseBubbles();
    h->Advance(1500);
    EXPECT_EQ(h->TopName(), "SarcophagusScene") << "the jars open the only way into the burial hall";
}

TEST_F(ClayPotteryTest, ALidTwoPotsAwayChangesNothingAndTheRaisedLidClickedAgainGoesBack)
{
    OpenShelf();
    ClayPotteryPuzzle* p = Puzzle();
    // A copy of the order before any click, to compare with later.
    const std::vector<int> lids = p->GetLidNumbers();
    ClickLid(0);
    h->Advance(400);
    const float raised = p->GetPots()[0]->GetLid()->GetPosition().y;
    boost::shared_ptr<TSound> lidUp = Sound("lid_up.ogg");
    ASSERT_TRUE(lidUp != nullptr);
    ClickLid(2);
    EXPECT_FALSE(lidUp->IsPlaying()) << "its lid_up is cut off";
    EXPECT_FALSE(p->IsBusy());
    EXPECT_TRUE(p->GetPots()[0]->selected);
    EXPECT_FALSE(p->GetPots()[2]->selected);
    // As long as a whole swap takes, so one started wrongly would have changed the numbers by now.
    h->Advance(2600);
    EXPECT_EQ(LidNumber(0), lids[0]);
    EXPECT_EQ(LidNumber(2), lids[2]);
    EXPECT_NEAR(p->GetPots()[0]->GetLid()->GetPosition().y, raised, 5.0f) << "the first lid stays up";
    EXPECT_EQ(p->GetPots()[2]->GetLid()->GetPosition().y, 249.0f);

    ClickLid(0);
    EXPECT_FALSE(p->GetPots()[0]->selected);
    // Exact after only ClickLid's 50 ms, as the lid is put down without a flight.
    EXPECT_EQ(p->GetPots()[0]->GetLid()->GetPosition().y, 249.0f) << "back at once";
}

TEST_F(ClayPotteryTest, ATimeOutShowsTheResetBubbleOnceAndDealsTheSameLevelAgain)
{
    OpenShelf();
    ClayPotteryPuzzle* p = Puzzle();
    boost::shared_ptr<TSound> reset = Sound("round_reset.ogg");
    ASSERT_TRUE(reset != nullptr);
    // The play count adds up over the sound's life, so only the difference from here tells how
    // often this time-out played it.
    const int before = reset->GetPlayCount();
    h->Advance(61000);
    EXPECT_TRUE(p->IsTimedOut());
    EXPECT_EQ(TopBubble(), "reset_chatBubble");
    // Three more seconds under the bubble show that the sound is not started again while the
    // time-out lasts.
    h->Advance(3000);
    EXPECT_EQ(reset->GetPlayCount(), before + 1);
    // Closing the bubble is what deals the level again. The level number and the count of pots
    // stay, and the new deal adds no second reset sound.
    CloseBubbles();
    EXPECT_FALSE(p->IsTimedOut());
    EXPECT_EQ(p->GetLevel(), 0);
    ASSERT_EQ(p->GetPots().size(), 3u);
    EXPECT_NE(p->GetPotNumbers(), p->GetLidNumbers());
    EXPECT_EQ(p->GetPuzzleHud().GetHintTimerFrame(), 0);
    EXPECT_TRUE(p->GetPuzzleHud().GetHintTimer()->IsPlaying());
    EXPECT_EQ(reset->GetPlayCount(), before + 1);
}

TEST_F(ClayPotteryTest, ATimeOutWithoutAResetBubbleDealsTheLevelAgainAtOnce)
{
    // The fixture has already booted its usual data, so that run is shut down before another data
    // set is booted.
    ShutDown();
    Boot("noreset");
    Open("ClayPotteryPuzzleUsage1");
    ClayPotteryPuzzle* p = Puzzle();
    ASSERT_TRUE(p != nullptr);
    boost::shared_ptr<TSound> reset = Sound("round_reset.ogg");
    const int before = reset->GetPlayCount();
    h->Advance(3400);
    EXPECT_EQ(reset->GetPlayCount(), before + 1);
    EXPECT_FALSE(p->IsTimedOut());
    // The last frame is the count minus one; a timer below it has been started afresh and is not
    // standing at its end.
    EXPECT_LT(p->GetPuzzleHud().GetHintTimerFrame(), p->GetPuzzleHud().GetHintTimerFrameCount() - 1);
    h->Advance(1000);
    EXPECT_EQ(reset->GetPlayCount(), before + 1) << "once per time-out, not every frame";
}

TEST_F(ClayPotteryTest, TheSkipMeterFillsInTwoMinutesAndSkipCompletesTheModule)
{
    OpenShelf();
    ClayPotteryPuzzle* p = Puzzle();
    // 120 s spread over 60 frames is 2000 ms a frame.
    EXPECT_EQ(p->GetPuzzleHud().GetSkipAnim().GetFrameDelay(), 120000u / 60);
    // Time-outs come and go meanwhile; the meter stands still under their bubble.
    for (int i = 0; i < 40 && p->GetPuzzleHud().GetSkipText() != "SKIP"; ++i) {
        // Forty rounds allow 200 s for a meter that needs 120 s, which leaves room for the time it
        // stands still under bubbles.
        h->Advance(5000);
        CloseBubbles();
    }
    ASSERT_EQ(p->GetPuzzleHud().GetSkipText(), "SKIP");
    EXPECT_TRUE(Shot("claypots-skip"));
    // A full meter only offers the skip; the module is completed by the click that follows.
    EXPECT_FALSE(ModuleRegistry::GetInstance().IsCompleted("ClayPotteryPuzzleUsage1"));
    h->Click(165, 561);
    h->Advance(50);
    EXPECT_TRUE(ModuleRegistry::GetInstance().IsCompleted("ClayPotteryPuzzleUsage1"));
    // Here the closing bubble is up within 50 ms, without the pause that follows a won level.
    EXPECT_EQ(TopBubble(), "last_diag");
    CloseBubbles();
    h->Advance(1500);
    EXPECT_EQ(h->TopName(), "TombEntranceScene");

    // Opened again: the meter is full at once, no opening bubble, level 0 plays.
    CloseBubbles();  // the path's own
    Open("ClayPotteryPuzzleUsage1");
    // The old pointer belonged to the window that was left, so the puzzle is fetched again.
    p = Puzzle();
    ASSERT_TRUE(p != nullptr);
    EXPECT_TRUE(Dialogs()->IsEmpty());
    EXPECT_EQ(p->GetPuzzleHud().GetSkipText(), "SKIP");
    EXPECT_EQ(p->GetLevel(), 0);
    ClickLid(0);
    EXPECT_TRUE(p->GetPots()[0]->selected);
}

TEST(ClayPotteryDeal, NoDealStartsSolvedOverAThousandSeedsAndDealingIsBounded)
{
    const auto start = std::chrono::steady_clock::now();
    for (unsigned seed = 0; seed < 1000; ++seed) {
        std::srand(seed);
        // Starts at two, because a single pot has only one order and that one is solved.
        for (int n = 2; n <= 6; ++n) {
            std::vector<int> pots;
            for (int k = 0; k < n; ++k) pots.push_back(k);
            // A Fisher-Yates shuffle, so the pots' own order varies with the seed.
            for (int i = n - 1; i > 0; --i) std::swap(pots[i], pots[std::rand() % (i + 1)]);
            // The pots' order is passed as the lids' too, which is a solved deal and forces a
            // redraw each time.
            const std::vector<int> lids = RedrawSolvedDeal(pots, pots);
            EXPECT_NE(lids, pots) << "seed " << seed << ", " << n << " pots";
            std::vector<int> sorted = lids;
            std::sort(sorted.begin(), sorted.end());
            // The redraw must still be a permutation: sorted, the lids of three pots read 0 1 2,
            // so a lost or doubled number shows.
            for (int k = 0; k < n; ++k) EXPECT_EQ(sorted[k], k);
            EXPECT_NE(DealLidOrder(pots), pots);
        }
    }
    // Bounds the 5000 passes in real time, so a redraw that takes very many tries fails here.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
}

TEST(ClayPotteryData, LevelDataIsCheckedAtLoad)
{
    // What loading each file should leave: the levels kept, the total the data reports and the
    // number of problems noted.
    struct Case {
        const char* file;
        size_t levels;
        int totalLevels;
        size_t problems;
    };
    for (const Case& c : {Case{"tooFew.xml", 1, 1, 3}, Case{"noInner.xml", 0, 0, 1}}) {
        TXmlNode document;
        ASSERT_TRUE(document.ParseFile(str(DUNEHOLD_TEST_DATA_DIR "/puzzles/claydata/") + c.file)) << c.file;
        ClayPotteryData data;
        data.Load(document.GetChild("Level"));
        EXPECT_EQ(data.levels.size(), c.levels) << c.file;
        EXPECT_EQ(data.totalLevels, c.totalLevels) << c.file;
        EXPECT_EQ(data.problems.size(), c.problems) << c.file;
        // A level that is kept has a time of at least 1000; with no levels kept the loop has
        // nothing to check.
        for (const ClayPotteryLevel& level : data.levels) EXPECT_GE(level.time, 1000.0f);
    }
}
