/*
 * Checks how the 800 x 600 game picture is fitted into a window of another size, and how window
 * positions are turned back into game pixels, against tables of worked cases.
 */
#include <gtest/gtest.h>

#include "backend/Letterbox.h"

namespace {

TEST(LetterboxTest, PictureFitsWithBarsOnTwoSides) {
    // At 1920 x 1080 the height limits the scale to 1080 / 600 = 1.8, so the picture is 1440 wide
    // and (1920 - 1440) / 2 = 240 is left on either side. A 0 x 0 window must give the unscaled
    // picture.
    struct { int w, h; TRect want; } cases[] = {
        {800, 600, TRect(0, 0, 800, 600)},
        {1600, 1200, TRect(0, 0, 1600, 1200)},
        {1920, 1080, TRect(240, 0, 1680, 1080)},   // bars left and right
        {800, 800, TRect(0, 100, 800, 700)},       // bars above and below
        {0, 0, TRect(0, 0, 800, 600)},
    };
    for (const auto& c : cases) {
        TRect r = Letterbox::PictureRect(c.w, c.h);
        EXPECT_EQ(r.left, c.want.left) << c.w << "x" << c.h;
        EXPECT_EQ(r.top, c.want.top) << c.w << "x" << c.h;
        EXPECT_EQ(r.right, c.want.right) << c.w << "x" << c.h;
        EXPECT_EQ(r.bottom, c.want.bottom) << c.w << "x" << c.h;
    }
}

TEST(LetterboxTest, WindowPositionsMapBackToGamePixelsClamped) {
    // Undoes the fit: at 1920 x 1080, x 1679 gives (1679 - 240) / 1.8 = 799.4, cut to 799.
    // Positions on a bar clamp to the nearest edge pixel.
    struct { int x, y, w, h; TPoint want; } cases[] = {
        {400, 300, 800, 600, TPoint(400, 300)},
        {800, 600, 1600, 1200, TPoint(400, 300)},
        {240, 0, 1920, 1080, TPoint(0, 0)},
        {1679, 1079, 1920, 1080, TPoint(799, 599)},
        {100, 500, 1920, 1080, TPoint(0, 277)},      // on the left bar
        {1900, 540, 1920, 1080, TPoint(799, 300)},   // on the right bar
        {-5, -5, 800, 600, TPoint(0, 0)},
        {400, 50, 800, 800, TPoint(400, 0)},        // on the top bar
        {400, 799, 800, 800, TPoint(400, 599)},
    };
    for (const auto& c : cases) {
        TPoint p = Letterbox::WindowToGame(c.x, c.y, c.w, c.h);
        EXPECT_EQ(p, c.want) << c.x << "," << c.y << " in " << c.w << "x" << c.h << " gave " << p.x << "," << p.y;
    }
}

}  // namespace
