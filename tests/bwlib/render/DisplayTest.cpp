#include "RenderFixture.h"

#include "bwlib/sprite.h"

#include <cstdio>
#include <filesystem>

TEST_F(RenderTest, FrameStartsBlackAndFillLands) {
    TRenderer::FillRect(TRect(10, 20, 30, 40), TColor(1, 0, 0, 1));
    Finish();
    EXPECT_EQ(Pixel(0, 0), 0xFF000000u);
    EXPECT_EQ(Pixel(10, 20), 0xFFFF0000u);
    EXPECT_EQ(Pixel(29, 39), 0xFFFF0000u);
    EXPECT_EQ(Pixel(30, 40), 0xFF000000u);
    unsigned argb = 0;
    EXPECT_FALSE(display->ReadPixel(800, 0, argb));
    EXPECT_FALSE(display->ReadPixel(-1, 0, argb));
}

TEST_F(RenderTest, NothingToReadBeforeTheFirstFrame) {
    std::unique_ptr<Display> fresh = CreateHeadlessDisplay();
    unsigned argb = 0;
    EXPECT_FALSE(fresh->ReadPixel(0, 0, argb));
    EXPECT_FALSE(fresh->SaveScreenshot("never.png"));
}

TEST_F(RenderTest, ScreenshotMakesFoldersAndReloads) {
    TRenderer::FillRect(TRect(0, 0, 400, 600), TColor(0, 0, 1, 1));
    Finish();
    std::filesystem::path dir = std::filesystem::temp_directory_path() / "dunehold-render-shot";
    std::filesystem::remove_all(dir);
    std::string file = (dir / "a" / "b" / "shot.png").string();
    ASSERT_TRUE(display->SaveScreenshot(file));
    boost::shared_ptr<TTexture> back = TTexture::Get(file.c_str(), 0);
    ASSERT_EQ(back->GetWidth(), 800);
    ASSERT_EQ(back->GetHeight(), 600);
    EXPECT_EQ(back->GetPixel(10, 10), 0xFF0000FFu);
    EXPECT_EQ(back->GetPixel(500, 10), 0xFF000000u);
    std::filesystem::remove_all(dir);
}

TEST_F(RenderTest, HeadlessKeepsItsOwnClipboardAndMode) {
    display->SetClipboardText("Amira");
    EXPECT_EQ(display->GetClipboardText(), "Amira");
    EXPECT_TRUE(display->IsHeadless());
    EXPECT_TRUE(display->SetFullscreen(true));
    EXPECT_TRUE(display->IsFullscreen());
    EXPECT_TRUE(display->SetFullscreen(false));
    EXPECT_FALSE(display->IsFullscreen());
}

// Under the dummy video driver the window display runs for real: a window, its
// renderer and the scaled copy of the game picture.
TEST(WindowDisplayTest, DrawsReadsAndSwitchesMode) {
    std::unique_ptr<Display> window = CreateWindowDisplay();
    if (!window->Open(1024, 600, false)) GTEST_SKIP() << "no video driver";
    EXPECT_FALSE(window->IsHeadless());
    window->BeginFrame();
    TRenderer::FillRect(TRect(790, 590, 800, 600), TColor(0, 1, 0, 1));
    // A turned picture takes the renderer's own triangle path here.
    boost::shared_ptr<TSprite> turned = TSprite::Create(0, RenderTest::Quadrants(20, 20));
    TDrawSpec placement;
    placement.matrix = TMat3::Rotation(3.14159265f / 2);
    placement.matrix.SetTranslation(TVec2(100, 100));
    turned->Draw(placement);
    window->EndFrame();
    unsigned argb = 0;
    ASSERT_TRUE(window->ReadPixel(795, 595, argb));
    EXPECT_EQ(argb, 0xFF00FF00u);
    ASSERT_TRUE(window->ReadPixel(0, 0, argb));
    EXPECT_EQ(argb, 0xFF000000u);
    ASSERT_TRUE(window->ReadPixel(105, 95, argb));
    EXPECT_EQ(argb, 0xFFFF0000u);  // the red top-left quadrant, now top-right
    ASSERT_TRUE(window->ReadPixel(95, 105, argb));
    EXPECT_EQ(argb, 0xFFFFFFFFu);
    if (window->SetFullscreen(true)) {
        EXPECT_TRUE(window->IsFullscreen());
    }
    EXPECT_TRUE(window->SetFullscreen(false));
    EXPECT_FALSE(window->IsFullscreen());
    window->SetCursor(RenderTest::Solid(8, 8, 0xFFFF0000u), 1, 1);
    window->SetCursor(boost::shared_ptr<TTexture>(), 0, 0);  // back to the system cursor
    window->SetCursor(TTexture::Create(0, 0, true), 1, 1);
    std::deque<TEvent> events;
    window->PollEvents(events);
    // A second display after the first one closed works again.
    window.reset();
    std::unique_ptr<Display> headless = CreateHeadlessDisplay();
    ASSERT_TRUE(headless->Open(800, 600, false));
    headless->BeginFrame();
    TRenderer::FillRect(TRect(0, 0, 1, 1), TColor(1, 0, 0, 1));
    headless->EndFrame();
    ASSERT_TRUE(headless->ReadPixel(0, 0, argb));
    EXPECT_EQ(argb, 0xFFFF0000u);
}

// Textures live on the CPU: one made before any display opens draws in the first
// display and again in a second one after the first was closed (its device copy
// died with the first renderer).
TEST(DisplayLifetimeTest, TexturesOutliveDisplays) {
    boost::shared_ptr<TTexture> early = RenderTest::Solid(4, 4, 0xFF00FF00u);
    boost::shared_ptr<TSprite> sprite = TSprite::Create(0, early);
    sprite->GetDrawSpec().flags = TDrawSpec::kTopLeft;
    for (int round = 0; round < 2; ++round) {
        std::unique_ptr<Display> display = CreateHeadlessDisplay();
        ASSERT_TRUE(display->Open(800, 600, false));
        display->BeginFrame();
        sprite->Draw(TDrawSpec(TVec2(10, 10)));
        display->EndFrame();
        unsigned argb = 0;
        ASSERT_TRUE(display->ReadPixel(11, 11, argb));
        EXPECT_EQ(argb, 0xFF00FF00u) << round;
    }
    // Without a display, drawing does nothing (and does not crash).
    sprite->Draw(TDrawSpec(TVec2(10, 10)));
    TRenderer::FillRect(TRect(0, 0, 5, 5), TColor(1, 1, 1, 1));
}

// In a window pictures are filtered smoothly when scaled: the edge of a red
// picture next to its transparent surroundings must fade towards what is behind
// it, never through black.
TEST(WindowDisplayTest, ScaledEdgesHaveNoDarkFringe) {
    std::unique_ptr<Display> window = CreateWindowDisplay();
    if (!window->Open(800, 600, false)) GTEST_SKIP() << "no video driver";
    boost::shared_ptr<TTexture> t = TTexture::Create(4, 1, true);
    int pitch = 0;
    uint32_t* p = t->Lock(pitch);
    p[0] = p[1] = 0xFFFF0000u;  // red, then transparent black
    t->Unlock();
    boost::shared_ptr<TSprite> s = TSprite::Create(0, t);
    s->GetDrawSpec().flags = TDrawSpec::kTopLeft;
    s->GetDrawSpec().matrix = TMat3::Scale(20, 20);
    window->BeginFrame();
    TRenderer::FillRect(TRect(0, 0, 200, 100), TColor(1, 1, 1, 1));
    s->Draw(TDrawSpec(TVec2(10, 10)));
    window->EndFrame();
    for (int x = 10; x < 90; ++x) {
        unsigned argb = 0;
        ASSERT_TRUE(window->ReadPixel(x, 20, argb));
        EXPECT_GE(static_cast<int>((argb >> 16) & 0xFF), 250) << "x " << x;
    }
}
