#include "ToolkitFixture.h"

#include "TestPictures.h"
#include "bwlib/render.h"
#include "toolkit/VeImage.h"

namespace {

const unsigned kRed = 0xff0000u, kGreen = 0x00ff00u, kBlack = 0x000000u;

unsigned Rgb(unsigned argb)
{
    return argb & 0xffffffu;
}

// 40 x 20: the left half green, the right half red, so a turn shows its direction.
uint32_t GreenThenRed(int x, int)
{
    return x < 20 ? 0xff00ff00u : 0xffff0000u;
}

}  // namespace

using VeImageDrawTest = ToolkitFixture;

TEST_F(VeImageDrawTest, ScaledAndRotatedImagesLandOnTheRightPixels)
{
    VeTexture texture = MakeVeTexture(40, 20, GreenThenRed);
    // Centred: scaled to 80 x 40 about its centre, turned a quarter clockwise
    // on screen, so it stands 40 wide and 80 high around (200, 150), green on top.
    VeImage centred(&texture, 200, 150, "", 1.0f, true, 0);
    centred.SetScale(2);
    centred.Rotate(90);
    // Top-left anchored: scaled about its corner and turned about (500, 100),
    // so it hangs to the left of that point, from y 100 to 180.
    VeImage topLeft(&texture, 500, 100, "", 1.0f, false, 0);
    topLeft.SetScale(2);
    topLeft.Rotate(90);
    // Half transparent over the black screen.
    VeImage faint(&texture, 650, 450, "", 0.5f, true, 0);
    VeImage hidden(&texture, 650, 300, "", 1.0f, true, 0);
    hidden.SetVisible(false);
    draw = [&] {
        centred.Draw();
        topLeft.Draw();
        faint.Draw();
        hidden.Draw();
    };

    struct Case { int x, y; unsigned rgb; const char* what; };
    const Case cases[] = {
        {200, 125, kGreen, "centred, upper half"},
        {200, 175, kRed, "centred, lower half"},
        {185, 112, kGreen, "centred, near the top-left corner"},
        {200, 105, kBlack, "centred, above the turned picture"},
        {230, 150, kBlack, "centred, where it would reach unturned"},
        {480, 120, kGreen, "top-left, the picture's left half"},
        {465, 170, kRed, "top-left, the picture's right half"},
        {520, 120, kBlack, "top-left, where it would lie unturned"},
        {480, 95, kBlack, "top-left, above the anchor"},
        {650, 300, kBlack, "hidden"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.rgb, Rgb(Pixel(c.x, c.y))) << c.what;

    unsigned half = Pixel(660, 450);
    EXPECT_NEAR(128, static_cast<int>((half >> 16) & 0xff), 3);
    EXPECT_EQ(0u, half & 0xffffu);
}

TEST_F(VeImageDrawTest, AnInnerScopeNeverEndsTheOuterPass)
{
    Render2dScope outer;
    ASSERT_TRUE(outer.IsActive());
    {
        Render2dScope inner;
        EXPECT_FALSE(inner.IsActive());
        inner.End();
        EXPECT_TRUE(TRenderer::InPass());
    }
    EXPECT_TRUE(TRenderer::InPass());
    outer.End();
    EXPECT_FALSE(TRenderer::InPass());
    // Ending twice ends nothing that another owner opened.
    EXPECT_TRUE(TRenderer::Begin2d());
    outer.End();
    EXPECT_TRUE(TRenderer::InPass());
    TRenderer::End2d();
}
