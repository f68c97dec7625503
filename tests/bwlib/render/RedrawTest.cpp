// Frames that change only part of the picture redraw only that part: the result
// must be the very picture a whole redraw gives, and a frame that changes nothing
// draws nothing.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "backend/Display.h"
#include "bwlib/render.h"
#include "bwlib/sprite.h"
#include "bwlib/texture.h"

namespace {

// With `opaque` the alpha is forced to 255. Otherwise every seventh pixel gets alpha 0 but keeps
// its random colour, and the rest take random alpha, so blending is exercised too.
boost::shared_ptr<TTexture> Noise(int w, int h, std::mt19937& rng, bool opaque) {
    boost::shared_ptr<TTexture> t = TTexture::Create(w, h, true);
    int pitch = 0;
    uint32_t* p = t->Lock(pitch);
    for (int i = 0; i < w * h; ++i) {
        uint32_t v = rng();
        p[i] = opaque ? (v | 0xFF000000u) : (i % 7 == 0 ? v & 0x00FFFFFFu : v);
    }
    t->Unlock();
    return t;
}

// A scene of a few kinds of draws; `step` moves some of them.
struct Scene {
    boost::shared_ptr<TTexture> back, a, b;
    std::vector<boost::shared_ptr<TSprite>> sprites;

    // The pictures are made once and shared by the sprites, so every display in the test draws
    // from the same pixels.
    explicit Scene(std::mt19937& rng) {
        back = Noise(800, 600, rng, true);
        a = Noise(64, 48, rng, false);
        b = Noise(31, 17, rng, false);
        for (int i = 0; i < 6; ++i) sprites.push_back(TSprite::Create(0, i % 2 ? a : b));
    }

    // What is drawn depends on `step` alone, so two calls with the same step ask for the same
    // frame. Later draws blend over earlier ones, so their order is part of the picture.
    void Draw(Display& display, int step) {
        display.BeginFrame();
        TRenderer::Begin2d();
        TRenderer::FillRect(TRect(0, 0, 800, 600), TColor(0, 0, 0, 1));
        TRenderer::FillRect(TRect(0, 0, 800, 600), TColor(1, 1, 1, 1), back);
        for (size_t i = 0; i < sprites.size(); ++i) {
            TDrawSpec spec;
            // Sprite 2 turns a little further each step; sprite 4 keeps a fixed turn, a rotated
            // draw that does not change.
            float turn = i == 2 ? 0.3f + 0.05f * step : (i == 4 ? 0.7f : 0.0f);
            spec.matrix = TMat3::Rotation(turn);
            float x = 100.0f + 110 * i + (i == 1 ? 7 * step : 0), y = 200.0f + 13 * i;
            spec.matrix.SetTranslation(TVec2(x, y));
            // This alpha stays in the sprite between frames, so it is set on each draw. Sprite 3
            // climbs from 0.25 to 0.65 at step 4 and drops back to 0.25 at step 5.
            sprites[i]->GetDrawSpec().alpha = i == 3 ? 0.25f + 0.1f * (step % 5) : 1.0f;
            sprites[i]->Draw(spec);
        }
        TRenderer::FillRect(TRect(300 + step * 3, 50, 420 + step * 3, 120), TColor(0.2f, 0.5f, 0.9f, 0.4f));
        TRenderer::FillRect(TRect(600, 400, 700, 500), TColor(1, 0.5f, 0, 1), a);
        TRenderer::End2d();
        display.EndFrame();
    }
};

// Row by row, so pixel (3, 2) lands at 2 * 800 + 3 = 1603.
std::vector<unsigned> Picture(Display& display) {
    std::vector<unsigned> out(800 * 600);
    for (int y = 0; y < 600; ++y)
        for (int x = 0; x < 800; ++x) display.ReadPixel(x, y, out[y * 800 + x]);
    return out;
}

TEST(Redraw, APartlyChangedFrameEqualsAWholeRedrawAndAnUnchangedOneDrawsNothing) {
    std::unique_ptr<Display> display = CreateHeadlessDisplay();
    ASSERT_TRUE(display->Open(800, 600, false));
    std::mt19937 rng(7);
    Scene scene(rng);
    scene.Draw(*display, 0);
    // Each round starts from a display showing the previous step: step 0 from above, later the
    // whole redraw that ended the round before.
    for (int step = 1; step < 6; ++step) {
        SCOPED_TRACE(step);
        // Read afresh each round because the display, and its count with it, is replaced below.
        unsigned drawn = display->GetDrawnFrames();
        scene.Draw(*display, step);
        EXPECT_EQ(display->GetDrawnFrames(), drawn + 1);
        // The same frame again changes nothing and is not drawn.
        scene.Draw(*display, step);
        EXPECT_EQ(display->GetDrawnFrames(), drawn + 1);
        // Must be copied out before the display that holds it is closed.
        std::vector<unsigned> partly = Picture(*display);
        // A new display draws its first frame whole.
        display.reset();
        display = CreateHeadlessDisplay();
        ASSERT_TRUE(display->Open(800, 600, false));
        scene.Draw(*display, step);
        ASSERT_EQ(partly, Picture(*display));
    }
}

TEST(Redraw, APictureChangedBetweenTwoOfItsDrawsShowsBothVersions) {
    std::unique_ptr<Display> display = CreateHeadlessDisplay();
    ASSERT_TRUE(display->Open(800, 600, false));
    boost::shared_ptr<TTexture> t = TTexture::Create(10, 10, true);
    auto paint = [&](uint32_t argb) {
        int pitch = 0;
        uint32_t* p = t->Lock(pitch);
        for (int i = 0; i < 100; ++i) p[i] = argb;
        t->Unlock();
    };
    // The second round repeats the first frame exactly, though the picture is repainted twice on
    // the way; both colours must still be there.
    for (int round = 0; round < 2; ++round) {
        paint(0xFFFF0000u);
        display->BeginFrame();
        TRenderer::Begin2d();
        TRenderer::FillRect(TRect(0, 0, 10, 10), TColor(1, 1, 1, 1), t);
        // Repainted between two draws of one frame: the first square must keep the red it was
        // drawn with, even if the drawing itself is put off until the frame ends.
        paint(0xFF00FF00u);
        TRenderer::FillRect(TRect(20, 0, 30, 10), TColor(1, 1, 1, 1), t);
        TRenderer::End2d();
        display->EndFrame();
        unsigned left = 0, right = 0;
        ASSERT_TRUE(display->ReadPixel(5, 5, left));
        ASSERT_TRUE(display->ReadPixel(25, 5, right));
        EXPECT_EQ(left, 0xFFFF0000u);
        EXPECT_EQ(right, 0xFF00FF00u);
    }
}

}  // namespace
