// Sounds without an audio device: every call works and the state is kept.
#include <gtest/gtest.h>

#include "bwlib/sound.h"

namespace {

const char* kClick = "HiddenObject/Audio/Sfx/buttonclick.ogg";  // made by gen_assets

// Volumes are set through static TSoundManager calls, so they outlive a single test. SetUp
// therefore initialises sound again and puts the master volume and the three types used here back
// to 1. Without this, the volume test would leak its values into whichever test runs next.
class SoundTest : public ::testing::Test {
protected:
    void SetUp() override {
        BwSoundInit(true);
        TSoundManager::SetVolume(1);
        for (int type : {0, 1000, 1001}) TSoundManager::SetTypeVolume(type, 1);
    }
};

TEST_F(SoundTest, FindsTheFileWithOrWithoutExtensionInAnyCase) {
    // The last path carries a "?group=1000" suffix, which has to be ignored when looking for the
    // file on disk.
    for (const char* path : {"HiddenObject/Audio/Sfx/buttonclick.ogg", "HiddenObject/Audio/Sfx/buttonclick",
                             "hiddenobject/audio/SFX/ButtonClick.OGG", "HiddenObject/Audio/Sfx/buttonclick.ogg?group=1000"}) {
        boost::shared_ptr<TSound> sound = TSound::Get(path, true, 1000);
        ASSERT_TRUE(sound) << path;
        EXPECT_FALSE(sound->IsEmpty()) << path;
        // GetPath returns the string exactly as it was requested, with its letter case, missing
        // extension or suffix, not the name of the file that was found.
        EXPECT_EQ(path, sound->GetPath());
    }
    EXPECT_FALSE(BwSoundIsAudible());
}

// A missing file still yields a non-null handle, so callers can play, pause and kill it without
// checking first. Even a looped Play leaves it not playing.
TEST_F(SoundTest, MissingFileGivesAnEmptySoundThatDoesNothing) {
    boost::shared_ptr<TSound> sound = TSound::Get("HiddenObject/Audio/Sfx/no_such_sound.ogg", false, 1000);
    ASSERT_TRUE(sound);
    EXPECT_TRUE(sound->IsEmpty());
    sound->Play(true);
    EXPECT_FALSE(sound->IsPlaying());
    sound->Pause(true);
    sound->Pause(false);
    sound->Kill();
    EXPECT_FALSE(sound->IsPlaying());
    EXPECT_FALSE(sound->IsPaused());
}

TEST_F(SoundTest, PlayPauseKillKeepTheirState) {
    boost::shared_ptr<TSound> sound = TSound::Get(kClick, true, 1000);
    EXPECT_FALSE(sound->IsPlaying());
    sound->Pause(true);  // pausing a sound that does not play changes nothing
    EXPECT_FALSE(sound->IsPaused());

    // One action and the state expected right after it. Playing and paused are never both true: a
    // paused sound reports IsPlaying() as false.
    struct Step {
        const char* what;
        void (*act)(TSound&);
        bool playing, paused, looping;
    };
    // The steps share one sound and each starts from the state the previous one left, so their
    // order matters. Resume works only from a pause, not after a kill, and a pause keeps the
    // looping flag.
    const Step steps[] = {
        {"play once", [](TSound& s) { s.Play(false); }, true, false, false},
        {"pause", [](TSound& s) { s.Pause(true); }, false, true, false},
        {"pause again", [](TSound& s) { s.Pause(true); }, false, true, false},
        {"resume", [](TSound& s) { s.Pause(false); }, true, false, false},
        {"kill", [](TSound& s) { s.Kill(); }, false, false, false},
        {"resume after kill", [](TSound& s) { s.Pause(false); }, false, false, false},
        {"play looped", [](TSound& s) { s.Play(true); }, true, false, true},
        {"pause looped", [](TSound& s) { s.Pause(true); }, false, true, true},
        {"play again restarts", [](TSound& s) { s.Play(true); }, true, false, true},
    };
    for (const Step& step : steps) {
        step.act(*sound);
        EXPECT_EQ(step.playing, sound->IsPlaying()) << step.what;
        EXPECT_EQ(step.paused, sound->IsPaused()) << step.what;
        EXPECT_EQ(step.looping, sound->IsLooping()) << step.what;
    }
    // Only the three Play calls count: "play once", "play looped" and "play again restarts".
    // Resuming from a pause adds nothing.
    EXPECT_EQ(3, sound->GetPlayCount());
}

// Two requests for the same file give separate objects with their own type and play state, so
// killing or releasing one must not silence the other.
TEST_F(SoundTest, EachGetIsItsOwnHandle) {
    boost::shared_ptr<TSound> a = TSound::Get(kClick, true, 1001);
    boost::shared_ptr<TSound> b = TSound::Get(kClick, true, 1000);
    ASSERT_NE(a.get(), b.get());
    a->Play(true);
    b->Play(false);
    a->Kill();
    EXPECT_FALSE(a->IsPlaying());
    EXPECT_TRUE(b->IsPlaying());
    EXPECT_EQ(1001, a->GetType());
    a.reset();  // releasing a handle leaves the other alone
    EXPECT_TRUE(b->IsPlaying());
}

TEST_F(SoundTest, VolumesPerTypeAndMasterAreKeptAndClamped) {
    boost::shared_ptr<TSound> effect = TSound::Get(kClick, true, 1000);
    boost::shared_ptr<TSound> music = TSound::Get(kClick, true, 1001);
    effect->Play(false);
    music->Play(true);

    TSoundManager::SetTypeVolume(1000, 0.25f);
    TSoundManager::SetTypeVolume(0, 0.25f);
    TSoundManager::SetTypeVolume(1001, 0.75f);
    EXPECT_FLOAT_EQ(0.25f, TSoundManager::GetVolume(1000));
    EXPECT_FLOAT_EQ(0.25f, TSoundManager::GetVolume(0));
    EXPECT_FLOAT_EQ(0.75f, TSoundManager::GetVolume(1001));
    EXPECT_FLOAT_EQ(1.0f, TSoundManager::GetVolume(-1));  // a type never set
    // The effective volume is the type's volume times the master: 0.25 * 1 here, and 0 for both
    // sounds once the master is 0. Sounds already playing follow the change.
    EXPECT_FLOAT_EQ(0.25f, effect->GetEffectiveVolume());
    EXPECT_FLOAT_EQ(0.75f, music->GetEffectiveVolume());

    TSoundManager::SetVolume(0);  // muted
    EXPECT_FLOAT_EQ(0.0f, effect->GetEffectiveVolume());
    EXPECT_FLOAT_EQ(0.0f, music->GetEffectiveVolume());
    EXPECT_TRUE(music->IsPlaying());  // muting keeps the music going
    TSoundManager::SetVolume(1);
    EXPECT_FLOAT_EQ(0.75f, music->GetEffectiveVolume());

    const struct {
        float in, kept;
    } clamps[] = {{1.5f, 1.0f}, {-0.2f, 0.0f}, {0.4f, 0.4f}};
    for (const auto& c : clamps) {
        TSoundManager::SetTypeVolume(1001, c.in);
        EXPECT_FLOAT_EQ(c.kept, TSoundManager::GetVolume(1001)) << c.in;
        TSoundManager::SetVolume(c.in);
        EXPECT_FLOAT_EQ(c.kept, TSoundManager::GetVolume()) << c.in;
    }
    // The loop above leaves the master at 0.4, so reading 1 back through the static getter shows
    // that both routes share one value.
    TSoundManager::GetInstance()->SetVolume(1);  // the instance reaches the same volumes
    EXPECT_FLOAT_EQ(1.0f, TSoundManager::GetVolume());
}

TEST(AssetMapTest, KeysCarryTheirGroup) {
    // The path is everything before the "?". A group that is absent, empty or not wholly numeric
    // gives type 1000, while an explicit 0 is kept, even behind another parameter.
    const struct {
        const char* key;
        const char* path;
        int type;
    } cases[] = {
        {"HiddenObject/Audio/sfx/sfx_typing_01.ogg?group=1000", "HiddenObject/Audio/sfx/sfx_typing_01.ogg", 1000},
        {"Music/theme.ogg?group=1001", "Music/theme.ogg", 1001},
        {"Music/theme.ogg", "Music/theme.ogg", 1000},
        {"a.ogg?group=", "a.ogg", 1000},
        {"a.ogg?group=12x", "a.ogg", 1000},
        {"a.ogg?loop=1&group=0", "a.ogg", 0},
    };
    for (const auto& c : cases) {
        str path;
        // A start value that no case expects, so a SplitKey that left the type unwritten would
        // fail.
        int type = -5;
        TAssetMap::SplitKey(c.key, path, type);
        EXPECT_EQ(c.path, path) << c.key;
        EXPECT_EQ(c.type, type) << c.key;
    }
}

TEST(AssetMapTest, FindsSoundsByTheFullKey) {
    // This test does not use the SoundTest fixture, so it has to initialise sound itself.
    BwSoundInit(true);
    TAssetMap map;
    map.AddAssets({"HiddenObject/Audio/Sfx/buttonclick.ogg?group=1001", "HiddenObject/Audio/Sfx/missing.ogg?group=1000"});
    boost::shared_ptr<TSound> click = map.GetSound("HiddenObject/Audio/Sfx/buttonclick.ogg?group=1001");
    ASSERT_TRUE(click);
    EXPECT_FALSE(click->IsEmpty());
    EXPECT_EQ(1001, click->GetType());
    // An unknown key gives a null pointer, whereas a key that was added but whose file is missing
    // gives an empty sound, as checked next.
    EXPECT_FALSE(map.GetSound("HiddenObject/Audio/Sfx/buttonclick.ogg"));  // without the suffix: another key
    ASSERT_TRUE(map.GetSound("HiddenObject/Audio/Sfx/missing.ogg?group=1000"));
    EXPECT_TRUE(map.GetSound("HiddenObject/Audio/Sfx/missing.ogg?group=1000")->IsEmpty());
    map.AddAsset("HiddenObject/Audio/Sfx/buttonclick.ogg?group=1001");  // adding again keeps the sound
    EXPECT_EQ(click.get(), map.GetSound("HiddenObject/Audio/Sfx/buttonclick.ogg?group=1001").get());
}

}  // namespace
