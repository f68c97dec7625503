#include <gtest/gtest.h>

#include <vector>

#include "bwlib/files.h"
#include "bwlib/sound.h"
#include "bwlib/texture.h"
#include "toolkit/VeAssetMgr.h"

namespace {

const str kRed = "HiddenObject/UI/Cursor/cursor_red";
const str kFader = "HiddenObject/Image/fader";
const str kClick = "HiddenObject/Audio/Sfx/buttonclick.ogg";
const str kMusic = "HiddenObject/Audio/Music/chapter1.ogg";

class VeAssetMgrTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        BwSetDataRoots({DUNEHOLD_TEST_DATA_DIR "/toolkit", DUNEHOLD_DATA_DIR, DUNEHOLD_GEN_DIR});
        VeAssetMgr::Destroy();
        cache = VeAssetMgr::GetInstance();
    }
    void TearDown() override
    {
        VeAssetMgr::Destroy();
        BwSetDataRoots({DUNEHOLD_DATA_DIR, DUNEHOLD_GEN_DIR});
    }
    // Runs the preload to its end; the number of calls that returned false.
    int LoadAll()
    {
        int frames = 0;
        while (!cache->LoadNext()) ++frames;
        return frames;
    }
    VeAssetMgr* cache = nullptr;
};

}  // namespace

TEST_F(VeAssetMgrTest, LoadsOneAssetPerFrameTexturesFirst)
{
    cache->SetChapter(7);
    cache->SetLevelAssetCollector([](std::vector<TextureEntry>& textures) {
        textures.push_back(TextureEntry("HiddenObject/UI/Cursor/cursor_green", false));
    });
    cache->PrepareChapterLoad();
    ASSERT_EQ(5, cache->GetTextureEntryCount());
    ASSERT_EQ(2, cache->GetSoundEntryCount());
    EXPECT_EQ("HiddenObject/UI/Cursor/cursor_green", cache->GetTextureEntries()[4].path);

    // Progress after each frame: textures loaded, sounds loaded, cached assets.
    struct Frame { int textures, sounds, assets; };
    const Frame frames[] = {
        {1, 0, 1}, {2, 0, 2},
        {3, 0, 2},   // the fader again: a frame, nothing loaded
        {4, 0, 3}, {5, 0, 4}, {5, 1, 5}, {5, 2, 6},
    };
    for (const Frame& f : frames) {
        EXPECT_FALSE(cache->LoadNext());
        EXPECT_EQ(f.textures, cache->GetTexturesLoaded());
        EXPECT_EQ(f.sounds, cache->GetSoundsLoaded());
        EXPECT_EQ(f.assets, cache->GetAssetCount());
    }
    EXPECT_TRUE(cache->LoadNext());
    EXPECT_TRUE(cache->LoadNext());
    EXPECT_EQ(6, cache->GetAssetCount());

    // The first listing decides: "TRUE" is not "true", and the second fader entry
    // changes nothing.
    EXPECT_TRUE(cache->GetTexture(kRed)->isPermanent);
    EXPECT_FALSE(cache->GetTexture(kFader)->isPermanent);
    EXPECT_EQ(800, cache->GetTexture(kFader)->GetWidth());
    // A picture the framework cannot read is cached all the same, empty.
    ASSERT_NE(nullptr, cache->GetTexture("Missing/picture"));
    EXPECT_EQ(0, cache->GetTexture("Missing/picture")->GetWidth());
    EXPECT_EQ(1000, cache->GetSound(kClick)->GetSound()->GetType());
    EXPECT_EQ(1001, cache->GetSound(kMusic)->GetSound()->GetType());
}

TEST_F(VeAssetMgrTest, ListsWithoutEntriesFinishAtOnce)
{
    struct Case { int chapter; int textures, sounds; };
    const Case cases[] = {
        {99, 0, 0},   // no loadData.xml at all
        {8, 0, 1},    // no "textures" element; "SFX" is not "sfx"
    };
    for (const Case& c : cases) {
        cache->SetChapter(c.chapter);
        cache->PrepareChapterLoad();
        EXPECT_EQ(c.textures, cache->GetTextureEntryCount()) << c.chapter;
        EXPECT_EQ(c.sounds, cache->GetSoundEntryCount()) << c.chapter;
        EXPECT_EQ(c.textures + c.sounds, LoadAll()) << c.chapter;
    }
    EXPECT_EQ(1001, cache->GetSound(kClick)->GetSound()->GetType());
}

TEST_F(VeAssetMgrTest, PermanentAssetsSurviveChapterChangesAndUnloadAllClearsEverything)
{
    // The main menu's own art, permanent, before the chapter list names it again.
    cache->LoadTexture(TextureEntry(kFader, true));
    cache->SetChapter(7);
    cache->PrepareChapterLoad();
    LoadAll();
    EXPECT_TRUE(cache->GetTexture(kFader)->isPermanent);

    boost::shared_ptr<TTexture> stillHeld = cache->GetTexture("Missing/picture")->GetTexture();
    cache->NextChapter();
    EXPECT_EQ(8, cache->GetChapter());
    EXPECT_TRUE(cache->Contains(kFader));
    EXPECT_TRUE(cache->Contains(kRed));
    EXPECT_TRUE(cache->Contains(kClick));
    EXPECT_FALSE(cache->Contains(kMusic));
    EXPECT_FALSE(cache->Contains("Missing/picture"));
    EXPECT_EQ(3, cache->GetAssetCount());
    // Whoever still holds a texture keeps it working.
    EXPECT_EQ(0, stillHeld->GetWidth());

    cache->PrevChapter();
    EXPECT_EQ(7, cache->GetChapter());
    EXPECT_EQ(3, cache->GetAssetCount());

    cache->UnloadAll();
    EXPECT_EQ(0, cache->GetAssetCount());
    EXPECT_EQ(nullptr, cache->GetTexture(kFader));
}

TEST_F(VeAssetMgrTest, TheCacheChecksTheKindItHandsOut)
{
    cache->LoadTexture(TextureEntry(kFader, false));
    cache->LoadSound(SoundEntry(kClick, true, false));
    EXPECT_NE(nullptr, cache->GetTexture(kFader));
    EXPECT_NE(nullptr, cache->GetSound(kClick));
    EXPECT_EQ(nullptr, cache->GetTexture(kClick));
    EXPECT_EQ(nullptr, cache->GetSound(kFader));
    // Keys are exact: another letter case is another asset.
    EXPECT_EQ(nullptr, cache->GetTexture("hiddenobject/image/fader"));
    EXPECT_EQ(nullptr, cache->GetTexture("never/loaded"));
}
