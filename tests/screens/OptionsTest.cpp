/*
 * Drives the options window through its Lua functions and its widgets, then compares three things:
 * the live volumes in TSoundManager, the values stored in the player's preferences, and what the
 * widgets show. Sliders change the live volumes at once, while OK, Apply and Reset are what store
 * settings and Cancel puts the earlier ones back. Each test boots the game and opens the menu
 * before the options, because the scripts send their messages to the menu.
 */
#include "ScreensFixture.h"

#include "bwlib/controls.h"
#include "bwlib/prefs.h"
#include "bwlib/sound.h"
#include "screens/TOptions.h"

class OptionsTest : public ScreensFixture {
protected:
    // Fetches the widgets anew at each opening, so the fields refer to the window now on top. The
    // ASSERT macros need a void function, hence the results are left in fields.
    void Open()
    {
        ASSERT_TRUE(h->RunLua("DoModal('HiddenObject/Script/options.lua')"));
        ASSERT_EQ(h->TopName(), "optionsmenu");
        options = Find<TOptions>("options");
        sfx = Find<TSlider>("sfxlevelslider");
        music = Find<TSlider>("musiclevelslider");
        ASSERT_TRUE(options && sfx && music);
    }
    TPrefs* Prefs() const { return UserManager::GetInstance()->GetPrefs(); }
    // def is what a missing key reads as. Where a test passes a def that differs from the expected
    // value, it also proves that the key was written.
    int Stored(const char* key, int def) const { return Prefs()->GetInt(key, def, 0); }

    TOptions* options = nullptr;
    TSlider* sfx = nullptr;
    TSlider* music = nullptr;
};

TEST_F(OptionsTest, SlidersSetTheLiveVolumesWithAFloorForMusic)
{
    Boot();
    OpenMenu();  // the scripts' messages go to it
    Open();
    struct Case {
        float slider;
        float music;  // what is heard
    };
    // Music below 0.4 is raised to 0.4, so 0.1 is heard as 0.4, but 0 stays silent. From 0.4 up
    // the slider's value is used unchanged.
    const Case cases[] = {{0.1f, 0.4f}, {0.0f, 0.0f}, {0.5f, 0.5f}, {0.4f, 0.4f}};
    for (const Case& c : cases) {
        music->SetValue(c.slider, true);
        // Type 1001 is music and 1000 is effects; type 0 follows the effects slider too. No frame
        // runs in between, so the change has to arrive within SetValue.
        EXPECT_FLOAT_EQ(TSoundManager::GetVolume(1001), c.music) << c.slider;
        sfx->SetValue(c.slider, true);
        EXPECT_FLOAT_EQ(TSoundManager::GetVolume(1000), c.slider) << "no floor for effects";
        EXPECT_FLOAT_EQ(TSoundManager::GetVolume(0), c.slider);
    }
    EXPECT_EQ(Stored("soundlevel", 750), 750) << "moving a slider stores nothing";
}

TEST_F(OptionsTest, OkKeepsTheLevelsCancelRestoresWhatWasInForce)
{
    Boot();
    OpenMenu();  // the scripts' messages go to it
    // Sets known live levels before opening, since Cancel has to return to the levels in force at
    // that moment.
    TSoundManager::SetTypeVolume(1000, 0.75f);
    TSoundManager::SetTypeVolume(1001, 0.75f);
    Open();
    sfx->SetValue(0.6666f, true);
    music->SetValue(0.2f, true);
    ASSERT_TRUE(h->RunLua("ToggleSoundMute()"));
    ASSERT_TRUE(h->RunLua("OptionsCancel()"));
    EXPECT_FLOAT_EQ(TSoundManager::GetVolume(1000), 0.75f);
    EXPECT_FLOAT_EQ(TSoundManager::GetVolume(1001), 0.75f);
    EXPECT_EQ(Stored("soundoff", 0), 0) << "the mute of the moment the options opened";
    EXPECT_FLOAT_EQ(TSoundManager::GetVolume(), 1.0f);
    EXPECT_EQ(Stored("soundlevel", 750), 750);
    h->Advance(100);
    EXPECT_NE(h->TopName(), "optionsmenu");

    Open();
    sfx->SetValue(0.6666f, true);
    music->SetValue(0.3f, true);
    ASSERT_TRUE(h->RunLua("OptionsOk()"));
    // Levels are stored in thousandths with the fraction dropped: 0.6666 becomes 666, not 667.
    EXPECT_EQ(Stored("soundlevel", 750), 666);
    // The slider's position is stored, not the volume heard: 0.3 is kept as 300 although the floor
    // plays it at 0.4.
    EXPECT_EQ(Stored("musiclevel", 750), 300);

    // The next opening shows what was kept.
    h->Advance(100);
    Open();
    EXPECT_NEAR(sfx->GetValue(), 0.666f, 1e-4);
    EXPECT_NEAR(music->GetValue(), 0.3f, 1e-4);
}

TEST_F(OptionsTest, FullScreenAndDefaults)
{
    Boot();
    OpenMenu();  // the scripts' messages go to it
    Open();
    TButton* full = Find<TButton>("fullscreen");
    TButton* mute = Find<TButton>("mutebox");
    ASSERT_TRUE(full && mute);

    full->SetOn(false);
    ASSERT_TRUE(h->RunLua("OnApply()"));
    EXPECT_EQ(Stored("fullscreen", 1), 0);
    EXPECT_FALSE(h->Platform()->IsFullscreen());

    // Every setting is moved off its default first, so each check after OnReset can only pass if
    // the reset changed it.
    sfx->SetValue(0.2f, true);
    music->SetValue(0.9f, true);
    mute->SetOn(true);
    ASSERT_TRUE(h->RunLua("OnReset()"));
    EXPECT_FLOAT_EQ(sfx->GetValue(), 0.75f);
    EXPECT_FLOAT_EQ(music->GetValue(), 0.75f);
    EXPECT_FLOAT_EQ(TSoundManager::GetVolume(1000), 0.75f);
    EXPECT_FLOAT_EQ(TSoundManager::GetVolume(1001), 0.75f);
    EXPECT_TRUE(full->GetOn());
    EXPECT_FALSE(mute->GetOn());
    // OnReset stores the defaults itself, without OptionsOk. The defs passed here are the opposite
    // of the defaults, so a missing key would fail.
    EXPECT_EQ(Stored("soundlevel", 0), 750);
    EXPECT_EQ(Stored("musiclevel", 0), 750);
    EXPECT_EQ(Stored("soundoff", 1), 0);
    EXPECT_EQ(Stored("fullscreen", 0), 1);
}

// From a game in progress the options play the menu music, and it stops with them.
TEST_F(OptionsTest, MenuMusicFromAGameStopsWhenTheOptionsClose)
{
    Boot();
    OpenMenu();  // the scripts' messages go to it
    UserManager::GetInstance()->SetMainMenu(true);
    Open();
    EXPECT_FALSE(options->GetMusic()->IsPlaying()) << "the menu plays its own music";
    ASSERT_TRUE(h->RunLua("OptionsCancel()"));
    h->Advance(100);

    UserManager::GetInstance()->SetMainMenu(false);
    Open();
    // This shared pointer keeps the sound alive after the window closes, so it can still be asked
    // whether it plays.
    boost::shared_ptr<TSound> playing = options->GetMusic();
    EXPECT_TRUE(playing->IsPlaying());
    EXPECT_TRUE(playing->IsLooping());
    ASSERT_TRUE(h->RunLua("OptionsOk()"));
    h->Advance(100);
    EXPECT_FALSE(playing->IsPlaying()) << "no menu music over the game";
    EXPECT_TRUE(h->RunLua("OnClose(); SaveVolumes()")) << "the globals outlive the window harmlessly";
}

// Mute and full screen: OK keeps them and the next opening shows them; Cancel
// leaves the display as it was and puts the mute back.
TEST_F(OptionsTest, OkKeepsMuteAndFullScreenCancelLeavesThem)
{
    Boot();
    OpenMenu();  // the scripts' messages go to it
    // Display and preference start out agreeing on full screen, so a change made by Cancel to
    // either one would show.
    h->Platform()->SetDisplay(800, 600, true);
    UserManager::GetInstance()->SetFullscreenPref(true);

    Open();
    // Only the check box changes here; the display follows on OnApply or OptionsOk.
    Find<TButton>("fullscreen")->SetOn(false);
    ASSERT_TRUE(h->RunLua("ToggleSoundMute()"));
    ASSERT_TRUE(h->RunLua("OptionsCancel()"));
    EXPECT_TRUE(h->Platform()->IsFullscreen());
    EXPECT_EQ(Stored("fullscreen", 0), 1);
    EXPECT_EQ(Stored("soundoff", 1), 0);
    EXPECT_FLOAT_EQ(TSoundManager::GetVolume(), 1.0f);
    h->Advance(100);

    Open();
    Find<TButton>("fullscreen")->SetOn(false);
    ASSERT_TRUE(h->RunLua("ToggleSoundMute()"));
    ASSERT_TRUE(h->RunLua("OptionsOk()"));
    EXPECT_FALSE(h->Platform()->IsFullscreen());
    EXPECT_EQ(Stored("fullscreen", 1), 0);
    EXPECT_EQ(Stored("soundoff", 0), 1);
    // Mute brings the overall volume, read without a type, to 0.
    EXPECT_FLOAT_EQ(TSoundManager::GetVolume(), 0.0f);
    h->Advance(100);

    Open();
    EXPECT_FALSE(Find<TButton>("fullscreen")->GetOn());
    EXPECT_TRUE(Find<TButton>("mutebox")->GetOn());
}
