// A scrolling texture on screen: one repeat fills the quad and slides.
#include <gtest/gtest.h>

#include "toolkit/VeParalloxScrolling.h"
#include "toolkit/widgets/WidgetHarness.h"

namespace {

const unsigned kWhite = 0xffffffffu, kBlack = 0xff000000u;

// The stripes picture is white on its left half and black on its right half;
// stretched over 200 x 100 the edge lies at x = 100 before any scrolling.
TEST(ScrollScreenTest, DirectionsZeroAndOneSlideOppositeWays)
{
    WidgetHarness h;
    VeParalloxScrolling right("Scroll/stripes", TVec2(0, 0), 200, 100, 0.125f, 0);
    VeParalloxScrolling left("Scroll/stripes", TVec2(0, 200), 200, 100, 0.125f, 1);
    h.Host([&] {
        right.Draw();
        left.Draw();
    });
    EXPECT_EQ(h.Pixel(90, 50), kWhite);
    EXPECT_EQ(h.Pixel(110, 50), kBlack);

    // A quarter of a repeat: 20 ms at speed 0.125.
    right.Update(20);
    left.Update(20);
    EXPECT_EQ(h.Pixel(10, 50), kWhite);
    EXPECT_EQ(h.Pixel(60, 50), kBlack);
    EXPECT_EQ(h.Pixel(10, 250), kBlack) << "wrapped round from the picture's right half";
    EXPECT_EQ(h.Pixel(60, 250), kWhite);
}

}  // namespace
