#include "ScreensFixture.h"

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
