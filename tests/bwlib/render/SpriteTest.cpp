#include "RenderFixture.h"

#include <cmath>
#include <climits>
#include <cstdlib>
#include <limits>

#include "bwlib/sprite.h"

namespace {

const float kPi = 3.14159265f;
const unsigned kBlack = 0xFF000000u, kRed = 0xFFFF0000u, kGreen = 0xFF00FF00u, kBlue = 0xFF0000FFu,
               kWhite = 0xFFFFFFFFu;

int Channel(unsigned argb, int shift) { return static_cast<int>((argb >> shift) & 0xFF); }

TEST_F(RenderTest, CentredAndTopLeftAnchors) {
    boost::shared_ptr<TSprite> centred = TSprite::Create(0, Solid(20, 10, kRed));
    centred->Draw(TDrawSpec(TVec2(100, 100)));
    boost::shared_ptr<TSprite> topLeft = TSprite::Create(0, Solid(20, 10, kGreen));
    topLeft->GetDrawSpec().flags = TDrawSpec::kTopLeft;
    topLeft->Draw(TDrawSpec(TVec2(300, 100)));
    Finish();
    struct { int x, y; unsigned want; } probes[] = {
        {90, 95, kRed}, {109, 104, kRed}, {89, 100, kBlack}, {110, 100, kBlack}, {100, 94, kBlack}, {100, 105, kBlack},
        {300, 100, kGreen}, {319, 109, kGreen}, {299, 100, kBlack}, {320, 105, kBlack}, {310, 110, kBlack},
    };
    for (const auto& p : probes) EXPECT_EQ(Pixel(p.x, p.y), p.want) << p.x << "," << p.y;
}

// Own matrix scales, the parent's rotates and places: a 20 x 20 picture of four
// quadrants, doubled and turned a quarter clockwise about its centre (200, 200).
TEST_F(RenderTest, ScaleThenRotationAboutTheCentre) {
    boost::shared_ptr<TSprite> s = TSprite::Create(0, Quadrants(20, 20));
    s->GetDrawSpec().matrix = TMat3::Scale(2, 2);
    TDrawSpec placement;
    placement.matrix = TMat3::Rotation(kPi / 2);
    placement.matrix.SetTranslation(TVec2(200, 200));
    s->Draw(placement);
    Finish();
    // Turned clockwise: top-left goes to top-right, top-right to bottom-right.
    struct { int x, y; unsigned want; } probes[] = {
        {210, 190, kRed}, {210, 210, kGreen}, {190, 190, kBlue}, {190, 210, kWhite},
        {181, 181, kBlue}, {218, 218, kGreen}, {178, 200, kBlack}, {200, 222, kBlack},
    };
    for (const auto& p : probes) EXPECT_EQ(Pixel(p.x, p.y), p.want) << p.x << "," << p.y;
    TRect r = s->GetRect(placement);
    EXPECT_EQ(r.left, 180);
    EXPECT_EQ(r.top, 180);
    EXPECT_EQ(r.right, 220);
    EXPECT_EQ(r.bottom, 220);
}

TEST_F(RenderTest, RectOfATurnedPictureIsItsBoundingBox) {
    boost::shared_ptr<TSprite> s = TSprite::Create(0, Solid(20, 20, kWhite));
    TDrawSpec placement;
    placement.matrix = TMat3::Rotation(kPi / 4);
    placement.matrix.SetTranslation(TVec2(100, 100));
    TRect r = s->GetRect(placement);
    // Half diagonal 14.14: rounded outwards.
    EXPECT_EQ(r.left, 85);
    EXPECT_EQ(r.top, 85);
    EXPECT_EQ(r.right, 115);
    EXPECT_EQ(r.bottom, 115);
    TRect unturned = s->GetRect(TDrawSpec(TVec2(100, 100)));
    EXPECT_EQ(unturned.left, 90);
    EXPECT_EQ(unturned.right, 110);
    // A size forced onto a picture that did not load divides by 0: the scale is
    // infinite or not a number. Nothing is drawn or hit, and the rectangle is empty.
    const float broken[] = {INFINITY, NAN};
    for (float b : broken) {
        boost::shared_ptr<TSprite> bad = TSprite::Create(0, Solid(20, 20, kWhite));
        bad->GetDrawSpec().matrix = TMat3::Scale(b, 1);
        TRect r2 = bad->GetRect(TDrawSpec(TVec2(100, 100)));
        EXPECT_EQ(r2.GetWidth(), 0) << b;
        EXPECT_FALSE(bad->HitTest(TPoint(100, 100), TDrawSpec(TVec2(100, 100)), 0)) << b;
        bad->Draw(TDrawSpec(TVec2(100, 100)));
    }
    Finish();
    EXPECT_EQ(Pixel(100, 100), kBlack);
}

// Alpha is own x parent, blended straight "source over" the black frame.
TEST_F(RenderTest, AlphaMultipliesAndBlends) {
    struct { float own, parent; int x; int want; } cases[] = {
        {1.0f, 1.0f, 50, 255}, {0.5f, 1.0f, 150, 128}, {0.5f, 0.5f, 250, 64}, {0.0f, 1.0f, 350, 0},
    };
    // One opaque picture for all: drawn at full alpha it is a plain copy, and it
    // must blend again when drawn fainter.
    boost::shared_ptr<TTexture> white = Solid(10, 10, kWhite);
    for (const auto& c : cases) {
        boost::shared_ptr<TSprite> s = TSprite::Create(0, white);
        s->GetDrawSpec().alpha = c.own;
        s->Draw(TDrawSpec(TVec2(static_cast<float>(c.x), 100), c.parent));
    }
    // A half-transparent picture pixel counts too: 50% red over the white square.
    boost::shared_ptr<TSprite> over = TSprite::Create(0, Solid(4, 4, 0x80FF0000u));
    over->Draw(TDrawSpec(TVec2(50, 100)));
    Finish();
    for (const auto& c : cases) {
        unsigned p = Pixel(c.x + 3, 103);
        EXPECT_NEAR(Channel(p, 8), c.want, 2) << c.own << " x " << c.parent;
        EXPECT_EQ(p >> 24, 0xFFu);
    }
    unsigned mixed = Pixel(50, 100);
    EXPECT_NEAR(Channel(mixed, 16), 255, 2);
    EXPECT_NEAR(Channel(mixed, 8), 127, 2);
}

// A 20 x 20 picture: left half opaque, right half alpha 100, its top row fully
// transparent; drawn doubled and turned a quarter clockwise about (400, 300), so
// the opaque half lies above the centre and the transparent row at the far right.
TEST_F(RenderTest, HitTestThroughScaleAndRotation) {
    boost::shared_ptr<TTexture> t = TTexture::Create(20, 20, true);
    int pitch = 0;
    uint32_t* p = t->Lock(pitch);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x) p[y * pitch + x] = y == 0 ? 0u : (x < 10 ? 0xFFFFFFFFu : 0x64FFFFFFu);
    t->Unlock();
    boost::shared_ptr<TSprite> s = TSprite::Create(0, t);
    s->GetDrawSpec().matrix = TMat3::Scale(2, 2);
    TDrawSpec placement;
    placement.matrix = TMat3::Rotation(kPi / 2);
    placement.matrix.SetTranslation(TVec2(400, 300));
    struct { int x, y; bool at0, at150; } cases[] = {
        {400, 290, true, true},    // opaque half
        {400, 310, true, false},   // alpha 100: inside, not above 150
        {419, 290, true, false},   // the transparent top row, now at the right edge
        {385, 281, true, true},
        {421, 300, false, false},  // just outside
        {400, 321, false, false},
        {378, 300, false, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(s->HitTest(TPoint(c.x, c.y), placement, 0), c.at0) << c.x << "," << c.y;
        EXPECT_EQ(s->HitTest(TPoint(c.x, c.y), placement, 150), c.at150) << c.x << "," << c.y;
    }
    // Without a picture nothing is hit.
    EXPECT_FALSE(TSprite::Create(0, TTexture::Create(0, 0, true))->HitTest(TPoint(0, 0), TDrawSpec(), 0));
}

TEST_F(RenderTest, PassesDoNotNest) {
    // The fixture opened a pass.
    EXPECT_FALSE(TRenderer::Begin2d());
    TRenderer::End2d();
    EXPECT_TRUE(TRenderer::Begin2d());
    EXPECT_TRUE(TRenderer::InPass());
}

TEST_F(RenderTest, TexturesChangedAfterDrawShowInTheNextDraw) {
    boost::shared_ptr<TTexture> t = Solid(4, 4, kRed);
    boost::shared_ptr<TSprite> s = TSprite::Create(0, t);
    s->GetDrawSpec().flags = TDrawSpec::kTopLeft;
    s->Draw(TDrawSpec(TVec2(10, 10)));
    int pitch = 0;
    uint32_t* p = t->Lock(pitch);
    for (int i = 0; i < 16; ++i) p[i] = kBlue;
    t->Unlock();
    s->Draw(TDrawSpec(TVec2(20, 10)));
    s->SetTexture(Solid(4, 4, kGreen));
    s->Draw(TDrawSpec(TVec2(30, 10)));
    Finish();
    EXPECT_EQ(Pixel(11, 11), kRed);
    EXPECT_EQ(Pixel(21, 11), kBlue);
    EXPECT_EQ(Pixel(31, 11), kGreen);
}

// A two-pixel picture (red | green) wrapped over a 40-pixel quad twice, then
// shifted by half a repeat: each colour covers whole 10-pixel bands.
TEST_F(RenderTest, WrappedQuadRepeatsThePicture) {
    boost::shared_ptr<TTexture> t = TTexture::Create(2, 1, true);
    int pitch = 0;
    uint32_t* p = t->Lock(pitch);
    p[0] = kRed;
    p[1] = kGreen;
    t->Unlock();
    TVertex v[4];
    TRenderer::SetTexture(t);
    TRenderer::SetTextureMapMode(TRenderer::kWrap, TRenderer::kWrap);
    TRenderer::CreateVertsFromRect(TRectf(0, 0, 40, 10), TRectf(0, 0, 2, 1), TColor(1, 1, 1, 1), TMat3(), v);
    TRenderer::DrawVertices(TRenderer::kTriangleFan, v, 4);
    TRenderer::CreateVertsFromRect(TRectf(0, 20, 40, 30), TRectf(0.5f, 0, 2.5f, 1), TColor(1, 1, 1, 1), TMat3(), v);
    TRenderer::DrawVertices(TRenderer::kTriangleFan, v, 4);
    TRenderer::SetTextureMapMode(TRenderer::kClamp, TRenderer::kClamp);
    TRenderer::SetTexture(boost::shared_ptr<TTexture>());
    Finish();
    const unsigned plain[4] = {kRed, kGreen, kRed, kGreen}, shifted[4] = {kGreen, kRed, kGreen, kRed};
    for (int band = 0; band < 4; ++band) {
        EXPECT_EQ(Pixel(band * 10 + 2, 5), plain[band]) << band;
        EXPECT_EQ(Pixel(band * 10 + 7, 5), plain[band]) << band;
        EXPECT_EQ(Pixel(band * 10 + 5, 25), shifted[band]) << band;
    }
    EXPECT_EQ(Pixel(41, 5), kBlack);
}

TEST_F(RenderTest, FillRectBlendsItsColour) {
    TRenderer::FillRect(TRect(0, 0, 10, 10), TColor(1, 1, 1, 1));
    TRenderer::FillRect(TRect(0, 0, 10, 10), TColor(0, 0, 0, 0.5f));
    TRenderer::FillRect(TRect(20, 0, 30, 10), TColor(0, 1, 0, 1), Solid(2, 2, kWhite));
    // A missing picture shows nothing, filled or as vertices.
    boost::shared_ptr<TTexture> missing = TTexture::Get("No/Such/Picture", 0);
    TRenderer::FillRect(TRect(40, 0, 50, 10), TColor(1, 1, 1, 1), missing);
    TVertex v[4];
    TRenderer::CreateVertsFromRect(TRectf(60, 0, 70, 10), TRectf(0, 0, 1, 1), TColor(1, 1, 1, 1), TMat3(), v);
    TRenderer::SetTexture(missing);
    TRenderer::DrawVertices(TRenderer::kTriangleFan, v, 4);
    TRenderer::SetTexture(boost::shared_ptr<TTexture>());
    Finish();
    EXPECT_NEAR(Channel(Pixel(5, 5), 16), 127, 2);
    EXPECT_EQ(Pixel(25, 5), kGreen);
    EXPECT_EQ(Pixel(45, 5), kBlack);
    EXPECT_EQ(Pixel(65, 5), kBlack);
}

}  // namespace

namespace {

// Particles come as fan quads with a colour: the colour tints the picture, and the
// additive mode adds colour x alpha to what is there instead of covering it.
TEST_F(RenderTest, VertexColourTintsAndAdditiveAdds) {
    TRenderer::FillRect(TRect(0, 0, 200, 100), TColor(0.25f, 0.25f, 0.25f, 1));
    TRenderer::SetTexture(Solid(8, 8, 0xFFFFFFFFu));
    TVertex v[4];
    struct { int blend; TColor color; int x; int wantR, wantG, wantB; } cases[] = {
        {TRenderer::kBlendNormal, TColor(1, 0.5f, 0, 1), 10, 255, 128, 0},
        {TRenderer::kBlendNormal, TColor(1, 1, 1, 0.5f), 60, 160, 160, 160},
        {TRenderer::kBlendAdditive, TColor(1, 0, 0, 0.5f), 110, 192, 64, 64},
        {TRenderer::kBlendAdditive, TColor(1, 1, 1, 1), 160, 255, 255, 255},
    };
    for (const auto& c : cases) {
        TRenderer::SetBlendMode(c.blend);
        // Turned a little, as particles are, so the quad is not a plain copy.
        TMat3 m = TMat3::Rotation(0.3f) * TMat3::Translation(static_cast<float>(c.x + 20), 50);
        TRenderer::CreateVertsFromRect(TRectf(-10, -10, 10, 10), TRectf(0, 0, 1, 1), c.color, m, v);
        TRenderer::DrawVertices(TRenderer::kTriangleFan, v, 4);
    }
    TRenderer::SetBlendMode(TRenderer::kBlendNormal);
    TRenderer::SetTexture(boost::shared_ptr<TTexture>());
    Finish();
    for (const auto& c : cases) {
        unsigned p = Pixel(c.x + 20, 50);
        EXPECT_NEAR(Channel(p, 16), c.wantR, 2) << c.x;
        EXPECT_NEAR(Channel(p, 8), c.wantG, 2) << c.x;
        EXPECT_NEAR(Channel(p, 0), c.wantB, 2) << c.x;
    }
    EXPECT_EQ(Pixel(5, 50), 0xFF404040u);  // between the quads: untouched grey
}

}  // namespace

// Pictures placed anywhere a number can say: past int, NaN, 1e10, 1.8e19. None
// of them can show on 800 x 600, and none may write outside the canvas; a
// picture drawn after them shows as usual.
TEST_F(RenderTest, PicturesAtImpossiblePlacesDrawNothingAndBreakNothing) {
    const float inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
    const float places[] = {2147483648.0f, 2147483647.0f, -2147483648.0f, nan, 1e10f, -1e10f, 1.8e19f, -1.8e19f, inf, -inf};
    boost::shared_ptr<TTexture> red = Solid(40, 30, kRed);
    for (float v : places) {
        SCOPED_TRACE(v);
        for (int anchor = 0; anchor < 2; ++anchor)
            for (int turned = 0; turned < 2; ++turned) {
                boost::shared_ptr<TSprite> s = TSprite::Create(0, red);
                if (anchor) s->GetDrawSpec().flags = TDrawSpec::kTopLeft;
                for (const TVec2& at : {TVec2(v, 300), TVec2(400, v), TVec2(v, v)}) {
                    TDrawSpec placement;
                    if (turned) placement.matrix = TMat3::Rotation(0.3f);
                    placement.matrix.SetTranslation(at);
                    s->Draw(placement);
                    EXPECT_EQ(0, s->GetRect(placement).GetWidth());
                }
                // On the screen, scaled beyond any size.
                s->GetDrawSpec().matrix = TMat3::Scale(v, v);
                TDrawSpec centre;
                if (turned) centre.matrix = TMat3::Rotation(0.3f);
                centre.matrix.SetTranslation(TVec2(400, 300));
                s->Draw(centre);
            }
        // Vertices and rectangles out there too.
        TVertex quad[4];
        TRenderer::CreateVertsFromRect(TRectf(v, v, v + 40, v + 30), TRectf(0, 0, 1, 1), TColor(1, 1, 1, 1), TMat3(),
                                       quad);
        TRenderer::SetTexture(red);
        TRenderer::DrawVertices(6, quad, 4);
        TRenderer::SetTexture(boost::shared_ptr<TTexture>());
    }
    for (const TRect& r : {TRect(INT_MAX - 10, 10, INT_MAX, 40), TRect(10, INT_MAX - 5, 50, INT_MAX),
                           TRect(INT_MIN, 0, INT_MIN + 20, 20)})
        TRenderer::FillRect(r, TColor(0, 0, 1, 1), red);
    TRenderer::FillRect(TRect(INT_MIN, 200, INT_MAX, 201), TColor(0, 0, 1, 1));
    boost::shared_ptr<TSprite> after = TSprite::Create(0, Solid(20, 10, kGreen));
    after->Draw(TDrawSpec(TVec2(100, 100)));
    Finish();
    EXPECT_EQ(kGreen, Pixel(100, 100)) << "a picture drawn after them shows";
    EXPECT_EQ(kBlue, Pixel(0, 200)) << "a rectangle across the whole int range fills the screen's width";
    EXPECT_EQ(kBlue, Pixel(799, 200));
    for (int y = 0; y < 600; y += 7)
        for (int x = 0; x < 800; x += 7) {
            if (x < 85 || x > 115 || y < 90 || y > 110) {
                EXPECT_NE(kRed, Pixel(x, y)) << x << "," << y;
            }
        }
}
