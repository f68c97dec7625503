// Text labels, scrolling textures and swinging pictures.
#include <gtest/gtest.h>

#include <cmath>

#include "bwlib/text.h"
#include "toolkit/PivotAnimation.h"
#include "toolkit/VeLoadableAsset.h"
#include "toolkit/VeParalloxScrolling.h"
#include "toolkit/VeTextLabel.h"
#include "toolkit/widgets/WidgetData.h"

namespace {

const float kPi = 3.1415927f;

class EffectsTest : public ::testing::Test {
protected:
    void SetUp() override { UseWidgetData(); }
};

TEST_F(EffectsTest, LabelRotationsAccumulateAboutItsPosition)
{
    VeTextLabel label;
    label.Init("Dunehold", 300, 200, "HiddenObject/UI/Font/times.mvec", 200, 50, 1, 16, TColor(0, 0, 0, 1));
    // Two turns of 30 degrees must give 60, which is about 1.047 radians, with a cosine of 0.5 and
    // a sine of about 0.866 in the matrix. The translation stays at (300, 200), so the turn is
    // about the label's own position and not the screen's origin.
    label.Rotate(30);
    label.Rotate(30);
    EXPECT_NEAR(label.GetAngle(), 60 * kPi / 180, 1e-5);
    const TMat3& m = label.GetSprite()->GetDrawSpec().matrix;
    EXPECT_NEAR(m.m[0][0], 0.5f, 1e-5);
    EXPECT_NEAR(m.m[0][1], std::sqrt(3.0f) / 2, 1e-5);
    EXPECT_EQ(m.GetTranslation(), TVec2(300, 200));

    // Drawing puts the text at the label's place even after someone else
    // moved the sprite.
    label.SetPosition(120, 80);
    label.GetSprite()->GetDrawSpec().matrix.SetTranslation(TVec2(5, 5));
    label.Draw();
    EXPECT_EQ(label.GetSprite()->GetDrawSpec().matrix.GetTranslation(), TVec2(120, 80));
}

TEST_F(EffectsTest, LabelWrapsLongTextInItsBox)
{
    VeTextLabel label;
    label.Init("Amira", 400, 300, "HiddenObject/UI/Font/times.mvec", 120, 300, 1, 16, TColor(0, 0, 0, 1));
    // The height of a single short line is the measure for the checks below: the long text needs
    // three lines or more in a box 120 wide, and a single line once the box is 800 wide.
    int oneLine = label.GetTextHeight();
    EXPECT_GT(oneLine, 0);
    label.SetText("The sands of the western desert hide a tomb older than the pyramids");
    EXPECT_GE(label.GetTextHeight(), 3 * oneLine);
    label.SetTextRect(800, 300);
    EXPECT_LT(label.GetTextHeight(), 2 * oneLine);
}

// Offsets grow by the speed once for each full 10 ms in a call: 25 ms holds two steps, so speed
// 0.1 gives 0.2. Directions 0 and 1 move along x, 2 and 3 along y, and a direction outside these,
// such as 7, does not move at all.
TEST_F(EffectsTest, ScrollerMovesByWholeTenMillisecondStepsInItsDirection)
{
    struct Case {
        int direction;
        TVec2 perStep;  // texture offset after one 25 ms step at speed 0.1
    } cases[] = {
        {0, TVec2(0.2f, 0)},
        {1, TVec2(-0.2f, 0)},
        {2, TVec2(0, -0.2f)},
        {3, TVec2(0, 0.2f)},
        {7, TVec2(0, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.direction);
        VeParalloxScrolling slow("Scroll/stripes", TVec2(0, 0), 200, 100, 0.1f, c.direction);
        // 900 ms pass in total, yet nothing moves: what is left below 10 ms in one call is dropped
        // and not carried to the next.
        for (int i = 0; i < 100; ++i) slow.Update(9);
        EXPECT_EQ(slow.GetTextureOffset(), TVec2(0, 0));

        VeParalloxScrolling scroller("Scroll/stripes", TVec2(0, 0), 200, 100, 0.1f, c.direction);
        scroller.Update(25);
        EXPECT_NEAR(scroller.GetTextureOffset().x, c.perStep.x, 1e-6);
        EXPECT_NEAR(scroller.GetTextureOffset().y, c.perStep.y, 1e-6);

        // Drawing keeps the offsets within one repeat.
        for (int i = 0; i < 40; ++i) scroller.Update(25);
        scroller.Draw();
        EXPECT_LE(scroller.GetOffsetU(), 1.0f);
        EXPECT_LE(scroller.GetOffsetV(), 1.0f);
        EXPECT_GE(scroller.GetOffsetU(), 0.0f);
    }
}

// A speed typed wrongly in a level file makes the offset huge in one step; the
// next draw still brings it back within one repeat, at once.
TEST_F(EffectsTest, ScrollerFarPastOneRepeatWrapsInOneDraw)
{
    // At 1.0e12 neighbouring float values are 65536 apart, so taking off one repeat at a time
    // would leave the offset unchanged and never end. The wrap has to work in a single
    // calculation.
    for (float speed : {3.0e7f, 1.0e12f}) {
        SCOPED_TRACE(speed);
        VeParalloxScrolling scroller("Scroll/stripes", TVec2(0, 0), 200, 100, speed, 0);
        scroller.Update(16);
        scroller.Draw();
        EXPECT_GE(scroller.GetOffsetU(), 0.0f);
        EXPECT_LE(scroller.GetOffsetU(), 1.0f);
    }
}

TEST_F(EffectsTest, PivotAnimationStandsStillUntilResumed)
{
    VeTexture bar("Pivot/bar");
    PivotAnimation pivot(&bar, 400, 300, "bar", 1.0f, true, 0);
    // Setting a swing does not start it: the animation stays paused until Resume, so updates leave
    // both position and angle alone.
    pivot.SetSwing(10, 0, 2, 0);
    EXPECT_TRUE(pivot.IsPaused());
    for (int i = 0; i < 50; ++i) pivot.Update(16);
    EXPECT_EQ(pivot.GetPosition(), TVec2(400, 300));
    EXPECT_EQ(pivot.GetAngle(), 0.0f);
}

TEST_F(EffectsTest, PivotModeFiveTurnsInPlace)
{
    // The animation is given the address of this texture, so the texture is declared first and
    // outlives it.
    VeTexture bar("Pivot/bar");
    PivotAnimation pivot(&bar, 400, 300, "bar", 1.0f, true, 0);
    pivot.SetSwing(10, 5, 2, 0);
    pivot.Resume();
    for (int i = 0; i < 50; ++i) {
        pivot.Update(16);
        ASSERT_EQ(pivot.GetPosition(), TVec2(400, 300));
    }
    EXPECT_NE(pivot.GetAngle(), 0.0f);
}

TEST_F(EffectsTest, PivotSwingOfDurationZeroNeverDiesDown)
{
    VeTexture bar("Pivot/bar");
    PivotAnimation pivot(&bar, 400, 300, "bar", 1.0f, true, 0);
    pivot.SetSwing(10, 0, 2, 0);
    pivot.Resume();
    float widest = 0;
    // 2000 steps of 16 ms are 32 seconds, long enough for the swing to reach its full width. The
    // amplitude is in degrees and the swing angle in radians, so 10 is compared with about 0.1745.
    for (int i = 0; i < 2000; ++i) {
        pivot.Update(16);
        widest = std::max(widest, std::fabs(pivot.GetSwingAngle()));
        ASSERT_EQ(pivot.GetAmplitude(), 10.0f);
    }
    EXPECT_NEAR(widest, 10 * kPi / 180, 1e-3);
    EXPECT_FALSE(pivot.IsDone());
    // The picture swings about its pivot point, away from where it was built.
    EXPECT_FALSE(pivot.GetPosition() == TVec2(400, 300));
}

TEST_F(EffectsTest, PivotSwingDiesDownThenKeepsItsLastAmplitude)
{
    VeTexture bar("Pivot/bar");
    PivotAnimation pivot(&bar, 400, 300, "bar", 1.0f, true, 0);
    // Half a degree a second: one degree lasts two seconds.
    pivot.SetSwing(1, 3, 2, 1000);
    pivot.Resume();
    // The loop makes 63 steps, or 1008 ms, so the amplitude is about 1 - 0.504 = 0.496, inside the
    // margin.
    for (int t = 0; t < 1000; t += 16) pivot.Update(16);
    EXPECT_NEAR(pivot.GetAmplitude(), 0.5f, 0.01f);
    EXPECT_FALSE(pivot.IsDone());
    // 69 more steps bring the total to 2112 ms, past the two seconds the swing lasts. The step
    // that ends it takes the amplitude slightly below zero, and that value is then kept.
    for (int t = 0; t < 1100; t += 16) pivot.Update(16);
    EXPECT_TRUE(pivot.IsDone());
    float last = pivot.GetAmplitude();
    EXPECT_LT(last, 0.0f);
    for (int i = 0; i < 100; ++i) pivot.Update(16);
    EXPECT_EQ(pivot.GetAmplitude(), last);
}

TEST_F(EffectsTest, PivotModeFourHangsFromTheTopEdge)
{
    VeTexture bar("Pivot/bar");
    PivotAnimation pivot(&bar, 400, 300, "bar", 1.0f, true, 0);
    pivot.SetSwing(10, 4, 2, 0);
    // The pivot lies straight above the picture's centre, 100 pixels up from (400, 300).
    EXPECT_EQ(pivot.GetPivot(), TVec2(400, 200));
}

}  // namespace
