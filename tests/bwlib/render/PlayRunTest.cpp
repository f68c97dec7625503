// The real program, headless, driven by a play script that clicks a button and
// saves screenshots; the test reads the saved pictures back.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "Harness.h"
#include "bwlib/files.h"
#include "bwlib/texture.h"

namespace {

TEST(PlayRun, AClickedButtonShowsInTheSavedScreenshot) {
    const std::string home = BwHarness::MakeTempHome();
    ASSERT_FALSE(home.empty());
    std::ofstream(home + "/lamp.play") << "wait 100\n"
                                          "screenshot shots/before.png\n"
                                          "click 400 300\n"
                                          "wait 100\n"
                                          "screenshot shots/after.png\n";
    // No display and no video driver at all: the headless run needs neither.
    const std::string cmd = "cd '" + home + "' && env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER SDL_AUDIODRIVER=dummy '" +
                            DUNEHOLD_BINARY + "' --headless --data '" DUNEHOLD_TEST_DATA_DIR "/bwlib/render/Play' --home '" +
                            home + "' --play lamp.play > run.log 2>&1";
    int status = std::system(cmd.c_str());
    std::ifstream log(home + "/run.log");
    std::string output((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
    ASSERT_TRUE(WIFEXITED(status)) << output;
    EXPECT_EQ(WEXITSTATUS(status), 0) << output;

    std::vector<std::string> saved = BwDataRoots();
    BwSetDataRoots({home});
    boost::shared_ptr<TTexture> before = TTexture::Get("shots/before", 0);
    boost::shared_ptr<TTexture> after = TTexture::Get("shots/after", 0);
    BwSetDataRoots(saved);
    ASSERT_EQ(before->GetWidth(), 800);
    ASSERT_EQ(before->GetHeight(), 600);
    ASSERT_EQ(after->GetWidth(), 800);
    ASSERT_EQ(after->GetHeight(), 600);

    auto red = [](const boost::shared_ptr<TTexture>& t, int x, int y) { return (t->GetPixel(x, y) >> 16) & 0xFF; };
    // Outside the button the screen stays black; the plate itself turned lighter.
    EXPECT_EQ(before->GetPixel(100, 100), 0xFF000000u);
    EXPECT_EQ(after->GetPixel(100, 100), 0xFF000000u);
    EXPECT_GT(red(before, 310, 260), 0u) << "the plate is drawn before the click";
    EXPECT_GT(red(after, 310, 260), red(before, 310, 260) + 20) << "the click switched the button on";
    std::filesystem::remove_all(home);
}

}  // namespace
