// The shell on the headless harness: start-up rules, the event loop's game-wide
// rules and the two exit paths, with the loop step of the game as the handler.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "Harness.h"
#include "bwlib/controls.h"
#include "bwlib/platform.h"
#include "bwlib/prefs.h"
#include "bwlib/script.h"
#include "bwlib/stringtable.h"
#include "bwlib/window.h"
#include "app/GameMain.h"
#include "core/GameScript.h"
#include "core/HighScoreTable.h"
#include "core/LuaBinding.h"
#include "core/UserManager.h"
#include "core/SaveGameData.h"
#include "app/WindowTypes.h"
#include "modules/InventoryBar.h"
#include "scenes/ScreenWindow.h"
#include "toolkit/TCustomTextEdit.h"
#include "toolkit/VeDialog.h"
#include "toolkit/VeDialogMgr.h"

namespace {

std::string Fixture(const char* name)
{
    return std::string(DUNEHOLD_TEST_DATA_DIR) + "/core/" + name;
}

// Whatever holds SendGameMessage in a running game.
class MessageLog {
public:
    void Receive(const str& m) { messages.push_back(m.std()); }
    // Counts exact matches since the log was last cleared, so a test that sends several events
    // compares running totals.
    int Count(const std::string& m) const
    {
        int n = 0;
        for (const std::string& s : messages) n += (s == m);
        return n;
    }
    std::vector<std::string> messages;
};

// Answers false to the key and mouse events it overrides, so it can sit on the dialog stack and
// its mere presence is what a test observes.
class QuietDialog : public VeDialog {
public:
    bool OnKeyDown(int) override { return false; }
    bool OnKeyUp(int) override { return false; }
    bool OnMouseDown(TPoint) override { return false; }
    bool OnMouseMove(TPoint) override { return false; }
    bool OnMouseHover(TPoint) override { return false; }
    bool OnMouseUp(TPoint) override { return false; }
};

// Each test gets a new harness, a new user manager and a log bound as the Lua SendGameMessage. The
// Lua stubs append to the global `calls`, so one string shows both which of them ran and in what
// order.
class ShellLoopTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        h.reset(new BwHarness());
        TPlatform* platform = h->Platform();
        platform->GetStringTable()->LoadStringTable("strings.xml");
        // The table is a process-wide object, so scores left by an earlier test would otherwise
        // still be in it.
        HighScoreTable::GetInstance().Clear();
        UserManager::CreateInstance();
        RegisterWindowTypes(h->Manager());
        BindLuaMethod(GameLuaState(), "SendGameMessage", &log, &MessageLog::Receive);
        h->RunLua("calls = '' "
                  "function StopScrolling() calls = calls .. 'stop;' end "
                  "function ResumeScrolling() calls = calls .. 'resume;' end "
                  "function OnClose() calls = calls .. 'close;' end");
        h->SetEventHandler([platform](TEvent& e) { return HandleLoopEvent(platform, e); });
    }
    void TearDown() override
    {
        // The binding points at a member of this fixture, so it is taken out while the Lua state
        // still exists and before the log dies.
        UnbindLuaObject(GameLuaState(), &log);
        // A test that went through an exit path has already lost its user manager; the check keeps
        // the game from being torn down twice.
        if (UserManager::GetInstance()) TearDownGame();
        h.reset();
    }

    // Pushes a bare modal window that has nothing but a name. That is enough here, because the
    // expectations differ only by which names are on the stack.
    TModalWindow* Push(const char* name)
    {
        TModalWindow* m = static_cast<TModalWindow*>(TModalWindow::Create());
        m->SetName(name);
        h->Manager()->PushModal(m, false);
        return m;
    }
    // Pops until the manager reports nothing left, then runs one 16 ms step so that the next case
    // starts after a whole frame.
    void PopAll()
    {
        while (h->Manager()->PopModal()) {
        }
        h->Advance(16);
    }
    std::string Calls() { return h->Script()->GetGlobalString("calls").std(); }

    std::unique_ptr<BwHarness> h;
    MessageLog log;
};

}  // namespace

TEST_F(ShellLoopTest, FocusLossPausesOnlyARunningGame)
{
    const char* noPause[] = {"mainmenu",          "LoadingBarWindow",  "DisplaySplash",     "mustentername",
                             "MapScreenChapter1", "MapScreenChapter2", "MapScreenChapter3", "MapScreenChapter4",
                             "MapScreenChapter5", "ChatBubbleDialog",  "gameOverDialog",    "pausemenu",
                             "SaveInfoDialog",    "PublisherLogoWindow", "TitleLogoWindow", "DeveloperLogoWindow"};
    // The log is not cleared between names, so the first window that wrongly pauses also fails the
    // ones after it; the earliest failure names the culprit.
    for (const char* name : noPause) {
        Push(name);
        h->FocusLost();
        EXPECT_EQ(0, log.Count("pause")) << name;
        PopAll();
    }

    Push("CampWideViewScene");
    h->FocusLost();
    EXPECT_EQ(1, log.Count("pause"));
    // Gaining the focus sends no pause of its own: the total goes from 1 to 2 only through the
    // second loss.
    h->FocusGained();
    h->FocusLost();
    EXPECT_EQ(2, log.Count("pause"));

    // A dialog of the dialog stack is open: nothing.
    VeDialogMgr::GetInstance()->Push(new QuietDialog());
    h->FocusLost();
    EXPECT_EQ(2, log.Count("pause"));
    // The dialog stack outlives the fixture's harness, so it is emptied here rather than left for
    // the next test.
    VeDialogMgr::Destroy();
    // The scroll functions belong to the credits alone; none of the windows above may have called
    // them.
    EXPECT_TRUE(Calls().empty());
}

// The credits react to both focus changes through their script functions, and in place of the
// pause message rather than in addition to it.
TEST_F(ShellLoopTest, CreditsStopAndResumeScrolling)
{
    Push("creditswindow");
    h->FocusLost();
    h->FocusGained();
    EXPECT_EQ("stop;resume;", Calls());
    EXPECT_EQ(0, log.Count("pause"));
}

TEST_F(ShellLoopTest, PasteEnablesTheNameDialogsOk)
{
    TModalWindow* dialog = Push("mustentername");
    TWindow* ok = TWindow::Create();
    ok->SetName("enterok");
    dialog->AdoptChild(ok);
    TText* edit = static_cast<TText*>(TText::Create());
    edit->SetName("nameedit");
    dialog->AdoptChild(edit);
    // 0x100 is the flag bit this test reads as "enabled". Clearing it from the window's own flags
    // leaves the other bits as they were.
    const unsigned disabled = ok->GetFlags() & ~0x100u;

    struct Case {
        const char* label;
        const char* text;  // null: the prompt of the string table
        int key;
        unsigned mods;
        bool enabled;
    };
    // Only the paste combination over a real name enables the button. The first row shows that the
    // untouched prompt does not count as a name, and the fourth that Shift with a capital V still
    // counts as a paste.
    const Case cases[] = {
        {"Ctrl+V over the prompt", nullptr, 'v', TEvent::kControl, false},
        {"plain v", "Amira", 'v', 0, false},
        {"Ctrl+V after a name", "Amira", 'v', TEvent::kControl, true},
        {"Ctrl+Shift+V", "Amira", 'V', TEvent::kControl | TEvent::kShift, true},
        {"Ctrl+C", "Amira", 'c', TEvent::kControl, false},
    };
    const str prompt = h->Platform()->GetStringTable()->GetString("enternameprompt");
    // A lookup that gave back its own key would mean the prompt was not loaded, and the first row
    // would then test an ordinary text.
    ASSERT_NE(str("enternameprompt"), prompt);
    for (const Case& c : cases) {
        // Every row starts from the cleared bit, because an earlier row may have set it and
        // nothing in the test clears it again.
        ok->SetFlags(disabled);
        edit->SetText(c.text ? str(c.text) : prompt);
        h->Key(c.key, c.mods);
        EXPECT_EQ(c.enabled, (ok->GetFlags() & 0x100u) != 0) << c.label;
    }

    // A "nameedit" that is no text window does not hold the flag back.
    TWindow* plain = TWindow::Create();
    plain->SetName("nameedit");
    // The text window gives up its name before the plain one is adopted, so a search for
    // "nameedit" can find only the plain window.
    edit->SetName("oldedit");
    dialog->AdoptChild(plain, false);
    ok->SetFlags(disabled);
    h->Ctrl('v');
    EXPECT_NE(0u, ok->GetFlags() & 0x100u);
}

// The game is told of a display change while a scene is in play but not over the splash, where the
// total stays 1. The stored preference is compared with the live state, so the test holds in
// either display mode.
TEST_F(ShellLoopTest, DisplayChangeStoresTheStateAndTellsTheGame)
{
    UserManager::GetInstance()->CreateNewUser("Amira", false);
    Push("CampWideViewScene");
    h->Send(TEvent(TEvent::kDisplayChange));
    EXPECT_EQ(1, log.Count("changeRender"));
    PopAll();
    Push("DisplaySplash");
    h->Send(TEvent(TEvent::kDisplayChange));
    EXPECT_EQ(1, log.Count("changeRender"));
    const bool live = h->Platform()->IsFullscreen();
    EXPECT_EQ(live ? 1 : 0, UserManager::GetInstance()->GetPrefs()->GetInt("fullscreen", -1, 0));
}

// Both exit events end with the game torn down and a quit requested. What differs by the open
// windows is whether "quit" is sent first, whether OnClose runs, and whether the nameless profile
// is removed.
TEST_F(ShellLoopTest, ClosePaths)
{
    // `quits` counts "quit" messages, not exits: the rows with 0 still end the game.
    // `profilesCleaned` tells whether the profile without a name is gone from the store
    // afterwards.
    struct Case {
        const char* label;
        std::vector<const char*> modals;  // bottom first
        bool close;                      // close request (3) or quit (4)
        int quits;
        const char* calls;
        bool profilesCleaned;
    };
    // A movie on top suppresses both the message and the cleaning; the name dialog suppresses only
    // the message. The options menu is the one row whose OnClose must run.
    const Case cases[] = {
        {"close during a movie", {"mainmenu", "FlashContainer"}, true, 0, "", false},
        {"close in the options", {"mainmenu", "optionsmenu"}, true, 1, "close;", true},
        {"close from the name dialog", {"mustentername"}, true, 0, "", true},
        {"close in the main menu", {"mainmenu"}, true, 1, "", true},
        {"close during play", {"CampWideViewScene"}, true, 1, "", true},
        // The framework's quit (menu Quit, SIGTERM, SIGINT, a play script's end)
        // ends as a close does: the scene in play saves.
        {"quit during play", {"CampWideViewScene"}, false, 1, "", true},
        {"quit over a scene's bubble", {"TentInterior2Scene", "ChatBubbleDialog"}, false, 1, "", true},
        {"quit in the main menu", {"mainmenu", "quitverify"}, false, 1, "", true},
        {"quit from the name dialog", {"mustentername"}, false, 0, "", true},
        {"quit during a movie", {"mainmenu", "FlashContainer"}, false, 0, "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // The old harness must be gone before the new one is built; a single reset(new ...) would
        // construct the second while the first still lived.
        h.reset();
        h.reset(new BwHarness());
        TPlatform* platform = h->Platform();
        HighScoreTable::GetInstance().Clear();
        UserManager* users = UserManager::CreateInstance();
        // The binding, the Lua stubs and the event handler went with the previous harness, so each
        // row sets them up again on the new one.
        BindLuaMethod(GameLuaState(), "SendGameMessage", &log, &MessageLog::Receive);
        h->RunLua("calls = '' function OnClose() calls = calls .. 'close;' end");
        h->SetEventHandler([platform](TEvent& e) { return HandleLoopEvent(platform, e); });
        // Two profiles, one nameless: a cleaned store drops from 2 to 1, while an untouched one
        // keeps both.
        users->CreateNewUser("", false);
        users->CreateNewUser("Amira", false);
        HighScoreTable::GetInstance().InsertFor("Amira", 70);
        // Drops messages from the previous row and from the set-up above, so the counts below
        // cover this row's event alone.
        log.messages.clear();
        for (const char* m : c.modals) Push(m);

        h->Send(TEvent(c.close ? TEvent::kCloseRequest : TEvent::kQuit));

        EXPECT_TRUE(h->QuitRequested());
        EXPECT_EQ(c.quits, log.Count("quit"));
        EXPECT_EQ(c.calls, Calls());
        // The teardown happens inside the event handler, before Send returns, so the fixture's
        // TearDown later finds no manager.
        EXPECT_EQ(nullptr, UserManager::GetInstance());
        // The high scores are written on every path.
        std::ifstream file(h->HomeDir() + "/highscores.txt", std::ios::binary);
        // The file is opened in binary mode so that no newline translation can change the byte
        // count checked next.
        std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        ASSERT_EQ(192u, bytes.size());
        EXPECT_EQ("Amira", bytes.substr(0, 5));
        // A separate store is opened after the teardown, so the count comes from what was saved
        // and not from the manager's memory.
        TPrefs store(true);
        EXPECT_EQ(c.profilesCleaned ? 1 : 2, store.GetNumUsers());
    }
}

// With nothing pushed the root is the manager's own "_screen_"; with three modals it is the first
// one pushed, not the one on top.
TEST_F(ShellLoopTest, RootWindowIsTheOutermostModal)
{
    EXPECT_EQ(str("_screen_"), FindRootWindow()->GetName());
    Push("mainmenu");
    Push("quitverify");
    Push("optionsmenu");
    EXPECT_EQ(str("mainmenu"), FindRootWindow()->GetName());
}

TEST_F(ShellLoopTest, ScriptsReachTheProfiles)
{
    UserManager* users = UserManager::GetInstance();
    h->RunLua("CreateNewUser('Amira', false) CreateNewUser('Bek', false) CreateNewUser('Chione', false)");
    ASSERT_EQ(3, users->GetNumUsers());
    // Lua numbers are cut towards zero: 2.9 selects profile 2, and -0.5 below selects 0, where
    // rounding down would give -1 and be refused.
    h->RunLua("SetCurrentUser(2.9, false)");
    EXPECT_EQ(2, users->GetCurrentUser());
    h->RunLua("SetCurrentUser(-0.5, false)");
    EXPECT_EQ(0, users->GetCurrentUser());
    // With three profiles the valid indices are 0 to 2. Both -1 and 3 lie just outside, and each
    // call must leave the selection and the count alone.
    h->RunLua("SetCurrentUser(-2, false) DeleteUser(-1, false) DeleteUser(3, false)");
    EXPECT_EQ(0, users->GetCurrentUser());
    EXPECT_EQ(3, users->GetNumUsers());
    // Names are compared without regard to case, and the profile given as second argument is left
    // out: 'amira' is profile 0 itself, so it is free, while 'BEK' belongs to profile 1.
    // GetLowerCase also drops the trailing blanks.
    h->RunLua("n = GetNumUsers() same = IsNameInUse('amira', 0) other = IsNameInUse('BEK', 0) "
              "low = GetLowerCase('AbC  ') game = GetGame()");
    EXPECT_EQ(3, h->Script()->GetGlobalNumber("n"));
    // In these reads the fallback is the opposite of the expected value, so a global the script
    // never set fails the test instead of passing by chance.
    EXPECT_FALSE(h->Script()->GetGlobalBool("same", true));
    EXPECT_TRUE(h->Script()->GetGlobalBool("other", false));
    EXPECT_EQ(str("abc"), h->Script()->GetGlobalString("low"));
    EXPECT_EQ(str("Game"), h->Script()->GetGlobalString("game"));

    // A player's name with quotes in it reaches Lua only as a string.
    h->RunLua("CreateNewUser([[x'); evil = 1; --]], false)");
    // Pasted between single quotes unescaped, this name would close the string at its own quote
    // and the rest would be read as code.
    SendGameMessage(users->GetCurrentUserName());
    ASSERT_FALSE(log.messages.empty());
    EXPECT_EQ("x'); evil = 1;", log.messages.back());  // trimmed to the 14 characters a name holds
    // The global was never assigned, so the fallback 0 comes back; an executed name would have
    // made it 1.
    EXPECT_EQ(0, h->Script()->GetGlobalNumber("evil", 0));

    // SetWindowText reaches only text windows of the top modal window.
    TModalWindow* m = Push("mainmenu");
    TText* welcome = static_cast<TText*>(TText::Create());
    welcome->SetName("welcome");
    m->AdoptChild(welcome);
    // The second call names a window that does not exist and must neither fail nor disturb the
    // first.
    h->RunLua("SetWindowText('welcome', 'Hello') SetWindowText('nothere', 'x')");
    EXPECT_EQ(str("Hello"), welcome->GetText());
}

TEST_F(ShellLoopTest, WindowTypes)
{
    TWindowManager* wm = h->Manager();
    // The created windows are adopted by no parent, so the test owns them and frees them itself.
    std::unique_ptr<TWindow> edit(wm->CreateWindowOfType("TextEdit"));
    ASSERT_TRUE(edit);
    EXPECT_TRUE(edit->IsKindOf(TCustomTextEdit::ClassId()));
    std::unique_ptr<TWindow> slider(wm->CreateWindowOfType("Slider"));
    ASSERT_TRUE(slider);
    EXPECT_TRUE(slider->IsKindOf(TSlider::ClassId()));
    // The fifth map screen appears among the names that do not pause, yet no window type is
    // registered for it.
    EXPECT_FALSE(wm->HasWindowType("MapScreenChapter5"));
    int count = 0;
    const WindowType* types = GetWindowTypes(count);
    EXPECT_STREQ("TextEdit", types[count - 1].name);
}

// The whole list is compared at once, so an insertion, a removal and a swap all fail. A new window
// type has to be added to `order` at the same place as in the table.
TEST(WindowTypeTable, EveryNameInRegistrationOrder)
{
    // Issues add their classes to this table while others do the same: a name
    // out of place, missing or twice shows here.
    const std::vector<std::string> order = {
        "GameWindow", "LoadingBarWindow", "MainMenu", "OptionsWindow", "Slider", "HiscoresWindow",
        "ChoosePlayerWindow", "CreditsWindow", "ChatBubbleDialog", "RockScreenWindow", "WaterRingPuzzleWindow",
        "WallLampPuzzleWindow", "PatternMatchingGameWindow", "HangingLampPuzzleWindow", "StoryPlayerWindow",
        "GameEndPlayerWindow", "MapScreenChapter1", "CampWideViewScene", "DesertHillScene", "DesertOasisPathScene",
        "DesertOasisSinkholeScene", "DesertPath1Scene", "DesertPath2Scene", "DesertPathForkScene",
        "TentInterior2Scene", "TombEntranceScene", "TombPassage1Scene", "HieroglyphicsOnePuzzleUsage1",
        "ClayPotteryPuzzleUsage1", "MapScreenChapter2", "TombMaze36", "TombMaze37", "TombMaze38", "TombMaze39",
        "TombMaze40", "TombMaze41", "TombMaze42", "TombMaze43", "TombMaze44", "TombMaze45", "TombMaze46",
        "TombMaze47", "TombMaze48", "TombMaze49", "MapScreenChapter3", "PyramidEntranceScene", "PyramidExitScene",
        "HieroglyphicRoomScene", "PyramidHall1Scene", "PyramidHall2Scene", "PyramidHall3Scene", "PyramidBaseScene",
        "PyramidPuzzleUsage1", "HieroglyphicTwoPuzzle", "HieroglyphicTwoPuzzleUsage1", "MapScreenChapter4",
        "SphinxPassageScene", "SphinxScene", "SarcophagusPuzzle", "SarcophagusScene", "SphinxEntranceScene",
        "PyramidPuzzleUsage2", "ClayPotteryPuzzleUsage2", "PublisherLogoWindow", "DeveloperLogoWindow",
        "TitleLogoWindow", "HieroglyphicsOnePuzzle", "TextEdit",
    };
    int count = 0;
    const WindowType* types = GetWindowTypes(count);
    std::vector<std::string> names;
    for (int i = 0; i < count; ++i) names.push_back(types[i].name);
    EXPECT_EQ(order, names);

    // Every place the player walks through opens the scene window.
    for (int i = 0; i < count; ++i) {
        const std::string name = types[i].name;
        // The length check comes first because size() - 5 is unsigned and would wrap for a shorter
        // name. "TombPassage1Scene" matches by its ending and "TombMaze36" by its beginning;
        // "RockScreenWindow" matches neither.
        const bool scene = (name.size() > 5 && name.compare(name.size() - 5, 5, "Scene") == 0) ||
                           name.compare(0, 8, "TombMaze") == 0;
        if (scene) {
            EXPECT_TRUE(types[i].factory == ScreenWindow::GetFactory()) << name;
        }
    }
}

// Starts the game on three small data folders. A language with its own table gets that one, while
// the "lang_none" and "lang_empty" folders both end with the default title.
TEST(ShellStartUp, LanguageSelectsTheStringTable)
{
    struct Case {
        const char* fixture;
        const char* title;
    };
    const Case cases[] = {
        {"lang_fr", "Dunehold (fr)"},
        {"lang_none", "Dunehold (default)"},
        {"lang_empty", "Dunehold (default)"},
    };
    for (const Case& c : cases) {
        // The framework is configured before the harness creates its platform, and StartGame runs
        // on that platform afterwards.
        ConfigureFramework();
        BwHarness h({Fixture(c.fixture)});
        // A value other than the expected 96 is planted first, so the check below proves that
        // StartGame replaced it.
        h.Platform()->SetConfig("texturememorymax", "32");
        StartGame(h.Platform());
        EXPECT_EQ(str(c.title), h.Platform()->GetStringTable()->GetString("windowtitle")) << c.fixture;
        EXPECT_EQ(str("96"), h.Platform()->GetConfig("texturememorymax")) << c.fixture;
        EXPECT_EQ(str("Dunehold"), h.Platform()->GetConfig(TPlatform::kGameName));
        // The user manager is created by StartGame and removed by TearDownGame, which runs while
        // the harness is still alive; the next round then starts without one.
        ASSERT_NE(nullptr, UserManager::GetInstance());
        TearDownGame();
        EXPECT_EQ(nullptr, UserManager::GetInstance());
    }
}

TEST_F(ShellLoopTest, InventoryRoundTripsThroughTheBar)
{
    UserManager::GetInstance()->CreateNewUser("Amira", false);
    InventoryBar* bar = InventoryBar::GetInstance();
    // The bar is process-wide and may hold items from earlier, which would shift the count and the
    // exported order.
    bar->RemoveAllItems();
    bar->AddItem("Items/key", "key", "tools", "Inv/key", "cat1", "");
    // This item has an empty type and an apostrophe in its scroll text, so both an empty field and
    // a quote must survive the trip.
    bar->AddItem("Items/scroll", "Scroll1", "scrolls", "Inv/scroll", "", "The sun's path");
    SaveGameData& save = SaveGameData::GetInstance();
    // Saving takes two steps: the bar fills the inventory record in memory, then SaveInventory
    // stores that record.
    InventoryBar::GetInstance()->SaveTo(save.Inventory());
    EXPECT_EQ(2, save.Inventory().count);
    save.SaveInventory();

    // The continue of the main menu: empty bar, load, restore.
    bar->RemoveAllItems();
    // Bar and record are both emptied, so whatever comes back can only have been read by
    // LoadInventory.
    save.ClearInventory();
    save.LoadInventory();
    InventoryBar::GetInstance()->RestoreFrom(save.Inventory());
    std::vector<str> paths, names, categories, images, types, scrolls;
    bar->ExportItems(paths, names, categories, images, types, scrolls);
    // The export gives parallel lists, one entry per item in the order they were added, so index 1
    // is the scroll in each of them.
    EXPECT_EQ((std::vector<str>{"Items/key", "Items/scroll"}), paths);
    EXPECT_EQ((std::vector<str>{"key", "Scroll1"}), names);
    EXPECT_EQ((std::vector<str>{"tools", "scrolls"}), categories);
    EXPECT_EQ((std::vector<str>{"Inv/key", "Inv/scroll"}), images);
    EXPECT_EQ((std::vector<str>{"cat1", ""}), types);
    EXPECT_EQ((std::vector<str>{"", "The sun's path"}), scrolls);
    InventoryBar::DestroyInstance();
}

TEST_F(ShellLoopTest, DisplayFollowsTheCurrentProfile)
{
    UserManager* users = UserManager::GetInstance();
    TPlatform* platform = h->Platform();
    TPrefs* prefs = users->GetPrefs();

    // No profile yet: full screen.
    platform->SetDisplay(800, 600, false);
    users->ApplyDisplaySettings();
    EXPECT_TRUE(platform->IsFullscreen());

    // A new profile stores the live state; the toggle switches and stores.
    users->CreateNewUser("Amira", false);
    EXPECT_EQ(1, prefs->GetInt("fullscreen", -1, 0));
    // The toggle must change the live display and the stored value together: the preference goes
    // from 1 to 0.
    h->RunLua("switched = ToggleFullScreen()");
    EXPECT_TRUE(h->Script()->GetGlobalBool("switched", false));
    EXPECT_FALSE(platform->IsFullscreen());
    EXPECT_EQ(0, prefs->GetInt("fullscreen", -1, 0));

    // Selecting a profile with its display applies its preference.
    users->CreateNewUser("Bek", false);
    // Bek was created while the display was windowed, so the preference is set to differ from
    // Amira's stored 0. Selecting profile 1 and then 0 must therefore switch the display both
    // ways.
    users->SetFullscreenPref(true);
    users->SetCurrentUser(1, true);
    EXPECT_TRUE(platform->IsFullscreen());
    users->SetCurrentUser(0, true);
    EXPECT_FALSE(platform->IsFullscreen());
}

// Two rounds in one process show that the function is bound for each new harness, not just for the
// first.
TEST(ShellScriptHost, IsNewUserIsBoundOnEveryStart)
{
    for (int start = 0; start < 2; ++start) {
        BwHarness h;
        UserManager* users = UserManager::CreateInstance();
        users->CreateNewUser("Amira", false);
        h.RunLua("fresh = IsNewUser()");
        EXPECT_TRUE(h.Script()->GetGlobalBool("fresh", false)) << start;
        // The save data object is not destroyed between rounds, so the second round also shows
        // that creating a profile makes the user count as new again.
        SaveGameData::GetInstance().SetNotNewUser();
        h.RunLua("fresh = IsNewUser()");
        EXPECT_FALSE(h.Script()->GetGlobalBool("fresh", true)) << start;
        UserManager::DestroyInstance();
    }
}
