// A window whose picture stands still runs its frames less often, and any
// change or input brings every frame back.
#include <gtest/gtest.h>

#include <vector>

#include "bwlib/platform.h"
#include "platform/FramePacer.h"

namespace {

const unsigned kFrame = TPlatform::kFrameMs;

// Runs frames on the pacer from 1000 ms on; changed(i) says whether frame i
// changed the picture. Returns the times the frames ran.
template <typename Changed>
std::vector<unsigned> RunFrames(FramePacer& pacer, int frames, Changed changed, unsigned start = 1000) {
    std::vector<unsigned> at;
    unsigned t = start;
    for (int i = 0; i < frames; ++i) {
        at.push_back(t);
        t = pacer.NextFrame(t, changed(i), t + kFrame);
    }
    return at;
}

TEST(FramePacer, AStillPictureSlowsTheFramesUntilItChangesAgain) {
    FramePacer pacer;
    const int still = static_cast<int>(FramePacer::kStillFrames);
    // The picture changes at frame 0, then stands still, then changes at frame still + 5.
    std::vector<unsigned> at = RunFrames(pacer, still + 8, [&](int i) { return i == 0 || i == still + 5; });
    for (int i = 1; i <= still; ++i) EXPECT_EQ(at[i] - at[i - 1], kFrame) << "frame " << i;
    for (int i = still + 1; i <= still + 5; ++i) EXPECT_EQ(at[i] - at[i - 1], FramePacer::kStillFrameMs) << "frame " << i;
    // The change brings the full rate back at once, and it stays a while.
    EXPECT_EQ(at[still + 6] - at[still + 5], kFrame);
    EXPECT_EQ(at[still + 7] - at[still + 6], kFrame);
    EXPECT_EQ(FramePacer::kStillFrameMs % kFrame, 0u) << "the slow frames stay on the frame grid";
}

TEST(FramePacer, InputWakesOnlyASlowedPacerAndBringsEveryFrameBack) {
    FramePacer pacer;
    EXPECT_FALSE(pacer.Wake()) << "at the full rate there is nothing to wake";
    RunFrames(pacer, static_cast<int>(FramePacer::kStillFrames), [](int) { return false; });
    ASSERT_TRUE(pacer.IsStill());
    EXPECT_TRUE(pacer.Wake());
    EXPECT_FALSE(pacer.IsStill());
    EXPECT_EQ(pacer.NextFrame(5000, false, 5000 + kFrame), 5000 + kFrame);
}

TEST(FramePacer, ALaterDueTimeAndTheClockWrappingAreKept) {
    FramePacer pacer;
    RunFrames(pacer, static_cast<int>(FramePacer::kStillFrames), [](int) { return false; });
    // After a stall the full rate's due time is later than a still frame's: it holds.
    EXPECT_EQ(pacer.NextFrame(2000, false, 2500), 2500u);
    // Near the end of the clock's range the still frame wraps like the clock.
    const unsigned late = 0xFFFFFFF0u;
    EXPECT_EQ(pacer.NextFrame(late, false, late + kFrame), late + FramePacer::kStillFrameMs);
}

}  // namespace
