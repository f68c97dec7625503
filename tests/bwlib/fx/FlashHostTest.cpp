// Movies play their stand-in: pictures and captions on a timeline, black without one.
#include <gtest/gtest.h>

#include <string>

#include "backend/Display.h"
#include "bwlib/flash.h"
#include "bwlib/render.h"
#include "bwlib/sound.h"

namespace {

str Movie(const char* name) { return (std::string(DUNEHOLD_TEST_DATA_DIR) + "/bwlib/fx/" + name).c_str(); }

TEST(FlashHostTest, TimelineShowsPictureAndCaptionOfTheMoment) {
    BwSoundInit(true);
    TFlashHost movie(Movie("intro.swf"));
    ASSERT_TRUE(movie.HasStandIn());
    EXPECT_EQ(6000u, movie.GetLength());
    EXPECT_FALSE(movie.IsFinished());  // not started yet
    movie.Start(false, false, false);
    const struct {
        unsigned ms;
        const char* picture;
        const char* caption;
        bool finished;
    } moments[] = {
        {0, "TLuaParticleEffects/Textures/glow", "", false},
        {499, "TLuaParticleEffects/Textures/glow", "", false},
        {500, "TLuaParticleEffects/Textures/glow", "Long ago, on the banks of the river...", false},
        {1999, "TLuaParticleEffects/Textures/glow", "Long ago, on the banks of the river...", false},
        {2000, "TLuaParticleEffects/Textures/dust", "", false},
        {3000, "TLuaParticleEffects/Textures/dust", "a city slept under the sand.", false},
        {4500, "", "", false},  // a gap before the end is black
        {5999, "", "", false},
        {6000, "TLuaParticleEffects/Textures/dust", "", true},  // after the end the last picture stays
        {100000, "TLuaParticleEffects/Textures/dust", "", true},
    };
    for (const auto& m : moments) {
        movie.SetTime(m.ms);
        EXPECT_EQ(m.picture, movie.GetCurrentPicture()) << m.ms;
        EXPECT_EQ(m.caption, movie.GetCurrentCaption()) << m.ms;
        EXPECT_EQ(m.finished, movie.IsFinished()) << m.ms;
    }
}

TEST(FlashHostTest, LengthDefaultsToTheLastItemAndSkipsEmptyOnes) {
    TFlashHost movie(Movie("untimed.swf"));
    EXPECT_EQ(1500u, movie.GetLength());
    movie.Start(false, false, false);
    movie.SetTime(900);
    EXPECT_EQ("TLuaParticleEffects/Textures/glow", movie.GetCurrentPicture());
    EXPECT_EQ("The end", movie.GetCurrentCaption());
    movie.SetTime(200);
    EXPECT_EQ("", movie.GetCurrentCaption());
}

TEST(FlashHostTest, StartAndStopDriveRunningAndMusic) {
    BwSoundInit(true);
    TFlashHost movie(Movie("intro.swf"));
    movie.Start(false, false, false);
    EXPECT_TRUE(movie.IsRunning());
    TFlashHost::FrameAll(10000);  // the first frame after Start is time 0
    EXPECT_EQ(0u, movie.GetTime());
    TFlashHost::FrameAll(12500);
    EXPECT_EQ(2500u, movie.GetTime());
    movie.Stop();
    EXPECT_FALSE(movie.IsRunning());
    EXPECT_TRUE(movie.IsFinished());
    TFlashHost::FrameAll(13000);  // a stopped movie no longer moves
    EXPECT_EQ(2500u, movie.GetTime());
    movie.Start(false, false, false);  // starting again begins at 0
    EXPECT_EQ(0u, movie.GetTime());
    EXPECT_FALSE(movie.IsFinished());
}

TEST(FlashHostTest, MissingStandInIsABlackMovieOfLengthZero) {
    std::unique_ptr<Display> display = CreateHeadlessDisplay();
    ASSERT_TRUE(display->Open(800, 600, false));
    for (const char* path : {"Splash/no_such_movie.swf", ""}) {
        TFlashHost movie(path);
        EXPECT_FALSE(movie.HasStandIn()) << path;
        EXPECT_EQ(0u, movie.GetLength()) << path;
        movie.Start(false, false, false);
        EXPECT_TRUE(movie.IsRunning()) << path;   // it runs until the window stops it
        EXPECT_TRUE(movie.IsFinished()) << path;  // and has nothing to show
        EXPECT_EQ("", movie.GetCurrentPicture()) << path;
        display->BeginFrame();
        // The windows below drew something: the movie covers them in black.
        TRenderer::FillRect(TRect(0, 0, 800, 600), TColor(1, 1, 1, 1));
        TFlashHost::FrameAll(500);
        display->EndFrame();
        unsigned pixel = 1;
        ASSERT_TRUE(display->ReadPixel(400, 300, pixel));
        EXPECT_EQ(0u, pixel & 0xffffffu) << path;
        movie.Stop();
    }
}

TEST(FlashHostTest, DrawsItsPictureFullScreen) {
    std::unique_ptr<Display> display = CreateHeadlessDisplay();
    ASSERT_TRUE(display->Open(800, 600, false));
    TFlashHost movie(Movie("intro.swf"));
    movie.Start(false, false, false);
    display->BeginFrame();
    TFlashHost::FrameAll(0);  // the glow picture, stretched over the screen
    display->EndFrame();
    unsigned centre = 0, corner = 1;
    ASSERT_TRUE(display->ReadPixel(400, 300, centre));
    ASSERT_TRUE(display->ReadPixel(0, 0, corner));
    EXPECT_GT(centre & 0xffu, 0xc0u);         // bright in the middle
    EXPECT_EQ(0u, corner & 0xffffffu);        // black where the glow fades out
    movie.Stop();
}

}  // namespace
