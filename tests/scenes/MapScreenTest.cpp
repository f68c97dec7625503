// The chapter maps on the real data: which place glows, where one click leads,
// that a map saved as the current screen never leads into itself, and the way
// from chapter 1's last bubble through the loading screen onto chapter 2's map
// and into its first place and back. A screenshot of each map, and of that
// first place, lands in <build>/scene-shots/maps/.
#include "ScenesFixture.h"

#include <algorithm>
#include <filesystem>

#include "bwlib/event.h"
#include "bwlib/text.h"
#include "scenes/MapEntry.h"
#include "scenes/MapScreenChapter.h"

namespace {

class MapScreenTest : public ScenesFixture {
protected:
    // What the loading screen does for a chapter: the registry's modules and
    // the chapter's assets.
    void EnterChapter(int n)
    {
        ModuleRegistry::GetInstance().SelectChapter(n);
        VeAssetMgr* assets = VeAssetMgr::GetInstance();
        assets->SetChapter(n);
        assets->PrepareChapterLoad();
        while (!assets->LoadNext()) {
        }
    }

    static str MapName(int n) { return str::format("MapScreenChapter%d", n); }

    MapScreenChapter* Map() const { return dynamic_cast<MapScreenChapter*>(h->Find(h->TopName())); }

    // The places that glow, and those that show the marker.
    std::vector<str> Glowing() const
    {
        std::vector<str> names;
        for (MapEntry* entry : Map()->GetEntries())
            if (entry->GetGlow()) names.push_back(entry->GetModuleName());
        return names;
    }
    std::vector<str> Marked() const
    {
        std::vector<str> names;
        for (MapEntry* entry : Map()->GetEntries())
            if (entry->GetMazeIndicator()) names.push_back(entry->GetModuleName());
        return names;
    }

    // Runs until the top modal window has this name (or the time is up).
    bool RunUntilTop(const str& name, unsigned ms = 20000)
    {
        for (unsigned t = 0; t < ms && h->TopName() != name; t += 100) h->Advance(100);
        return h->TopName() == name;
    }

    static std::string Shot(const std::string& name)
    {
        std::filesystem::path dir = std::filesystem::path(DUNEHOLD_GEN_DIR).parent_path() / "scene-shots" / "maps";
        std::filesystem::create_directories(dir);
        return (dir / (name + ".png")).string();
    }
};

TEST_F(MapScreenTest, WithoutASavedScreenTheFirstTargetGlowsWithItsMarker)
{
    const struct {
        int chapter;
        const char* firstTarget;
        size_t places;
    } maps[] = {
        {1, "CampWideViewScene", 10},
        {2, "TombMaze36", 14},
        {3, "PyramidEntranceScene", 7},
        {4, "SphinxEntranceScene", 4},
    };
    for (const auto& m : maps) {
        SCOPED_TRACE(m.chapter);
        EnterChapter(m.chapter);
        // The chapter's music is among what the loading screen loads.
        EXPECT_TRUE(VeAssetMgr::GetInstance()->GetSound(ModuleRegistry::GetInstance().GetMusicPaths()[m.chapter - 1]));
        h->MouseMove(790, 590);
        Open(MapName(m.chapter), 1000);  // the glow at its brightest
        EXPECT_TRUE(h->Screenshot(Shot(MapName(m.chapter).std())));
        ASSERT_TRUE(Map() != nullptr);
        EXPECT_TRUE(Module()->GetHud() == nullptr);
        EXPECT_EQ(Map()->GetEntries().size(), m.places);
        EXPECT_EQ(Glowing(), std::vector<str>{m.firstTarget});
        EXPECT_EQ(Marked(), std::vector<str>{m.firstTarget});
        EXPECT_TRUE(Map()->GetClickText() != nullptr);
        // Only chapter 4's map points the way in with its words and arrow.
        EXPECT_EQ(Map()->GetMazeText() != nullptr, m.chapter == 4);
        EXPECT_EQ(Map()->GetMazeArrow() != nullptr, m.chapter == 4);
        for (MapEntry* entry : Map()->GetEntries()) {
            // Every place is a scene of the chapter, its name centred under it.
            EXPECT_EQ(ModuleRegistry::GetInstance().GetAllModules().at(entry->GetModuleName()).chapterIndex,
                      m.chapter - 1);
            const TRect bounds = entry->GetLabel()->GetTextBounds(1.0f);
            EXPECT_NEAR(entry->GetLabelPosition().x + bounds.GetWidth() / 2.0f, entry->GetPosition().x, 1.0f);
            EXPECT_GT(bounds.GetWidth(), 0);
        }
    }
}

TEST_F(MapScreenTest, TheGlowPulsesAndAClickAnywhereLeadsToTheFirstTarget)
{
    Open("MapScreenChapter1", 0);
    // Clicks while the map fades in are swallowed, and Escape never pauses it.
    h->Click(400, 300);
    h->Key(TEvent::kEscape);
    h->Advance(600);
    EXPECT_EQ(h->TopName(), "MapScreenChapter1");
    EXPECT_TRUE(Dialogs()->IsEmpty());

    const VeImage* glow = nullptr;
    for (MapEntry* entry : Map()->GetEntries())
        if (entry->GetGlow()) glow = entry->GetGlow();
    ASSERT_TRUE(glow != nullptr);
    float low = 1.0f, high = 0.0f;
    for (int i = 0; i < 40; ++i) {
        h->Advance(100);
        low = std::min(low, glow->GetAlpha());
        high = std::max(high, glow->GetAlpha());
    }
    EXPECT_LT(low, 0.1f);
    EXPECT_GT(high, 0.9f);

    h->Click(620, 80);
    EXPECT_TRUE(RunUntilTop("CampWideViewScene", 2000));
}

TEST_F(MapScreenTest, TheGlowFollowsTheSavedScreenAndAClickGoesBackThere)
{
    const struct {
        int chapter;
        const char* saved;
        std::vector<str> glowing;
    } cases[] = {
        {1, "DesertPath1Scene", {"DesertPath2Scene"}},
        {1, "CampWideViewScene", {"TentInterior2Scene"}},
        {2, "TombMaze40", {"TombMaze39"}},
        // A module of the chapter that is no place on the map: nothing glows.
        {1, "CampTentHOG", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.saved);
        EnterChapter(c.chapter);
        SaveGameData::GetInstance().SetCurrentScreenName(c.saved);
        Open(MapName(c.chapter));
        EXPECT_EQ(Map()->GetNextModule(), c.saved);
        EXPECT_EQ(Glowing(), c.glowing);
        EXPECT_TRUE(Marked().empty());
    }

    EnterChapter(1);
    SaveGameData::GetInstance().SetCurrentScreenName("DesertPath1Scene");
    Open("MapScreenChapter1");
    h->Click(100, 500);
    EXPECT_TRUE(RunUntilTop("DesertPath1Scene", 2000));
}

TEST_F(MapScreenTest, AMapSavedAsTheCurrentScreenContinuesIntoItsFirstTarget)
{
    // What a saved game may name when the player continues onto chapter 2's
    // map: the map itself (it saves its own name, as every module does, when
    // the game is closed on it), a module of another chapter, a stale name.
    for (const char* saved : {"", "CampWideViewScene", "NoSuchScene"}) {
        SCOPED_TRACE(saved);
        EnterChapter(2);
        SaveGameData::GetInstance().SetCurrentScreenName(saved);
        Open("MapScreenChapter2");
        if (str(saved).empty()) {
            ASSERT_TRUE(h->RunLua("SendGameMessage('quit')"));
            ASSERT_EQ(SaveGameData::GetInstance().CurrentScreenName(), "MapScreenChapter2");
            Open("MapScreenChapter2");
        }
        EXPECT_TRUE(Map()->GetNextModule().empty());
        EXPECT_EQ(Glowing(), std::vector<str>{"TombMaze36"});
        EXPECT_EQ(Marked(), std::vector<str>{"TombMaze36"});
        h->Click(400, 300);
        EXPECT_TRUE(RunUntilTop("TombMaze36", 2000));
    }
}

TEST_F(MapScreenTest, AMapWithoutAnExitAndNoSavedScreenShowsNothingGlowingAndStays)
{
    ShutDown();
    Boot("", "maps");
    EnterChapter(1);
    Open("MapScreenChapter1");
    EXPECT_TRUE(Glowing().empty());
    EXPECT_TRUE(Marked().empty());
    h->Click(400, 300);
    h->Advance(1500);
    EXPECT_EQ(h->TopName(), "MapScreenChapter1");
}

TEST_F(MapScreenTest, ChapterOnesLastBubbleLeadsOntoChapterTwosMapAndItsFirstPlaceLeadsBack)
{
    EnterChapter(1);
    Open("TombPassage1Scene");
    CloseBubbles();
    ASSERT_TRUE(Module()->GetChatBubbles().Show("TombPassage1Scene_intObj_completed"));
    CloseBubbles();
    ASSERT_TRUE(RunUntilTop("LoadingBarWindow", 2000));
    ASSERT_TRUE(RunUntilTop("MapScreenChapter2"));
    EXPECT_EQ(VeAssetMgr::GetInstance()->GetChapter(), 2);
    EXPECT_TRUE(ModuleRegistry::GetInstance().GetMusic() != nullptr);
    h->Advance(1100);
    EXPECT_EQ(Glowing(), std::vector<str>{"TombMaze36"});

    // The first place opens and plays; its exit leads back to the map, which
    // now shows the next place and leads back into the one the player left.
    h->Click(400, 300);
    ASSERT_TRUE(RunUntilTop("TombMaze36", 2000));
    h->Advance(600);  // the scene fades in
    CloseBubbles();
    h->MouseMove(400, 440);
    h->Advance(50);
    EXPECT_TRUE(h->Screenshot(Shot("TombMaze36")));
    h->Click(400, 440);
    ASSERT_TRUE(RunUntilTop("MapScreenChapter2", 2000));
    h->Advance(1100);
    EXPECT_EQ(Glowing(), std::vector<str>{"TombMaze37"});
    h->Click(400, 300);
    EXPECT_TRUE(RunUntilTop("TombMaze36", 2000));
}

}  // namespace
