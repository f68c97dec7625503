/*
 * Checks the number, text and shuffle helpers on small tables of inputs with known results.
 * Interpolation and division are compared with values worked out by hand, and text splitting is
 * followed through to the integers it yields. Shuffles have no fixed result, so those tests check
 * what must hold for any order: a sorted copy contains the expected values, and inputs that cannot
 * be shuffled come back unchanged.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "toolkit/NumericFunctions.h"

TEST(ClampedLerp, ReachesTheTargetExactlyInEitherDirection)
{
    struct Case { float a, b, t, expected; };
    const Case cases[] = {
        {0.0f, 1.0f, 0.0f, 0.0f},
        {0.0f, 1.0f, 0.5f, 0.5f},
        {0.0f, 1.0f, 1.0f, 1.0f},
        {0.0f, 1.0f, 7.5f, 1.0f},     // a huge step never overshoots
        {1.0f, 0.0f, 1.3f, 0.0f},     // downwards, never below the target
        {1.0f, 0.0f, 0.25f, 0.75f},
        {0.98f, 1.0f, 1.0001f, 1.0f},
        {2.0f, 2.0f, 0.0f, 2.0f},     // equal ends are the target at once
        {0.0f, 1.0f, -0.5f, -0.5f},   // t is not clamped below 0
    };
    for (const Case& c : cases) {
        // The comparison is exact on purpose: callers can test for arrival with ==, so 0.98 to 1
        // must end on 1.0f itself.
        EXPECT_EQ(c.expected, ClampedLerp(c.a, c.b, c.t)) << c.a << " -> " << c.b << " at " << c.t;
    }
}

TEST(LerpVec2, InterpolatesBothAxes)
{
    // A quarter of the way: 10 + 0.25 * 100 = 35 and 20 - 0.25 * 40 = 10.
    TVec2 p = LerpVec2(TVec2(10, 20), TVec2(110, -20), 0.25f);
    EXPECT_FLOAT_EQ(35.0f, p.x);
    EXPECT_FLOAT_EQ(10.0f, p.y);
}

TEST(DivMod, TruncatesAndSurvivesDivisionByZero)
{
    struct Case { int a, b, q, r; };
    const Case cases[] = {{7, 2, 3, 1}, {-7, 2, -3, -1}, {6, 3, 2, 0}, {5, 0, 0, 0}, {0, 0, 0, 0}};
    for (const Case& c : cases) {
        // Starting from 99 shows that both results are written even when the divisor is 0.
        int q = 99, r = 99;
        DivMod(c.a, c.b, &q, &r);
        EXPECT_EQ(c.q, q) << c.a << " / " << c.b;
        EXPECT_EQ(c.r, r) << c.a << " % " << c.b;
    }
}

TEST(FindLastChar, FindsTheLastSlash)
{
    EXPECT_EQ(17, FindLastChar("HiddenObject/Anim/HintAnim", '/'));
    EXPECT_EQ(-1, FindLastChar("HintAnim", '/'));
}

TEST(SplitBySpace, SplitsOnBlanksAndConvertsToNumbers)
{
    EXPECT_EQ(std::vector<str>{"single"}, SplitBySpace("single"));
    EXPECT_EQ((std::vector<int>{3, -14, 159}), ToIntVector(SplitBySpace("3 -14 159")));
    // Leading, trailing and doubled blanks yield no empty entries, which would otherwise turn up
    // as extra numbers.
    EXPECT_EQ((std::vector<int>{1, 2}), ToIntVector(SplitBySpace(" 1  2 ")));
    EXPECT_TRUE(SplitBySpace("").empty());
    // A word that is not a number becomes 0 and keeps its place, so later values do not shift.
    EXPECT_EQ((std::vector<int>{0, 4}), ToIntVector(SplitBySpace("x 4")));
}

TEST(ShuffleVector, NeverMovesAValueOntoItsOwnIndex)
{
    std::vector<int> one{0};
    ShuffleVector(one);
    EXPECT_EQ(std::vector<int>{0}, one);

    // Its only swap would put each value onto its own index.
    std::vector<int> crossed{1, 0};
    ShuffleVector(crossed);
    EXPECT_EQ((std::vector<int>{1, 0}), crossed);

    std::vector<int> empty;
    ShuffleVector(empty);
    EXPECT_TRUE(empty.empty());
}

TEST(ShuffleVector, ShuffledRangesArePermutations)
{
    // The end comes first and is exclusive, the start second: (10, 3) gives 3 to 9, and (2, 5)
    // gives nothing.
    std::vector<int> range = MakeShuffledRange(10, 3);
    std::sort(range.begin(), range.end());
    EXPECT_EQ((std::vector<int>{3, 4, 5, 6, 7, 8, 9}), range);
    EXPECT_TRUE(MakeShuffledRange(2, 5).empty());

    std::vector<int> values{40, 10, 30, 20, 50};
    ShuffleByPermutation(values);
    std::sort(values.begin(), values.end());
    EXPECT_EQ((std::vector<int>{10, 20, 30, 40, 50}), values);
}
