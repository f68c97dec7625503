// What a window shows again after a frame: only the window pixels that the
// changed parts of the picture reach, and those the same as a whole redraw.
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <memory>
#include <vector>

#include "backend/Display.h"
#include "backend/sdl/WindowPresenter.h"
#include "bwlib/render.h"

namespace {

// One frame of a dark backdrop and some coloured squares.
struct Square {
    TRect at;
    TColor colour;
};
void DrawFrame(Display& display, const std::vector<Square>& squares) {
    display.BeginFrame();
    TRenderer::Begin2d();
    TRenderer::FillRect(TRect(0, 0, 800, 600), TColor(0.1f, 0.2f, 0.3f, 1));
    for (const Square& s : squares) TRenderer::FillRect(s.at, s.colour);
    TRenderer::End2d();
    display.EndFrame();
}

}  // namespace

// Under the dummy video driver the window draws on the software path and shows
// its window surface; the display counts the pixels it puts there.
TEST(WindowPresentTest, AFrameShowsOnlyTheRectanglesItChanged) {
    std::unique_ptr<Display> window = CreateWindowDisplay();
    if (!window->Open(800, 600, false)) GTEST_SKIP() << "no video driver";
    const TColor red(1, 0, 0, 1), green(0, 1, 0, 1);
    DrawFrame(*window, {{TRect(100, 100, 110, 110), red}, {TRect(700, 500, 720, 505), red}});
    EXPECT_EQ(window->GetPresentedPixels(), 800u * 600u) << "the first frame is shown whole";

    struct Step {
        const char* what;
        std::vector<Square> squares;
        unsigned long long shown;
    } steps[] = {
        {"nothing changed", {{TRect(100, 100, 110, 110), red}, {TRect(700, 500, 720, 505), red}}, 0},
        {"one square recoloured", {{TRect(100, 100, 110, 110), green}, {TRect(700, 500, 720, 505), red}}, 10 * 10},
        // Far apart: the two squares, not the box that holds both.
        {"both recoloured", {{TRect(100, 100, 110, 110), red}, {TRect(700, 500, 720, 505), green}}, 10 * 10 + 20 * 5},
        {"one moved by a pixel", {{TRect(101, 100, 111, 110), red}, {TRect(700, 500, 720, 505), green}}, 11 * 10},
        // A new picture early in the frame and a change late in it: the unchanged
        // square between them is not shown again.
        {"one added, one recoloured",
         {{TRect(300, 300, 310, 310), green}, {TRect(101, 100, 111, 110), red}, {TRect(700, 500, 720, 505), red}},
         10 * 10 + 20 * 5},
    };
    for (const Step& s : steps) {
        const unsigned long long before = window->GetPresentedPixels();
        DrawFrame(*window, s.squares);
        EXPECT_EQ(window->GetPresentedPixels() - before, s.shown) << s.what;
    }
    unsigned argb = 0;
    ASSERT_TRUE(window->ReadPixel(105, 105, argb));
    EXPECT_EQ(argb, 0xFFFF0000u);
    ASSERT_TRUE(window->ReadPixel(305, 305, argb));
    EXPECT_EQ(argb, 0xFF00FF00u);
    ASSERT_TRUE(window->ReadPixel(710, 502, argb));
    EXPECT_EQ(argb, 0xFFFF0000u);

    // Full screen (the dummy driver's desktop is larger): the window is shown
    // whole once at its new size, then a change shows only its scaled square.
    unsigned long long before = window->GetPresentedPixels();
    if (!window->SetFullscreen(true)) return;
    std::deque<TEvent> events;
    window->PollEvents(events);
    DrawFrame(*window, {{TRect(101, 100, 111, 110), red}, {TRect(700, 500, 720, 505), green}});
    const unsigned long long whole = window->GetPresentedPixels() - before;
    EXPECT_GT(whole, 800u * 600u);
    before = window->GetPresentedPixels();
    DrawFrame(*window, {{TRect(101, 100, 111, 110), green}, {TRect(700, 500, 720, 505), green}});
    const unsigned long long part = window->GetPresentedPixels() - before;
    // The square scaled, and a pixel on each side for the smooth filter.
    const double scale = static_cast<double>(whole) / (800 * 600);
    EXPECT_GE(part, static_cast<unsigned long long>(10 * 10 * scale * 0.9));
    EXPECT_LE(part, static_cast<unsigned long long>((10 * 1.5 + 3) * (10 * 1.5 + 3)));
}

namespace {

// A window's pixels (or the picture's), 0xFFRRGGBB.
struct Canvas {
    Canvas(int w, int h) : pixels(static_cast<size_t>(w) * h, 0xFF000000u) {
        view.pixels = pixels.data();
        view.width = view.pitch = w;
        view.height = h;
    }
    std::vector<uint32_t> pixels;
    WindowPresenter::Pixels view;
};

Canvas Picture() {
    Canvas c(800, 600);
    for (int y = 0; y < 600; ++y)
        for (int x = 0; x < 800; ++x)
            c.pixels[static_cast<size_t>(y) * 800 + x] = 0xFF000000u | static_cast<uint32_t>((x * 7) & 0xFF) << 16 |
                                                         static_cast<uint32_t>((y * 5) & 0xFF) << 8 |
                                                         static_cast<uint32_t>((x ^ y) & 0xFF);
    return c;
}

void FillWhite(Canvas& c, const WindowPresenter::Rect& r) {
    for (int y = r.y; y < r.y + r.h; ++y)
        for (int x = r.x; x < r.x + r.w; ++x) c.pixels[static_cast<size_t>(y) * c.view.pitch + x] = 0xFFFFFFFFu;
}

}  // namespace

// Scaled up with bars, scaled down, and unscaled: a changed rectangle scaled on
// its own gives exactly the window a whole present of the new picture gives, and
// rewrites no more than its own neighbourhood.
TEST(WindowPresentTest, AChangedPartScaledAloneEqualsTheWholeScaled) {
    const WindowPresenter::Rect changed[] = {{0, 0, 1, 1}, {399, 299, 3, 2}, {790, 580, 10, 20}, {120, 40, 200, 10}};
    const int sizes[][2] = {{1920, 1080}, {1024, 768}, {800, 600}, {640, 500}};
    for (const auto& size : sizes) {
        Canvas picture = Picture();
        Canvas kept(size[0], size[1]), fresh(size[0], size[1]);
        WindowPresenter keptPresenter, freshPresenter;
        keptPresenter.Present(picture.view, kept.view, {}, true);
        const double scale = std::min(size[0] / 800.0, size[1] / 600.0);
        for (const WindowPresenter::Rect& r : changed) {
            FillWhite(picture, r);
            const std::vector<WindowPresenter::Rect>& written = keptPresenter.Present(picture.view, kept.view, {r}, false);
            ASSERT_EQ(written.size(), 1u);
            EXPECT_LE(written[0].w, r.w * scale + 4) << size[0] << " x " << size[1];
            EXPECT_LE(written[0].h, r.h * scale + 4) << size[0] << " x " << size[1];
        }
        freshPresenter.Present(picture.view, fresh.view, {}, true);
        EXPECT_TRUE(kept.pixels == fresh.pixels) << size[0] << " x " << size[1];
    }
}
