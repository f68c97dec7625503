// Frames are drawn only when they change the picture, and a headless replay
// draws only what its screenshots look at, with the very same pictures.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "Harness.h"
#include "backend/Display.h"
#include "bwlib/files.h"
#include "bwlib/platform.h"
#include "bwlib/render.h"
#include "bwlib/texture.h"
#include "bwlib/window.h"

namespace fs = std::filesystem;

namespace {

// Asks for a redraw every frame, as the game's windows do, but changes its
// picture only when told.
class Lamp : public TWindow {
public:
    bool OnTaskAnimate() override {
        InvalidateScreen();
        return true;
    }
    void Draw() override {
        // Begin2d tells whether this call opened the 2D section, and only then may Draw close it.
        // Otherwise it would end a section that its caller still needs.
        bool began = TRenderer::Begin2d();
        // Only the red part depends on lit, so toggling it changes colour and leaves the shape
        // alone.
        TRenderer::FillRect(TRect(10, 10, 60, 60), TColor(lit ? 1.0f : 0.2f, 0.5f, 0.1f, 0.7f));
        if (began) TRenderer::End2d();
    }
    bool lit = false;
};

TEST(RedrawOnDemand, AScreenThatChangesNothingIsNotDrawnAgain) {
    BwHarness h;
    Lamp* lamp = new Lamp();
    lamp->SetWindowRect(TRect(0, 0, 100, 100));
    h.Manager()->GetScreenWindow()->AdoptChild(lamp);
    lamp->StartWindowAnimation(16);
    h.Advance(100);
    // The first 100 ms cover the initial drawing. The count reached by then is the baseline for
    // the checks below.
    const unsigned settled = h.DrawnFrames();
    EXPECT_GT(settled, 0u);
    // At one tick every 16 ms the lamp asks for about 125 redraws in this time, and none may lead
    // to a drawn frame.
    h.Advance(2000);
    EXPECT_EQ(h.DrawnFrames(), settled) << "an unchanged screen was drawn again";
    lamp->lit = true;
    h.Advance(100);
    // Several ticks pass in 100 ms, but only the first one after the change finds a different
    // picture.
    EXPECT_EQ(h.DrawnFrames(), settled + 1);
    // The point (30, 30) lies inside the lamp's rectangle. Full red at alpha 0.7 over black gives
    // 0.7 * 255 = 178.5, rounded to 179.
    EXPECT_EQ((h.Pixel(30, 30) >> 16) & 0xFF, 179u);  // the lit lamp shows
}

// A window that counts the frames it is asked to show.
class CountingWindow : public Display {
public:
    bool Open(int, int, bool) override { return true; }
    bool IsFullscreen() const override { return false; }
    bool SetFullscreen(bool) override { return true; }
    void SetTitle(const std::string&) override {}
    void ShowCursor(bool) override {}
    void SetCursor(const boost::shared_ptr<TTexture>&, int, int) override {}
    void PollEvents(std::deque<TEvent>&) override {}
    // Frames begun with seen set to false are run without being shown, so they are not counted.
    void BeginFrame(bool seen) override { shown += seen ? 1 : 0; }
    void EndFrame() override {}
    void DrawWholeNextFrame() override {}
    bool ReadPixel(int, int, unsigned&) const override { return false; }
    bool SaveScreenshot(const std::string&) const override { return false; }
    std::string GetClipboardText() const override { return std::string(); }
    void SetClipboardText(const std::string&) override {}
    // Answers as a real window would, since this test is about focus on a visible window.
    bool IsHeadless() const override { return false; }
    int shown = 0;
};

TEST(RedrawOnDemand, AnUnfocusedWindowShowsNothingUntilItIsFocusedAgain) {
    // The platform takes ownership through the unique_ptr on the next line. This raw pointer is
    // kept to read the count and is valid only while the platform lives.
    CountingWindow* window = new CountingWindow();
    TPlatform platform(std::unique_ptr<Display>(window), true);
    platform.MarkDisplayOpen(true);
    Lamp* lamp = new Lamp();
    platform.GetWindowManager()->GetScreenWindow()->AdoptChild(lamp);
    lamp->StartWindowAnimation(16);
    // Moves the clock exactly to the next frame's due time before each RunFrame, so the number of
    // frames does not depend on real time.
    auto run = [&](int frames) {
        for (int i = 0; i < frames; ++i) {
            platform.AdvanceClockTo(platform.GetNextFrameTime());
            platform.RunFrame();
        }
    };
    // The focus change takes the same way as a real one: into the queue, then to the window
    // manager until the queue is empty.
    auto deliver = [&](int focused) {
        platform.PostEvent(TEvent(TEvent::kActivate, focused));
        TEvent e;
        while (platform.PopEvent(e)) platform.GetWindowManager()->HandleEvent(e);
    };
    run(5);
    // The lamp's picture stays the same here, yet each frame of a focused window counts as shown.
    EXPECT_EQ(window->shown, 5);
    deliver(0);
    run(20);
    EXPECT_EQ(window->shown, 5) << "the window in the background was drawn";
    deliver(1);
    // A single frame after the focus returns is enough to show the window again, which takes the
    // count from 5 to 6.
    run(1);
    EXPECT_EQ(window->shown, 6);
}

// Plays the first-run script in a folder of its own and returns the exit code, or -1 if the
// program did not exit normally. Changing into the folder first makes the script's relative
// screenshot paths land in dir / "shots".
int RunGame(const fs::path& dir, bool everyFrame) {
    fs::create_directories(dir / "home");
    const std::string cmd = "cd '" + dir.string() + "' && env " + (everyFrame ? "DUNEHOLD_DRAW_EVERY_FRAME=1 " : "") +
                            "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy '" + DUNEHOLD_BINARY +
                            "' --headless --home '" + (dir / "home").string() + "' --play '" DUNEHOLD_TEST_DATA_DIR
                            "/../e2e/first-run.play' > run.log 2>&1";
    int status = std::system(cmd.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(RedrawOnDemand, AReplayDrawnOnDemandSavesTheScreenshotsOfOneDrawnEveryFrame) {
    const fs::path root = BwHarness::MakeTempHome();
    ASSERT_FALSE(root.empty());
    ASSERT_EQ(RunGame(root / "demand", false), 0);
    ASSERT_EQ(RunGame(root / "every", true), 0);
    // The data roots are shared by the whole process, so they are saved here and put back after
    // the loop for the tests that follow.
    std::vector<std::string> saved = BwDataRoots();
    int compared = 0;
    for (const fs::directory_entry& e : fs::directory_iterator(root / "every" / "shots")) {
        const std::string name = e.path().stem().string();
        SCOPED_TRACE(name);
        // Both runs save under the same names. Switching the root before each Get decides which
        // run's picture is loaded.
        BwSetDataRoots({(root / "every" / "shots").string()});
        boost::shared_ptr<TTexture> every = TTexture::Get(name.c_str(), 0);
        BwSetDataRoots({(root / "demand" / "shots").string()});
        boost::shared_ptr<TTexture> demand = TTexture::Get(name.c_str(), 0);
        ASSERT_EQ(every->GetWidth(), 800);
        ASSERT_EQ(demand->GetWidth(), 800);
        // Differences are summed up, so a wrong picture gives one failure instead of up to 480000.
        int differing = 0;
        for (int y = 0; y < 600; ++y)
            for (int x = 0; x < 800; ++x) differing += every->GetPixel(x, y) != demand->GetPixel(x, y);
        EXPECT_EQ(differing, 0);
        ++compared;
    }
    BwSetDataRoots(saved);
    // Without this, a run that saved hardly any screenshots would pass with nothing compared.
    EXPECT_GT(compared, 5);
    fs::remove_all(root);
}

}  // namespace
