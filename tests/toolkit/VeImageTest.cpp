#include <gtest/gtest.h>

#include "TestPictures.h"
#include "toolkit/VeContainer.h"
#include "toolkit/VeImage.h"

namespace {

// 20 x 10: the left half opaque red, the right half alpha 100.
uint32_t HalfFaint(int x, int)
{
    return x < 10 ? 0xffff0000u : 0x64ff0000u;
}

}  // namespace

TEST(VeImage, AnchorsPlaceTheRectangle)
{
    VeTexture texture = MakeVeTexture(20, 10, Opaque);
    VeImage centred(&texture, 100, 50, "c", 1.0f, true, 0);
    VeImage topLeft(&texture, 100, 50, "t", 1.0f, false, 0);
    TRect c = centred.GetRect();
    TRect t = topLeft.GetRect();
    EXPECT_EQ(90, c.left);
    EXPECT_EQ(45, c.top);
    EXPECT_EQ(110, c.right);
    EXPECT_EQ(55, c.bottom);
    EXPECT_EQ(100, t.left);
    EXPECT_EQ(50, t.top);
    EXPECT_EQ(120, t.right);
    EXPECT_EQ(60, t.bottom);
    EXPECT_EQ("test/picture", centred.GetPath());
    EXPECT_TRUE(centred.IsVisible());
}

TEST(VeImage, HitTestsAt150AndAt0)
{
    // Alpha 255 on the left, 100 on the right, and a transparent column at x = 19.
    VeTexture texture = MakeVeTexture(20, 10, [](int x, int y) { return x == 19 ? 0u : HalfFaint(x, y); });
    VeImage image(&texture, 0, 0, "", 1.0f, false, 0);
    struct Case { int x, y, threshold; bool hit; };
    const Case cases[] = {
        {2, 5, 150, true},    // opaque
        {12, 5, 150, false},  // alpha 100 is not opaque enough
        {12, 5, 0, true},     // but any point of the picture counts at 0
        {19, 5, 0, true},     // transparent pixels too
        {19, 5, 150, false},
        {25, 5, 0, false},    // outside the picture
        {2, -1, 0, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.hit, image.HitTest(c.x, c.y, c.threshold)) << c.x << "," << c.y << " at " << c.threshold;

    // A hidden image still answers from its sprite.
    image.SetVisible(false);
    EXPECT_TRUE(image.HitTest(2, 5, 150));
}

TEST(VeImage, RotationIsAbsoluteAndKeepsThePosition)
{
    VeTexture texture = MakeVeTexture(20, 10, Opaque);
    VeImage image(&texture, 100, 50, "", 1.0f, true, 0);
    image.Rotate(90);
    TRect turned = image.GetRect();
    EXPECT_EQ(10, turned.GetWidth());
    EXPECT_EQ(20, turned.GetHeight());
    image.Rotate(-90);
    EXPECT_EQ(0.0f, image.GetAngle());
    EXPECT_EQ(20, image.GetRect().GetWidth());
    EXPECT_EQ(100.0f, image.GetPosition().x);
    EXPECT_EQ(50.0f, image.GetPosition().y);
}

TEST(VeImage, ScaleSettersKeepTheOtherAxis)
{
    VeTexture texture = MakeVeTexture(20, 10, Opaque);
    VeImage image(&texture, 0, 0, "", 1.0f, false, 0);
    image.SetScale(2);
    image.SetWidth(10);
    EXPECT_FLOAT_EQ(0.5f, image.GetScaleX());
    EXPECT_FLOAT_EQ(2.0f, image.GetScaleY());
    EXPECT_FLOAT_EQ(10.0f, image.GetScaledWidth());
    EXPECT_FLOAT_EQ(20.0f, image.GetScaledHeight());
    EXPECT_EQ(20, image.GetRect().GetHeight());
    image.SetHeight(5);
    EXPECT_FLOAT_EQ(0.5f, image.GetScaleY());
}

TEST(VeImage, CopiesShareScaleAndAlphaButNotPlacement)
{
    VeTexture texture = MakeVeTexture(20, 10, Opaque);
    VeImage a(&texture, 10, 10, "a", 1.0f, true, 0);
    VeImage b;
    b = a;
    b.SetPosition(300, 300);
    b.Rotate(90);
    a.SetAlpha(0.25f);
    a.SetScale(3);
    EXPECT_FLOAT_EQ(0.25f, b.GetAlpha());
    // The shared scale, turned by b's own rotation.
    EXPECT_EQ(30, b.GetRect().GetWidth());
    EXPECT_EQ(60, b.GetRect().GetHeight());
    EXPECT_EQ(60, a.GetRect().GetWidth());
    EXPECT_EQ(10.0f, a.GetPosition().x);
    EXPECT_EQ(0.0f, a.GetAngle());
    EXPECT_EQ(300.0f, b.GetPosition().x);
}

TEST(VeImage, WithoutAPictureNothingIsDrawnOrHit)
{
    VeImage missing;
    missing.InitFromTexture(nullptr, 100, 100, "gone", 1.0f, true, 0);
    EXPECT_FALSE(missing.IsVisible());
    EXPECT_FALSE(missing.GetSprite());
    missing.SetScale(2);
    missing.SetWidth(30);
    missing.SetAlpha(0.5f);
    missing.Rotate(10);
    missing.Draw();
    missing.BuildAlphaMask();
    EXPECT_FALSE(missing.HitTest(100, 100, 0));

    VeTexture texture = MakeVeTexture(20, 10, Opaque);
    VeImage present(&texture, 100, 100, "", 1.0f, true, 0);
    present.BuildAlphaMask();
    EXPECT_FALSE(missing.RectsOverlap(present));
    EXPECT_FALSE(present.PixelCollides(missing));

    // A file that is not there gives an empty picture: no size, never hit.
    VeImage unreadable("no/such/picture", 10, 10, "", 1.0f, true, 0);
    unreadable.SetWidth(40);
    EXPECT_FALSE(unreadable.HitTest(10, 10, 0));
}

TEST(VeImage, PixelOverlapNeedsOpaquePixelsOnTheSamePixel)
{
    // Two 10 x 10 pictures whose opaque parts are diagonal halves: the lower-left
    // triangle (x <= y) and the upper-right one (x > y).
    VeTexture lower = MakeVeTexture(10, 10, [](int x, int y) { return x <= y ? 0xff00ff00u : 0u; });
    VeTexture upper = MakeVeTexture(10, 10, [](int x, int y) { return x > y ? 0xff0000ffu : 0u; });
    VeTexture solid = MakeVeTexture(4, 4, Opaque);

    struct Case { const char* what; VeTexture* a; TVec2 at; VeTexture* b; TVec2 bt; bool overlap, collides; };
    Case cases[] = {
        // Same place: the halves share the rectangle but no opaque pixel.
        {"complementary halves", &lower, TVec2(0, 0), &upper, TVec2(0, 0), true, false},
        // One pixel to the left, the upper half's diagonal lands on the lower's.
        {"shifted halves", &lower, TVec2(0, 0), &upper, TVec2(-1, 0), true, true},
        // Rectangles that only share an edge overlap but never collide.
        {"edge to edge", &solid, TVec2(0, 0), &solid, TVec2(4, 0), true, false},
        {"one pixel in", &solid, TVec2(0, 0), &solid, TVec2(3, 3), true, true},
        {"apart", &solid, TVec2(0, 0), &solid, TVec2(20, 0), false, false},
        // A small picture over a transparent corner of a bigger one.
        {"small in the clear corner", &lower, TVec2(0, 0), &solid, TVec2(6, 0), true, false},
        {"small on the opaque corner", &lower, TVec2(0, 0), &solid, TVec2(0, 6), true, true},
    };
    for (Case& c : cases) {
        VeImage a(c.a, c.at.x, c.at.y, "", 1.0f, false, 0);
        VeImage b(c.b, c.bt.x, c.bt.y, "", 1.0f, false, 0);
        EXPECT_FALSE(a.PixelCollides(b)) << c.what << ": masks not built yet";
        a.BuildAlphaMask();
        b.BuildAlphaMask();
        EXPECT_EQ(c.overlap, a.RectsOverlap(b)) << c.what;
        EXPECT_EQ(c.collides, a.PixelCollides(b)) << c.what;
        EXPECT_EQ(c.collides, b.PixelCollides(a)) << c.what << " (the other way round)";
    }
}

TEST(VeContainer, FindsImagesByNameAndMovesToTheTop)
{
    struct Other : VeDisplayObject {
        void Draw() override {}
    };
    VeImage first, second, third;
    first.SetName("lamp");
    second.SetName("lamp");
    third.SetName("vase");
    Other other;
    std::vector<VeDisplayObject*> list{&other, &first, &second, &third};
    VeContainer container(&list);
    EXPECT_EQ(&first, container.FindImageByName("lamp"));
    EXPECT_EQ(&third, container.FindImageByName("vase"));
    EXPECT_EQ(nullptr, container.FindImageByName("Vase"));

    container.MoveToIndex(&first, 3);
    EXPECT_EQ((std::vector<VeDisplayObject*>{&other, &second, &third, &first}), list);
    // Out of range or unknown: nothing changes.
    container.MoveToIndex(&other, 9);
    container.MoveToIndex(nullptr, 3);
    EXPECT_EQ((std::vector<VeDisplayObject*>{&other, &second, &third, &first}), list);
}

TEST(VeTexture, CopyRectCutsAClippedRectangle)
{
    // 4 x 4 with a distinct alpha per pixel: alpha = 16 * (x + 4 * y) + 15.
    VeTexture sheet = MakeVeTexture(4, 4, [](int x, int y) { return static_cast<uint32_t>(16 * (x + 4 * y) + 15) << 24; },
                                    "sheet/path");
    VeTexture cut;
    sheet.CopyRect(2, 1, 2, 2, &cut);
    ASSERT_EQ(2, cut.GetWidth());
    ASSERT_EQ(2, cut.GetHeight());
    EXPECT_EQ("sheet/path", cut.GetPath());
    EXPECT_EQ(16 * 6 + 15, cut.GetTexture()->GetAlpha(0, 0));
    EXPECT_EQ(16 * 11 + 15, cut.GetTexture()->GetAlpha(1, 1));

    // A rectangle from data that reaches past the sheet keeps its size; what lies
    // outside stays transparent.
    VeTexture past;
    sheet.CopyRect(3, 3, 3, 3, &past);
    ASSERT_EQ(3, past.GetWidth());
    EXPECT_EQ(16 * 15 + 15, past.GetTexture()->GetAlpha(0, 0));
    EXPECT_EQ(0, past.GetTexture()->GetAlpha(1, 1));
    sheet.CopyRect(0, 0, 2, 2, nullptr);
}

namespace {

// The plain rule: every opaque pixel of a that lies inside b's rectangle,
// against every opaque pixel of b, each mask with its top-left corner on its
// rectangle's.
bool CollidesByBruteForce(const VeImage& a, const VeImage& b)
{
    if (!a.RectsOverlap(b)) return false;
    std::vector<uint8_t> ma = a.GetAlphaMask(), mb = b.GetAlphaMask();
    TRect ra = a.GetRect(), rb = b.GetRect();
    int wa = static_cast<int>(a.GetTextureWidth()), wb = static_cast<int>(b.GetTextureWidth());
    for (size_t p = 0; p < ma.size(); ++p) {
        if (!ma[p]) continue;
        int x = ra.left + static_cast<int>(p) % wa, y = ra.top + static_cast<int>(p) / wa;
        if (x < rb.left || x >= rb.right || y < rb.top || y >= rb.bottom) continue;
        for (size_t q = 0; q < mb.size(); ++q)
            if (mb[q] && rb.left + static_cast<int>(q) % wb == x && rb.top + static_cast<int>(q) / wb == y) return true;
    }
    return false;
}

}  // namespace

TEST(VeImage, PixelOverlapAgreesWithComparingEveryPixelPair)
{
    unsigned seed = 12345;
    auto next = [&seed](int n) {
        seed = seed * 1103515245u + 12345u;
        return static_cast<int>((seed >> 16) % static_cast<unsigned>(n));
    };
    int collisions = 0;
    for (int round = 0; round < 300; ++round) {
        // Sparse random shapes of different sizes, some scaled, placed near each other.
        int wa = 3 + next(10), ha = 3 + next(10), wb = 3 + next(10), hb = 3 + next(10);
        std::vector<int> bitsA(wa * ha), bitsB(wb * hb);
        for (int& v : bitsA) v = next(5) == 0;
        for (int& v : bitsB) v = next(5) == 0;
        VeTexture ta = MakeVeTexture(wa, ha, [&](int x, int y) { return bitsA[x + y * wa] ? 0xff000000u : 0u; });
        VeTexture tb = MakeVeTexture(wb, hb, [&](int x, int y) { return bitsB[x + y * wb] ? 0x01000000u : 0u; });
        VeImage a(&ta, 50, 50, "", 1.0f, next(2) == 0, 0);
        VeImage b(&tb, 45.0f + next(12), 45.0f + next(12), "", 1.0f, next(2) == 0, 0);
        if (next(4) == 0) b.SetScale(0.5f + next(3) * 0.5f);
        a.BuildAlphaMask();
        b.BuildAlphaMask();
        ASSERT_EQ(CollidesByBruteForce(a, b), a.PixelCollides(b)) << "round " << round;
        ASSERT_EQ(CollidesByBruteForce(b, a), b.PixelCollides(a)) << "round " << round;
        collisions += a.PixelCollides(b);
    }
    // Both answers occur, so the comparison means something.
    EXPECT_GT(collisions, 0);
    EXPECT_LT(collisions, 300);
}
