#include "ModulesFixture.h"

#include "bwlib/sound.h"
#include "core/SaveGameData.h"
#include "modules/ModuleRegistry.h"
#include "toolkit/VeScreenFader.h"

namespace {

class ModuleRegistryTest : public ModulesFixture {};

// The registry only asks whether a module called; it never looks inside.
ModuleContainer* SomeModule(void* anything) { return reinterpret_cast<ModuleContainer*>(anything); }

// Runs the fader until it reports the screen black.
void FadeToBlack(VeScreenFader& fader)
{
    for (int frame = 0; frame < 4 && fader.IsFading(); ++frame) fader.Update(1000);
}

}  // namespace

TEST_F(ModuleRegistryTest, ReadsEveryChapterWithItsModules)
{
    ModuleRegistry registry;
    const auto& all = registry.GetAllModules();

    struct Case { const char* name; int chapterIndex; const char* luaPath; const char* level; int type; };
    const Case cases[] = {
        {"Camp", 0, "Modules/Layouts/Camp.lua", "Levels/camp.xml", ModuleRecord::SCREEN},
        {"TentHOG", 0, "Modules/Layouts/TentHOG.lua", "Levels/tent.xml", ModuleRecord::HOG},
        {"Rings", 0, "Modules/Layouts/Rings.lua", "Levels/rings.xml", ModuleRecord::PUZZLE},
        {"Odd", 0, "Modules/Layouts/Odd.lua", "Levels/odd.xml", 0},  // a type the game does not know
        {"Maze", 1, "Modules/Layouts/Maze.lua", "Levels/maze.xml", ModuleRecord::SCREEN},
        {"Pyramid", 2, "Modules/Layouts/Pyramid.lua", "Levels/pyramid.xml", ModuleRecord::SCREEN},
        {"Sphinx", 3, "Modules/Layouts/Sphinx.lua", "Levels/sphinx.xml", ModuleRecord::PUZZLE},
        // a later chapter's record of the same name is the only one
        {"Shared", 1, "Modules/Layouts/Shared2.lua", "Levels/shared2.xml", ModuleRecord::HOG},
        {"LoadingBarWindow", 2, "Modules/Layouts/Loading.lua", "", ModuleRecord::SCREEN},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto it = all.find(c.name);
        ASSERT_TRUE(it != all.end());
        EXPECT_EQ(c.chapterIndex, it->second.chapterIndex);
        EXPECT_EQ(c.luaPath, it->second.luaPath);
        EXPECT_EQ(c.level, it->second.information);
        EXPECT_EQ(c.type, it->second.type);
        EXPECT_FALSE(it->second.completed);
    }
    EXPECT_EQ(0u, all.count("Ignored"));  // not a "module" element
    EXPECT_EQ(13u, all.size());

    // Other children of the music list are skipped; the order is the file's.
    const std::vector<str> music = {"HiddenObject/Audio/Music/chapter1.ogg", "HiddenObject/Audio/Music/chapter2.ogg",
                                    "HiddenObject/Audio/Music/chapter3.ogg"};
    EXPECT_EQ(music, registry.GetMusicPaths());
}

TEST_F(ModuleRegistryTest, MissingFilesGiveAnEmptyRegistry)
{
    BwSetDataRoots({DUNEHOLD_TEST_DATA_DIR "/modules/Levels"});
    ModuleRegistry registry;
    EXPECT_TRUE(registry.GetAllModules().empty());
    EXPECT_TRUE(registry.GetMusicPaths().empty());
    registry.SelectChapter(1);
    EXPECT_EQ("", registry.GetLuaPath("Camp"));
    registry.PlayMusic(1);  // nothing to play
    EXPECT_FALSE(registry.GetMusic());

    // Without a loading screen a chapter change keeps the player where he is,
    // with his chapter's assets and saved place.
    VeScreenFader fader("moduleContainerFader");
    registry.GoToChapter("Maze", 2, fader);
    registry.GoToModuleInNextChapter("Maze", fader);
    EXPECT_FALSE(fader.IsFading());
    EXPECT_TRUE(Messages().empty());
    EXPECT_EQ(1, VeAssetMgr::GetInstance()->GetChapter());
    EXPECT_EQ("", VeAssetMgr::GetInstance()->GetNextModule());
    EXPECT_EQ(0, Prefs().GetInt("currentScreenNum", 0, 0));
}

TEST_F(ModuleRegistryTest, AnswersFromTheSelectedChapter)
{
    ModuleRegistry registry;
    registry.SelectChapter(2);
    std::vector<str> names;
    registry.CollectModuleNames(names);
    EXPECT_EQ((std::vector<str>{"Lamps", "LoadingBarWindow", "Maze", "Shared"}), names);

    EXPECT_EQ("Modules/Layouts/Maze.lua", registry.GetLuaPath("Maze"));
    EXPECT_EQ("Levels/lamps.xml", registry.GetLevelDataPath("Lamps"));
    EXPECT_EQ(ModuleRecord::PUZZLE, registry.GetModuleType("Lamps"));
    EXPECT_EQ("Modules/Layouts/Loading.lua", registry.GetLuaPath("LoadingBarWindow"));

    // A chapter-1 module is unknown here: an empty record in the chapter, while the
    // list of all modules keeps its flag and does not grow.
    registry.SelectChapter(1);
    registry.SetCompleted("Camp");
    registry.SelectChapter(2);
    EXPECT_FALSE(registry.IsCompleted("Camp"));
    EXPECT_EQ("", registry.GetLuaPath("Camp"));
    EXPECT_EQ(0, registry.GetModuleType("Camp"));
    EXPECT_TRUE(registry.GetAllModules().at("Camp").completed);
    EXPECT_EQ(13u, registry.GetAllModules().size());

    // Selecting again copies the flags.
    registry.SelectChapter(1);
    EXPECT_TRUE(registry.IsCompleted("Camp"));
}

TEST_F(ModuleRegistryTest, CompletionSurvivesARestartInNameOrder)
{
    {
        ModuleRegistry registry;
        registry.SelectChapter(1);
        registry.SetCompleted("Hill");
        registry.SetCompleted("Rings");
        registry.SetCompleted("NoSuchModule");  // ignored by the saved list
        registry.SelectChapter(2);
        registry.SetCompleted("Shared");
        EXPECT_EQ(13u, registry.GetAllModules().size());
        registry.SaveAllCompleted();
    }
    Restart();

    ModuleRegistry registry;
    registry.LoadAllCompleted();
    std::vector<str> done;
    for (const auto& entry : registry.GetAllModules())
        if (entry.second.completed) done.push_back(entry.first);
    EXPECT_EQ((std::vector<str>{"Hill", "Rings", "Shared"}), done);
    EXPECT_EQ(13, Prefs().GetInt("_allModulesCompletedStatusSize", 0, 0));

    // Another player has a progress of its own.
    users->SetCurrentUser(1, false);
    ModuleRegistry other;
    other.LoadAllCompleted();
    for (const auto& entry : other.GetAllModules()) EXPECT_FALSE(entry.second.completed) << entry.first;

    // A new game clears and stores at once.
    users->SetCurrentUser(0, false);
    registry.ClearAllCompleted();
    ModuleRegistry fresh;
    fresh.LoadAllCompleted();
    for (const auto& entry : fresh.GetAllModules()) EXPECT_FALSE(entry.second.completed) << entry.first;
}

TEST_F(ModuleRegistryTest, ShorterSavedFlagsLeaveTheLaterModulesAlone)
{
    SaveGameData::GetInstance().SaveAllModulesCompleted({true, false, true});
    ModuleRegistry registry;
    registry.SelectChapter(1);
    registry.SetCompleted("Sphinx");  // far down the name order
    registry.LoadAllCompleted();
    std::vector<str> done;
    for (const auto& entry : registry.GetAllModules())
        if (entry.second.completed) done.push_back(entry.first);
    // Name order: Camp, Hill, Lamps, ...
    EXPECT_EQ((std::vector<str>{"Camp", "Lamps", "Sphinx"}), done);
}

TEST_F(ModuleRegistryTest, ASwitchFadesSavesAndSwapsWhenBlack)
{
    ModuleRegistry registry;
    registry.SelectChapter(1);
    ASSERT_TRUE(wm->DoModal("Modules/Layouts/Camp.lua"));
    ASSERT_EQ("Camp", TopModal());
    VeScreenFader fader("moduleContainerFader");
    ScreenStateRecord& record = SaveGameData::GetInstance().ScreenObjectStatus();
    record.interactiveObj = {true, false};
    record.interactiveObjCount = 2;

    registry.SwitchTo("Hill", fader);
    EXPECT_TRUE(fader.IsFading());
    EXPECT_EQ(std::vector<std::string>{"save"}, Messages());
    EXPECT_EQ(2, Prefs().GetInt("Camp_interactiveObjAvailSize", 0, 0));  // saved under the module on screen
    EXPECT_EQ("Modules/Layouts/Hill.lua", registry.GetPendingLuaPath());

    // A second request before the swap wins.
    registry.SwitchTo("Oasis", fader);
    EXPECT_EQ(std::vector<std::string>{"save"}, Messages());

    // Nothing swaps before the fader reports black, nor for a caller that is no module.
    registry.OnGameMessage("somethingElse", fader.GetFadeInMsg(), SomeModule(&fader));
    registry.OnGameMessage(fader.GetFadeInMsg(), fader.GetFadeInMsg(), nullptr);
    EXPECT_EQ("Camp", TopModal());

    FadeToBlack(fader);
    EXPECT_EQ(std::vector<std::string>{"screenFadeIn_moduleContainerFader"}, Messages());
    registry.OnGameMessage(fader.GetFadeInMsg(), fader.GetFadeInMsg(), SomeModule(&fader));
    EXPECT_EQ("Oasis", TopModal());
}

TEST_F(ModuleRegistryTest, ASwitchToAModuleWithoutScriptIsRefused)
{
    ModuleRegistry registry;
    registry.SelectChapter(1);
    VeScreenFader fader("moduleContainerFader");
    // No script path, no such module, and a script path whose file is not there
    // (pressed three times: the missing script is told once).
    testing::internal::CaptureStderr();
    for (const char* name : {"Mute", "NoSuchModule", "TentHOG", "TentHOG", "TentHOG"}) {
        registry.SwitchTo(name, fader);
        EXPECT_FALSE(fader.IsFading()) << name;
        EXPECT_TRUE(Messages().empty()) << name;
        EXPECT_EQ("", registry.GetPendingLuaPath()) << name;
    }
    std::string told = testing::internal::GetCapturedStderr();
    const std::string line = "no script Modules/Layouts/TentHOG.lua";
    size_t first = told.find(line);
    EXPECT_NE(first, std::string::npos) << told;
    EXPECT_EQ(told.find(line, first + 1), std::string::npos) << told;
}

TEST_F(ModuleRegistryTest, AChapterChangeGoesThroughTheLoadingScreen)
{
    ModuleRegistry registry;
    registry.SelectChapter(1);
    ASSERT_TRUE(wm->DoModal("Modules/Layouts/Camp.lua"));
    VeScreenFader fader("moduleContainerFader");

    registry.GoToChapter("Maze", 2, fader);
    EXPECT_EQ(std::vector<std::string>{"save"}, Messages());
    EXPECT_EQ("LoadingBarWindow", wm->GetScript()->GetGlobalString("hiddenObjGameName"));
    EXPECT_EQ(2, VeAssetMgr::GetInstance()->GetChapter());
    EXPECT_EQ("Maze", VeAssetMgr::GetInstance()->GetNextModule());
    // A game continued later starts there.
    EXPECT_EQ(2, Prefs().GetInt("currentScreenNum", 0, 0));
    EXPECT_EQ("Maze", Prefs().GetStr("currentScreenName", "", 0));

    FadeToBlack(fader);
    registry.OnGameMessage(fader.GetFadeInMsg(), fader.GetFadeInMsg(), SomeModule(&fader));
    EXPECT_EQ("LoadingBarWindow", TopModal());

    // Into the next chapter: the cache moves on by one.
    registry.GoToModuleInNextChapter("Pyramid", fader);
    EXPECT_EQ(3, VeAssetMgr::GetInstance()->GetChapter());
    EXPECT_EQ("Pyramid", VeAssetMgr::GetInstance()->GetNextModule());
}

// A chapter change into a chapter the game lacks, or to a module that cannot
// be opened there, is refused before anything happens.
TEST_F(ModuleRegistryTest, AChapterChangeLeadsOnlyWhereAModuleCanBeOpened)
{
    ModuleRegistry registry;
    registry.SelectChapter(1);
    ASSERT_TRUE(wm->DoModal("Modules/Layouts/Camp.lua"));
    struct Case {
        const char* name;
        int chapter;
        const char* opens;  // null: refused
    };
    const Case cases[] = {
        {"Maze", 0, nullptr},       {"Maze", 5, nullptr}, {"Maze", 99, nullptr}, {"Maze", 2147483647, nullptr},
        {"Sphinx", 4, nullptr},     // no script
        {"Lamps", 2, nullptr},      // no script, in a chapter that has others
        {"Nowhere", 3, nullptr},    // a name no chapter lists
        {"Camp", 2, nullptr},       // a module of another chapter
        {"Maze", 2, "Maze"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " in chapter " + std::to_string(c.chapter));
        VeAssetMgr::GetInstance()->SetChapter(1);
        VeAssetMgr::GetInstance()->SetNextModule("");
        Prefs().SetInt("currentScreenNum", 1, 0);
        Prefs().SetStr("currentScreenName", "Camp", 0);
        Messages();
        VeScreenFader fader("moduleContainerFader");

        EXPECT_EQ(c.opens != nullptr, registry.GoToChapter(c.name, c.chapter, fader));
        const int chapter = c.opens ? c.chapter : 1;
        EXPECT_EQ(c.opens != nullptr, fader.IsFading());
        EXPECT_EQ(c.opens ? std::vector<std::string>{"save"} : std::vector<std::string>{}, Messages());
        EXPECT_EQ(chapter, VeAssetMgr::GetInstance()->GetChapter());
        EXPECT_EQ(c.opens ? c.opens : "", VeAssetMgr::GetInstance()->GetNextModule());
        EXPECT_EQ(chapter, Prefs().GetInt("currentScreenNum", 0, 0));
        EXPECT_EQ(c.opens ? c.opens : "Camp", Prefs().GetStr("currentScreenName", "", 0));
    }
}

TEST_F(ModuleRegistryTest, ASwitchSaysWhetherItBegan)
{
    ModuleRegistry registry;
    registry.SelectChapter(1);
    ASSERT_TRUE(wm->DoModal("Modules/Layouts/Camp.lua"));
    VeScreenFader fader("moduleContainerFader");
    for (const char* refused : {"TentHOG", "Mute", "Nowhere"}) {
        EXPECT_FALSE(registry.SwitchTo(refused, fader)) << refused;
        EXPECT_FALSE(registry.IsSwitching(fader));
    }
    EXPECT_FALSE(fader.IsFading());
    EXPECT_TRUE(Messages().empty());

    EXPECT_TRUE(registry.SwitchTo("Hill", fader));
    EXPECT_TRUE(registry.IsSwitching(fader));
    FadeToBlack(fader);
    registry.OnGameMessage(fader.GetFadeInMsg(), fader.GetFadeInMsg(), SomeModule(&fader));
    EXPECT_EQ("Hill", TopModal());
    EXPECT_FALSE(registry.IsSwitching(fader));
}

// Continue and every hand-over of the loading screen: a saved place that cannot
// be opened becomes the nearest one that can.
TEST_F(ModuleRegistryTest, AStartGoesToAModuleThatCanBeOpened)
{
    ModuleRegistry registry;
    struct Case {
        const char* name;
        int chapter;
        const char* opens;
        int inChapter;
    };
    const Case cases[] = {
        {"Maze", 2, "Maze", 2},
        {"Maze", 5, "Maze", 2},        // the module's own chapter
        {"Maze", 0, "Maze", 2},
        {"Camp", 3, "Camp", 1},
        {"Nowhere", 2, "Maze", 2},     // the chapter's first
        {"Lamps", 99, "Maze", 2},      // no script: the first of its own chapter
        {"", 3, "Pyramid", 3},
        {"Sphinx", 4, "Camp", 1},      // nothing to open in chapter 4
        {"Nowhere", -3, "Camp", 1},
        {"LoadingBarWindow", 1, "Camp", 1},
    };
    for (const Case& c : cases) {
        str name = c.name;
        int chapter = c.chapter;
        EXPECT_TRUE(registry.ResolveStart(name, chapter)) << c.name;
        EXPECT_EQ(c.opens, name) << c.name << " " << c.chapter;
        EXPECT_EQ(c.inChapter, chapter) << c.name << " " << c.chapter;
    }

    BwSetDataRoots({DUNEHOLD_TEST_DATA_DIR "/modules/Levels"});
    ModuleRegistry empty;
    str name = "Camp";
    int chapter = 1;
    EXPECT_FALSE(empty.ResolveStart(name, chapter));
}

TEST_F(ModuleRegistryTest, NamesReachLuaQuoted)
{
    ModuleRegistry registry;
    registry.SetLuaGameName("Ra's eye'); os.exit(1) --");
    EXPECT_EQ("Ra's eye'); os.exit(1) --", wm->GetScript()->GetGlobalString("hiddenObjGameName"));
}

TEST_F(ModuleRegistryTest, ChapterMusicPlaysOnlyWhatTheCacheHolds)
{
    ModuleRegistry registry;
    VeAssetMgr::GetInstance()->LoadSound(SoundEntry("HiddenObject/Audio/Music/chapter2.ogg", false, false));

    registry.PauseMusic();  // no music yet: nothing happens
    registry.ResumeMusic();
    for (int n : {0, -1, 4, 1}) {  // outside the list, or not cached
        registry.PlayMusic(n);
        EXPECT_FALSE(registry.GetMusic()) << n;
    }

    registry.PlayMusic(2);
    boost::shared_ptr<TSound> music = registry.GetMusic();
    ASSERT_TRUE(music);
    EXPECT_TRUE(music->IsPlaying());
    EXPECT_TRUE(music->IsLooping());
    EXPECT_EQ(1001, music->GetType());

    VeScreenFader fader("moduleContainerFader");
    registry.OnGameMessage("pause", fader.GetFadeInMsg(), SomeModule(&fader));
    EXPECT_TRUE(music->IsPaused());
    registry.OnGameMessage("PauseDialog_popOutEffect", fader.GetFadeInMsg(), nullptr);  // the main menu's
    EXPECT_TRUE(music->IsPaused());
    registry.OnGameMessage("PauseDialog_popOutEffect", fader.GetFadeInMsg(), SomeModule(&fader));
    EXPECT_TRUE(music->IsPlaying());

    registry.PlayMusic(5);  // the old music stops even when there is no new one
    EXPECT_FALSE(music->IsPlaying());
}

TEST_F(ModuleRegistryTest, TheGamesChaptersAreComplete)
{
    BwSetDataRoots({DUNEHOLD_DATA_DIR, DUNEHOLD_GEN_DIR});
    ModuleRegistry registry;
    EXPECT_EQ(4u, registry.GetMusicPaths().size());
    int perChapter[4] = {0, 0, 0, 0};
    for (const auto& entry : registry.GetAllModules()) {
        SCOPED_TRACE(entry.first.c_str());
        const ModuleRecord& m = entry.second;
        EXPECT_GE(m.type, ModuleRecord::SCREEN);
        EXPECT_LE(m.type, ModuleRecord::PUZZLE);
        EXPECT_FALSE(m.luaPath.empty());
        ASSERT_GE(m.chapterIndex, 0);
        ASSERT_LT(m.chapterIndex, 4);
        ++perChapter[m.chapterIndex];
    }
    for (int n = 1; n <= 4; ++n) {
        SCOPED_TRACE(n);
        EXPECT_GT(perChapter[n - 1], 0);
        registry.SelectChapter(n);
        EXPECT_FALSE(registry.GetLuaPath(str::format("MapScreenChapter%d", n)).empty());
        EXPECT_FALSE(registry.GetLuaPath("LoadingBarWindow").empty());
    }
    registry.SelectChapter(1);
    EXPECT_EQ(ModuleRecord::SCREEN, registry.GetModuleType("CampWideViewScene"));
}

TEST_F(ModuleRegistryTest, TheLoadingScreenHandsOverThroughTheRegistry)
{
    ModuleRegistry& registry = ModuleRegistry::GetInstance();
    registry.SelectChapter(1);
    VeAssetMgr* cache = VeAssetMgr::GetInstance();
    cache->LoadSound(SoundEntry("HiddenObject/Audio/Music/chapter1.ogg", false, false));
    ASSERT_TRUE(wm->DoModal("Modules/Layouts/Loading.lua"));

    cache->SetNextModule("Hill");
    registry.SetStartModule("Oasis");
    cache->GoToNextModule();
    EXPECT_EQ("Hill", TopModal());
    EXPECT_EQ("Hill", wm->GetScript()->GetGlobalString("hiddenObjGameName"));
    ASSERT_TRUE(registry.GetMusic());
    EXPECT_TRUE(registry.GetMusic()->IsPlaying());
    EXPECT_EQ("HiddenObject/Audio/Music/chapter1.ogg", registry.GetMusicPaths()[0]);

    // Without a next module, the start module opens once.
    registry.SetStartModule("Oasis");
    cache->GoToNextModule();
    EXPECT_EQ("Oasis", TopModal());
    EXPECT_EQ("", registry.GetStartModule());
    registry.PlayMusic(0);  // stop the music for the next tests
}
