// The small puzzle HUD in a window of its own: the skip meter fills in the
// time it is given and only a full meter sends "skip"; the points plate is
// left out in the pyramid puzzles; a HUD without its animations stays calm.
#include "PuzzlesFixture.h"

#include "puzzles/frame/PuzzleWindow.h"
#include "puzzles/frame/VePuzzleHud.h"
#include "toolkit/Render2dScope.h"

namespace {

class HudTestPuzzle : public PuzzleWindow {
    PUZZLE_WINDOW_CLASS(HudTestPuzzle)

public:
    HudTestPuzzle() : puzzleHud(true)
    {
        hudEnabled = false;
        last = this;
    }
    ~HudTestPuzzle() override
    {
        if (last == this) last = nullptr;
    }
    bool OnTaskAnimate() override
    {
        ModuleContainer::OnTaskAnimate();
        puzzleHud.Update(dt);
        return true;
    }
    bool OnMouseDown(const TPoint& point) override
    {
        ModuleContainer::OnMouseDown(point);
        puzzleHud.OnMouseDown(point);
        return false;
    }
    void OnGameMessage(str message) override
    {
        puzzleHud.OnGameMessage(message);
        if (message == "skip") ++skips;
        ModuleContainer::OnGameMessage(message);
    }
    void Draw() override
    {
        Render2dScope pass;
        PreDraw();
        DrawObjects();
        puzzleHud.Draw();
        ModuleContainer::Draw();
    }

    static HudTestPuzzle* last;
    VePuzzleHud puzzleHud;
    int skips = 0;
};
HudTestPuzzle* HudTestPuzzle::last = nullptr;

class PuzzleHudTest : public PuzzlesFixture {
protected:
    void SetUp() override
    {
        Boot("frame");
        h->Manager()->AddWindowType("HudTestPuzzle", HudTestPuzzle::GetFactory());
    }
    HudTestPuzzle* OpenAs(const str& name)
    {
        h->RunLua("SwapToModal('HudTest/" + name + ".lua')");
        h->Advance(600);
        EXPECT_EQ(h->TopName(), name);
        return HudTestPuzzle::last;
    }
};

}  // namespace

TEST_F(PuzzleHudTest, TheSkipMeterFillsInItsTimeAndOnlyAFullMeterSendsSkip)
{
    HudTestPuzzle* p = OpenAs("ClayPotteryPuzzleUsage2");
    ASSERT_TRUE(p != nullptr);
    VePuzzleHud& hud = p->puzzleHud;
    ASSERT_EQ(hud.GetSkipAnim().GetFrameCount(), 60);
    hud.SetAnimDelays(1000, 120000);
    EXPECT_EQ(hud.GetSkipAnim().GetFrameDelay(), 2000u) << "120 s over 60 frames";
    EXPECT_EQ(hud.GetHintTimer()->GetFrameDelay(), 1000u);

    hud.SetAnimDelays(1000, 6000);
    hud.SetSkipFrame(0);
    hud.PlaySkipAnim();
    h->Advance(3000);
    h->Click(165, 561);
    h->Advance(50);
    EXPECT_EQ(p->skips, 0) << "half full";
    EXPECT_EQ(hud.GetSkipText(), "");

    // The meter, then its button lights up (each frame ends on a 16 ms frame step).
    h->Advance(3000 + 800 + 1200);
    EXPECT_EQ(hud.GetSkipText(), "SKIP");
    h->Click(165, 561);
    h->Advance(50);
    EXPECT_EQ(p->skips, 1);
    EXPECT_EQ(hud.GetSkipText(), "SKIP") << "the skip state stays drawn";
}

TEST_F(PuzzleHudTest, ThePointsPlateIsLeftOutInThePyramidPuzzlesOnly)
{
    for (const char* name : {"ClayPotteryPuzzleUsage2", "PyramidPuzzleUsage1"}) {
        HudTestPuzzle* p = OpenAs(name);
        ASSERT_TRUE(p != nullptr);
        h->Advance(100);
        EXPECT_EQ(p->puzzleHud.PointsHidden(), str(name) == "PyramidPuzzleUsage1") << name;
    }
}

TEST_F(PuzzleHudTest, AHudWithoutATimerAndBadDelaysStaysCalm)
{
    VePuzzleHud hud(false);
    EXPECT_EQ(hud.GetHintTimerFrameCount(), -1);
    EXPECT_EQ(hud.GetHintTimerFrame(), -1);
    EXPECT_EQ(hud.SetHintTimerFrame(3), 0);
    hud.PlayHintTimer();
    const unsigned before = hud.GetSkipAnim().GetFrameDelay();
    // A level time over a missing timer's frame count: a negative or endless delay.
    hud.SetAnimDelays(60000.0f / hud.GetHintTimerFrameCount(), 1.0f / 0.0f);
    EXPECT_EQ(hud.GetSkipAnim().GetFrameDelay(), before);
    hud.ShowSkip();
    EXPECT_EQ(hud.GetSkipText(), "SKIP");
    hud.Update(16);
}
