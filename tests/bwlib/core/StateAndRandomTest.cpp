/*
 * Checks that the mute query follows its state and that other states keep their values, then that
 * TRandom stays within 0 to below 1 and repeats for equal seeds.
 */
#include <gtest/gtest.h>

#include <vector>

#include "bwlib/gamestate.h"
#include "bwlib/random.h"

namespace {

TEST(GameStateTest, MuteFollowsTheMuteStateAndOtherStatesAreKept) {
    // States are reached through static calls and outlive a test, so this needs mute to be unset
    // beforehand and the test leaves it at 0.
    EXPECT_FALSE(TGameState::QueryMuteGame());
    TGameState::SetState(TGameState::kMute, 1);
    EXPECT_TRUE(TGameState::QueryMuteGame());
    TGameState::SetState(TGameState::kMute, 0);
    EXPECT_FALSE(TGameState::QueryMuteGame());

    EXPECT_EQ(-3, TGameState::GetState("++PlayedSimpleGame", -3));
    TGameState::SetState("++PlayedSimpleGame", 0);
    // A stored 0 is a value, so the default of -3 no longer applies.
    EXPECT_EQ(0, TGameState::GetState("++PlayedSimpleGame", -3));
    EXPECT_FALSE(TGameState::QueryMuteGame());
}

TEST(RandomTest, DoublesStayBelowOneAndSeedsRepeat) {
    TRandom a(42), b(42), c(43);
    std::vector<double> first, second;
    bool differs = false;
    for (int i = 0; i < 100000; ++i) {
        double x = a.RandDouble();
        ASSERT_GE(x, 0.0);
        ASSERT_LT(x, 1.0);
        // The typing sound picks 1 to 4 from it.
        ASSERT_LT(static_cast<int>(x * 4) + 1, 5);
        if (i < 16) first.push_back(x), second.push_back(b.RandDouble());
        // One difference among the first 16 numbers is enough. Once found, the short circuit stops
        // drawing from c.
        differs = differs || (i < 16 && c.RandDouble() != first.back());
    }
    EXPECT_EQ(first, second);
    EXPECT_TRUE(differs);
}

}  // namespace
