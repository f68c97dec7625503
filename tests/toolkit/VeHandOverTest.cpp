/*
 * Drives the asset manager's hand-over to the next script against a fake registry, then the
 * cursor's carried picture and the behaviour with missing assets. The fake logs the calls it
 * receives and lends out its start module, so a test can compare both the script on top and the
 * order of notifications. The managers are singletons that outlive each test's local objects, so a
 * registry or picture has to be detached before it goes out of scope. Results are read after an
 * Advance, which gives the requested script a frame to open.
 */
#include "ToolkitFixture.h"

#include <map>

#include "TestPictures.h"
#include "bwlib/sound.h"
#include "core/LuaQuote.h"
#include "toolkit/VeAssetMgr.h"
#include "toolkit/VeCursorMgr.h"
#include "toolkit/VeImage.h"
#include "toolkit/VeScreenFader.h"

namespace {

// The part of the module registry the hand-over talks to.
class FakeRegistry : public VeModuleRegistryLink {
public:
    explicit FakeRegistry(BwHarness& h) : harness(h) {}
    void PlayMusic(int chapter) override { calls.push_back(str::format("music %d", chapter)); }
    str GetStartModule() override { return start; }
    void SetStartModule(const str& name) override { start = name; }
    // Besides logging, this sets the real Lua global, so a test can read the name back from the
    // script side. LuaQuote makes the name a Lua literal.
    void SetLuaGameName(const str& name) override
    {
        calls.push_back("name " + name);
        harness.RunLua("hiddenObjGameName = " + LuaQuote(name));
    }
    str GetLuaPath(const str& name) override
    {
        // Uses find because operator[] would add an entry for an unknown name. The empty path
        // returned instead is what marks a saved module as stale.
        auto it = paths.find(name);
        return it == paths.end() ? str() : it->second;
    }

    BwHarness& harness;
    std::map<str, str> paths{{"CampWideViewScene", "Layouts/target.lua"}, {"MapScreenChapter3", "Layouts/map.lua"}};
    str start;
    std::vector<str> calls;
};

}  // namespace

using VeHandOverTest = ToolkitFixture;

TEST_F(VeHandOverTest, GoesToTheNextModuleTheStartModuleOrTheMap)
{
    struct Case {
        const char* what;
        int chapter;
        const char* next;
        const char* start;
        const char* top;
        std::vector<str> calls;
    };
    const Case cases[] = {
        {"next module", 1, "CampWideViewScene", "", "target", {"music 1", "name CampWideViewScene"}},
        {"start module", 1, "", "CampWideViewScene", "target", {"music 1", "name CampWideViewScene"}},
        {"neither: the chapter's map", 3, "", "", "map", {"music 3"}},
        // A saved name the chapter no longer has opens the map, not an empty script.
        {"stale start module", 3, "", "OldTentScene", "map", {"music 3"}},
    };
    for (const Case& c : cases) {
        FakeRegistry registry(*harness);
        VeAssetMgr* cache = VeAssetMgr::GetInstance();
        cache->SetModuleRegistry(&registry);
        cache->SetChapter(c.chapter);
        cache->SetNextModule(c.next);
        registry.start = c.start;
        // Resets the global and puts a neutral script on top, so that neither check below can pass
        // on what the previous case left behind.
        harness->RunLua("hiddenObjGameName = ''; DoModal('Layouts/probe.lua')");
        harness->Advance(16);

        cache->GoToNextModule();
        harness->Advance(16);
        EXPECT_EQ(c.top, harness->TopName()) << c.what;
        EXPECT_EQ(c.calls, registry.calls) << c.what;
        // A second logged call means a module name was announced. The map cases log only the
        // music, so the global must still be empty.
        EXPECT_EQ(c.calls.size() > 1 ? "CampWideViewScene" : "",
                  harness->Script()->GetGlobalString("hiddenObjGameName")) << c.what;
        // Both names are used up whichever way the choice went; even the stale "OldTentScene" is
        // cleared.
        EXPECT_TRUE(cache->GetNextModule().empty()) << c.what;
        EXPECT_TRUE(registry.start.empty()) << c.what;
        // The registry dies with this loop pass, while the manager lives on and would keep
        // pointing at it.
        cache->SetModuleRegistry(nullptr);
    }
}

TEST_F(VeHandOverTest, TheNextModuleIsUsedOnce)
{
    FakeRegistry registry(*harness);
    // A different script from CampWideViewScene's, so the top name tells the two hand-overs apart.
    registry.paths["DesertHillScene"] = "Layouts/map.lua";
    VeAssetMgr* cache = VeAssetMgr::GetInstance();
    cache->SetModuleRegistry(&registry);
    cache->SetNextModule("CampWideViewScene");
    cache->GoToNextModule();
    harness->Advance(16);
    EXPECT_EQ("target", harness->TopName());

    // If the first name were still pending, "target" would open again instead of this module.
    registry.start = "DesertHillScene";
    cache->GoToNextModule();
    harness->Advance(16);
    EXPECT_EQ("map", harness->TopName());
    // No chapter is set in this test, so "music 1" relies on the manager being at chapter 1 when
    // it starts.
    EXPECT_EQ((std::vector<str>{"music 1", "name CampWideViewScene", "music 1", "name DesertHillScene"}),
              registry.calls);
    cache->SetModuleRegistry(nullptr);

    // Without a registry there is nothing to open, and nothing breaks.
    cache->SetNextModule("CampWideViewScene");
    cache->GoToNextModule();
    harness->Advance(16);
    EXPECT_EQ("map", harness->TopName());
}

TEST_F(VeHandOverTest, CursorCarriesAPictureUntilCleared)
{
    VeCursorMgr* cursor = VeCursorMgr::GetInstance();
    EXPECT_FALSE(cursor->HasObject());
    EXPECT_EQ("", cursor->GetObjectName());
    // With no picture attached, moving, hiding and drawing must all cope.
    cursor->OnMouseMove(TPoint(50, 50));
    cursor->SetObjectVisible(false);
    cursor->Draw();

    VeTexture texture = MakeVeTexture(10, 10, [](int, int) { return 0xffff0000u; });
    // Centred, so the 10 x 10 picture covers about 595 to 605 by 395 to 405, and the pixel at
    // (600, 400) lies inside it.
    VeImage item(&texture, 600, 400, "scarab", 1.0f, true, 0);
    draw = [&] { cursor->Draw(); };
    cursor->SetObject(&item);
    EXPECT_EQ("scarab", cursor->GetObjectName());
    // Attached while the pointer rests: it stays until the next move.
    EXPECT_EQ(600.0f, item.GetPosition().x);
    EXPECT_EQ(0xff0000u, Pixel(600, 400) & 0xffffffu);

    EXPECT_TRUE(cursor->OnMouseMove(TPoint(300, 200)));
    EXPECT_EQ(0xff0000u, Pixel(300, 200) & 0xffffffu);
    cursor->SetObjectVisible(false);
    EXPECT_EQ(0u, Pixel(300, 200) & 0xffffffu);
    cursor->SetObjectVisible(true);

    // The picture was made visible again just before, so the black pixel below comes from
    // clearing, not hiding. The item stays at x = 300 although the pointer moves to 100.
    cursor->ClearObject();
    cursor->OnMouseMove(TPoint(100, 100));
    EXPECT_EQ(300.0f, item.GetPosition().x);
    EXPECT_EQ(0u, Pixel(300, 200) & 0xffffffu);
    EXPECT_EQ("", cursor->GetObjectName());
}

TEST_F(VeHandOverTest, MissingCursorsAndSoundsAreHarmless)
{
    // The red arrow is not cached: nothing happens.
    VeCursorMgr::SetRedCursor();
    VeCursorMgr::ShowCursor(true);
    VeAssetMgr::GetInstance()->LoadTexture(TextureEntry("HiddenObject/UI/Cursor/cursor_red", false));
    VeCursorMgr::SetRedCursor();

    // A listed sound whose file is absent still gets an entry holding an empty sound that can be
    // played; a name never listed gives null.
    VeAssetMgr::GetInstance()->LoadSound(SoundEntry("HiddenObject/Audio/Sfx/no_such_sound.ogg", true, false));
    VeSound* silent = VeAssetMgr::GetInstance()->GetSound("HiddenObject/Audio/Sfx/no_such_sound.ogg");
    ASSERT_NE(nullptr, silent);
    ASSERT_TRUE(silent->GetSound());
    silent->GetSound()->Play(false);
    EXPECT_TRUE(silent->GetSound()->IsEmpty());
    EXPECT_EQ(nullptr, VeAssetMgr::GetInstance()->GetSound("HiddenObject/Audio/Sfx/never_listed.ogg"));

    // A fader whose picture cannot be found still keeps time and reports.
    const std::vector<std::string> roots = BwDataRoots();
    // The roots are swapped only while the fader is constructed, then restored for whatever loads
    // later.
    BwSetDataRoots({DUNEHOLD_TEST_DATA_DIR "/toolkit"});
    VeScreenFader fader("bare");
    BwSetDataRoots(roots);
    draw = [&] { fader.Draw(); };
    fader.Start(VeScreenFader::kToBlack);
    // 70 updates of 16 ms make 1120 ms, and the message must have arrived exactly once by then.
    for (int frame = 0; frame < 70; ++frame) fader.Update(16);
    EXPECT_EQ(std::vector<str>{"screenFadeIn_bare"}, messages);
    EXPECT_EQ(0u, Pixel(400, 300) & 0xffffffu);
}
