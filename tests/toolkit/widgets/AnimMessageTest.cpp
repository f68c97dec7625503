// The end of a non-looping animation is announced with its name, once.
#include <gtest/gtest.h>

#include "toolkit/VeAnim.h"
#include "toolkit/widgets/WidgetHarness.h"

namespace {

TEST(AnimMessageTest, NonLoopingRunEndsWithItsNameOnceThenDrawsNothing)
{
    WidgetHarness h;
    VeAnim anim("Anim/Three", "threeDone", 400, 300, true, false, 1.0f, 0);
    // Three frames of seven 16 ms updates: the name goes with the 21st.
    for (int i = 0; i < 20; ++i) anim.Update(16);
    // The frame changes at updates 7 and 14, so after 20 the last frame has been shown for 96 ms,
    // just short of its 100 ms delay.
    EXPECT_EQ(anim.GetCurrentFrame(), 2);
    EXPECT_EQ(h.Messages(), "");
    anim.Update(16);
    EXPECT_EQ(anim.GetCurrentFrame(), -1);
    EXPECT_EQ(h.Messages(), "threeDone|");
    // Another 800 ms, longer than two full runs, must not repeat the name.
    for (int i = 0; i < 50; ++i) anim.Update(16);
    EXPECT_EQ(h.Messages(), "threeDone|");

    // Play starts a new run from the start frame, and that run announces its own end.
    anim.Play();
    EXPECT_EQ(anim.GetCurrentFrame(), 0);
    for (int i = 0; i < 21; ++i) anim.Update(16);
    EXPECT_EQ(h.Messages(), "threeDone|threeDone|");
}

TEST(AnimMessageTest, NamesReachTheGameAsTheyAre)
{
    WidgetHarness h;
    // The quote and bracket would close a Lua string early if the name were pasted in unquoted.
    VeAnim anim("Anim/Three", "Ra's eye') ; gameMessages = 'x", 400, 300, true, false, 1.0f, 0);
    for (int i = 0; i < 21; ++i) anim.Update(16);
    EXPECT_EQ(h.Messages(), "Ra's eye') ; gameMessages = 'x|");
}

TEST(AnimMessageTest, AnimationWithoutFramesNeverEnds)
{
    WidgetHarness h;
    VeAnim missing("Anim/Missing", "missingDone", 400, 300, true, false, 1.0f, 0);
    VeAnim empty("Anim/NoFrames", "emptyDone", 400, 300, true, false, 1.0f, 0);
    // Start frame 5 lies past the three frames, so this one never starts even though its sheet
    // loads.
    VeAnim pastEnd("Anim/Three", "pastEndDone", 400, 300, true, false, 1.0f, 5);
    // 1600 ms is over four times the 336 ms a normal run takes.
    for (int i = 0; i < 100; ++i) {
        missing.Update(16);
        empty.Update(16);
        pastEnd.Update(16);
    }
    EXPECT_EQ(h.Messages(), "");
}

}  // namespace
