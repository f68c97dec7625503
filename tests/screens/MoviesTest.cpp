#include "ScreensFixture.h"

#include <set>

#include "bwlib/flash.h"
#include "bwlib/texture.h"

#include "screens/GameEndPlayer.h"
#include "screens/StoryPlayer.h"

using MoviesTest = ScreensFixture;

// The third click ends the intro and starts a new game in chapter 1's camp.
TEST_F(MoviesTest, TheThirdClickEndsTheIntroWithANewGame)
{
    Boot();
    SaveGameData& save = SaveGameData::GetInstance();
    save.SetGameCompleted(1);
    InventoryBar::GetInstance()->AddItem("Modules/Chapter1/Items/dates", "dates", "dates",
                                         "Modules/Chapter1/Items/dates", "", "");
    ModuleRegistry::GetInstance().SetCompleted("CampWideViewScene");
    ASSERT_TRUE(h->RunLua("SwapToModal('HiddenObject/Script/storyPlayer.lua')"));
    StoryPlayer* story = Find<StoryPlayer>("storyplayer");
    ASSERT_NE(story, nullptr);
    EXPECT_TRUE(story->GetMovie()->IsRunning());
    save.LoadCurrentScreen();
    EXPECT_EQ(save.CurrentScreenName(), "CampWideViewScene") << "named as soon as the intro is made";

    h->Click(400, 300);
    h->Click(400, 300);
    EXPECT_EQ(h->TopName(), "FlashContainer");
    h->Click(400, 300);
    EXPECT_EQ(h->TopName(), "LoadingBarWindow");
    EXPECT_FALSE(save.IsGameCompleted());
    EXPECT_FALSE(InventoryBar::GetInstance()->HasItem("dates"));
    EXPECT_FALSE(ModuleRegistry::GetInstance().IsCompleted("CampWideViewScene"));
    EXPECT_EQ(VeAssetMgr::GetInstance()->GetChapter(), 1);
    save.LoadCurrentScreen();
    EXPECT_EQ(save.CurrentScreenNum(), 1);
}

// Quitting during the intro only marks the player as having started.
TEST_F(MoviesTest, QuitDuringTheIntroKeepsTheOldProgress)
{
    Boot();
    SaveGameData& save = SaveGameData::GetInstance();
    save.SetGameCompleted(1);
    ASSERT_TRUE(h->RunLua("SwapToModal('HiddenObject/Script/storyPlayer.lua')"));
    h->Advance(500);
    ASSERT_TRUE(h->RunLua("SendGameMessage('quit')"));
    EXPECT_FALSE(save.IsNewUser());
    EXPECT_TRUE(save.IsGameCompleted()) << "the reset runs only when the intro ends";
    EXPECT_EQ(h->TopName(), "FlashContainer");
}

TEST_F(MoviesTest, BothMoviesEndByTheirTime)
{
    Boot();
    ASSERT_TRUE(h->RunLua("SwapToModal('HiddenObject/Script/storyPlayer.lua')"));
    h->Advance(StoryPlayer::kRunningTimeMs - 100);
    EXPECT_EQ(h->TopName(), "FlashContainer");
    h->Advance(150);
    EXPECT_EQ(h->TopName(), "LoadingBarWindow");

    // The ending: the game counts as completed from its start; clicks change nothing.
    ASSERT_TRUE(h->RunLua("SwapToModal('HiddenObject/Script/gameEndPlayer.lua')"));
    EXPECT_TRUE(SaveGameData::GetInstance().IsGameCompleted());
    GameEndPlayer* ending = Find<GameEndPlayer>("gameendplayer");
    ASSERT_NE(ending, nullptr);
    for (int i = 0; i < 5; ++i) h->Click(400, 300);
    EXPECT_EQ(h->TopName(), "FlashContainer");
    h->Advance(GameEndPlayer::kRunningTimeMs + 100);
    EXPECT_EQ(h->TopName(), "mainmenu");
}

// Both stand-ins tell their story for the whole running time: the picture
// changes at least every 15 s, a caption is never away for more than 3 s, and
// every picture is dark enough under the white captions to read them.
TEST_F(MoviesTest, BothStandInsFillTheirRunningTimeWithReadablePictures)
{
    Boot();
    struct Case {
        const char* swf;
        unsigned runningTime;
    } cases[] = {{"Splash/story.swf", StoryPlayer::kRunningTimeMs}, {"Splash/EndStory.swf", GameEndPlayer::kRunningTimeMs}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.swf);
        TFlashHost movie(c.swf);
        ASSERT_TRUE(movie.HasStandIn());
        EXPECT_GE(movie.GetLength(), c.runningTime);
        str picture;
        unsigned pictureSince = 0, lastCaption = 0;
        std::set<std::string> pictures;
        for (unsigned t = 0; t <= c.runningTime; t += 250) {
            movie.SetTime(t);
            str now = movie.GetCurrentPicture();
            ASSERT_FALSE(now.empty()) << t;
            if (now != picture) {
                picture = now;
                pictureSince = t;
                pictures.insert(now.std());
            }
            EXPECT_LE(t - pictureSince, 15000u) << "one picture for too long at " << t;
            if (!movie.GetCurrentCaption().empty()) lastCaption = t;
            EXPECT_LE(t - lastCaption, 3000u) << "no caption at " << t;
        }
        for (const std::string& path : pictures) {
            boost::shared_ptr<TTexture> texture = TTexture::Get(path.c_str());
            ASSERT_FALSE(texture->IsEmpty()) << path;
            // The caption rows: light pixels there would swallow white text.
            for (int y = 505; y < 595; y += 15)
                for (int x = 0; x < 800; x += 20) {
                    uint32_t p = texture->GetPixel(x, y);
                    int light = (((p >> 16) & 0xFF) * 3 + ((p >> 8) & 0xFF) * 6 + (p & 0xFF)) / 10;
                    ASSERT_LT(light, 110) << path << " at (" << x << ", " << y << ")";
                }
        }
    }
}
