#include "ScreensFixture.h"

#include "bwlib/controls.h"
#include "screens/TMainMenu.h"
#include "toolkit/UiButton.h"

namespace {

struct ButtonCase {
    const char* name;
    const char* picture;  // the normal picture of the style it got
    int state;
};

}  // namespace

class MainMenuTest : public ScreensFixture {
protected:
    TMainMenu* Menu() const { return Find<TMainMenu>("menu"); }
};

TEST_F(MainMenuTest, ButtonsTakeTheirStyleAndEnabledStateFromTheFile)
{
    Boot("Amira", "menu-rules");
    OpenMenu();
    TMainMenu* menu = Menu();
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->GetStyles().size(), 3u);

    const ButtonCase cases[] = {
        {"style3", "HiddenObject/UI/Button/NewGameNormal", UiButton::kNormal},
        {"lowercase", "HiddenObject/UI/Button/mainmenu_but_normal", UiButton::kDisabled},  // enabled="True"
        {"style12", "HiddenObject/UI/Button/mainmenu_but_normal", UiButton::kDisabled},    // enabled="1"
        {"nostyle", "HiddenObject/UI/Button/mainmenu_but_normal", UiButton::kDisabled},    // no enabled
        {"style2", "HiddenObject/UI/Button/but_normal", UiButton::kNormal},
        // Style11 names a style the file lacks: the first one stands in.
        {"undefined", "HiddenObject/UI/Button/mainmenu_but_normal", UiButton::kNormal},
    };
    ASSERT_EQ(menu->GetButtons().size(), sizeof cases / sizeof cases[0]);
    for (size_t i = 0; i < sizeof cases / sizeof cases[0]; ++i) {
        UiButton* button = menu->GetButtons()[i];
        EXPECT_EQ(button->GetName(), cases[i].name);
        EXPECT_EQ(button->GetPicture(0).GetPath(), cases[i].picture) << cases[i].name;
        EXPECT_EQ(button->GetState(), cases[i].state) << cases[i].name;
    }
}

TEST_F(MainMenuTest, AFileThatLacksPartsBuildsWhatItCan)
{
    struct Case {
        const char* fixture;
        size_t buttons;
    };
    const Case cases[] = {
        {"menu-nostyles", 0},  // buttons but no style to draw them with
        {"menu-bare", 2},      // a style without pictures, sounds or font
        {"menu-noroot", 0},    // no MainMenu element
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fixture);
        Boot("Amira", c.fixture);
        OpenMenu();
        ASSERT_NE(Menu(), nullptr);
        EXPECT_EQ(Menu()->GetButtons().size(), c.buttons);
        h->Click(400, 230);
        h->Advance(100);
        h->RunLua("SendGameMessage('help')");  // no bubble to show
        EXPECT_EQ(h->TopName(), "mainmenu");
        ShutDown();
    }
}

TEST_F(MainMenuTest, ContinueFollowsTheNewPlayerAndCompletedRules)
{
    Boot();
    SaveGameData& save = SaveGameData::GetInstance();
    struct Case {
        bool newUser;
        bool completed;
        int openState;       // "continue" when the menu opens
        int afterWelcome;    // after SetWelcomeName
    };
    const Case cases[] = {
        {true, false, UiButton::kDisabled, UiButton::kDisabled},
        {false, false, UiButton::kNormal, UiButton::kNormal},
        {false, true, UiButton::kDisabled, UiButton::kNormal},
    };
    for (const Case& c : cases) {
        if (c.newUser) UserManager::GetInstance()->ResetCurrentProfile();
        else save.SetNotNewUser();
        save.SetGameCompleted(c.completed ? 1 : 0);
        OpenMenu();
        UiButton* cont = Menu()->FindButton("continue");
        ASSERT_NE(cont, nullptr);
        EXPECT_EQ(cont->GetState(), c.openState) << c.newUser << c.completed;
        ASSERT_TRUE(h->RunLua("SetWelcomeName()"));
        EXPECT_EQ(cont->GetState(), c.afterWelcome) << c.newUser << c.completed;
    }
}

TEST_F(MainMenuTest, WelcomeShowsThePlayerAsPlainTextAndHidesWithoutPlayers)
{
    Boot("<b>Bast</b>");
    OpenMenu();
    TText* welcome = Find<TText>("welcome");
    ASSERT_NE(welcome, nullptr);
    EXPECT_GE(welcome->GetText().find("Bast"), 0);
    EXPECT_LT(welcome->GetText().find("<b>"), 0) << "a name never becomes markup";

    UserManager::GetInstance()->DeleteUser(0, false);
    ASSERT_TRUE(h->RunLua("SetWelcomeName()"));
    EXPECT_FALSE(welcome->IsEnabled());
    EXPECT_FALSE(Find<TWindow>("changeplayer")->IsEnabled());

    // The name dialog of a first start makes a player: both come back.
    UserManager::GetInstance()->CreateNewUser("Amira", false);
    ASSERT_TRUE(h->RunLua("SetWelcomeName()"));
    EXPECT_TRUE(welcome->IsEnabled());
    EXPECT_TRUE(Find<TWindow>("changeplayer")->IsEnabled());
    EXPECT_EQ(welcome->GetText(), "Amira");
}

// A name of fourteen wide letters is drawn smaller in the welcome line, whole:
// no ink reaches the line's right edge, where a cut would show.
TEST_F(MainMenuTest, ALongNameFitsTheWelcomeLine)
{
    Boot("WWWWWWWWWWWWWW");
    OpenMenu();
    TText* welcome = Find<TText>("welcome");
    ASSERT_NE(welcome, nullptr);
    EXPECT_LT(welcome->GetDrawnSize(), 24);
    TRect r = welcome->GetScreenRect();
    for (int y = r.top; y < r.bottom; y += 2)
        EXPECT_EQ(h->Pixel(r.right - 1, y), h->Pixel(r.right + 1, y)) << "ink at the edge, row " << y;

    UserManager::GetInstance()->CreateNewUser("Amira", true);
    ASSERT_TRUE(h->RunLua("SetWelcomeName()"));
    h->Advance(20);
    EXPECT_EQ(welcome->GetDrawnSize(), 24) << "a short name keeps the full size";
}

TEST_F(MainMenuTest, NewGameAsksOnlyAReturningPlayer)
{
    Boot();
    OpenMenu();
    // A new player goes straight to the intro pop-up.
    ASSERT_TRUE(h->RunLua("SendGameMessage('newGame')"));
    EXPECT_TRUE(Menu()->GetPopup(TMainMenu::kSkipIntro).IsAnimating());
    EXPECT_FALSE(Menu()->GetPopup(TMainMenu::kNewGame).IsAnimating());
    EXPECT_TRUE(AdvanceUntilTop("introMovieDialog", 1500));
    ASSERT_TRUE(h->RunLua("IntroCancel()"));
    h->Advance(1000);

    // A returning player is asked; yes starts the profile over and then opens the intro.
    SaveGameData::GetInstance().SetNotNewUser();
    ASSERT_TRUE(h->RunLua("SendGameMessage('newGame')"));
    ASSERT_TRUE(AdvanceUntilTop("resetyesno", 1500));
    ASSERT_TRUE(h->RunLua("ResetYes()"));
    EXPECT_TRUE(SaveGameData::GetInstance().IsNewUser()) << "the profile was made again";
    EXPECT_EQ(UserManager::GetInstance()->GetCurrentUserName(), "Amira");
    ASSERT_TRUE(AdvanceUntilTop("introMovieDialog", 1500));

    // OK there swaps the menu for the story.
    ASSERT_TRUE(h->RunLua("IntroOk()"));
    EXPECT_TRUE(AdvanceUntilTop("FlashContainer", 200));
    EXPECT_EQ(h->Manager()->GetModalCount(), 1);
}

// Starting over: the intro question opens over the reset question's pop-up and
// keeps its panel and the dimming for as long as it is asked.
TEST_F(MainMenuTest, AfterStartingOverTheIntroQuestionKeepsItsPanel)
{
    Boot();
    SaveGameData::GetInstance().SetNotNewUser();
    OpenMenu();
    TMainMenu* menu = Menu();  // found while it is the top window
    unsigned menuPixel = h->Pixel(200, 180);  // inside the pop-up's panel, outside the question's texts
    ASSERT_TRUE(h->RunLua("SendGameMessage('newGame')"));
    ASSERT_TRUE(AdvanceUntilTop("resetyesno", 1500));
    ASSERT_TRUE(h->RunLua("ResetYes()"));
    ASSERT_TRUE(AdvanceUntilTop("introMovieDialog", 1500));
    h->Advance(1000);
    const VePopupDialog& intro = menu->GetPopup(TMainMenu::kSkipIntro);
    EXPECT_FALSE(intro.IsClosing());
    EXPECT_FLOAT_EQ(intro.GetDialog().GetScaleX(), 1.0f);
    EXPECT_FLOAT_EQ(intro.GetDim().GetAlpha(), 1.0f);
    EXPECT_NE(h->Pixel(200, 180), menuPixel) << "the panel is drawn under the question";

    // Cancel there closes both pop-ups and leaves the menu as it was.
    ASSERT_TRUE(h->RunLua("IntroCancel()"));
    h->Advance(1000);
    EXPECT_EQ(h->TopName(), "mainmenu");
    EXPECT_FLOAT_EQ(intro.GetDialog().GetScaleX(), 0.0f);
    EXPECT_FLOAT_EQ(menu->GetPopup(TMainMenu::kNewGame).GetDialog().GetScaleX(), 0.0f);
    EXPECT_EQ(h->Pixel(200, 180), menuPixel);
}

TEST_F(MainMenuTest, WhileADialogIsOpenOnlyTheDialogMoves)
{
    Boot();
    SaveGameData::GetInstance().SetNotNewUser();
    OpenMenu();
    ASSERT_TRUE(h->RunLua("SendGameMessage('help')"));
    ASSERT_FALSE(VeDialogMgr::GetInstance()->IsEmpty());
    ASSERT_TRUE(h->RunLua("SendGameMessage('help')"));
    EXPECT_EQ(VeDialogMgr::GetInstance()->GetCount(), 1) << "help while a bubble is open does nothing";

    // "continue" waits for the dialog to close; the menu's buttons get no clicks.
    ASSERT_TRUE(h->RunLua("SendGameMessage('continue')"));
    h->Advance(500);
    EXPECT_EQ(h->TopName(), "mainmenu");
    EXPECT_EQ(Menu()->GetPendingAction(), TMainMenu::kContinue);
}

// The menu empties the cache and keeps its own art for the whole run: the
// pictures and sounds of its button styles and the save and bonus dialogs'
// check box are still there in any chapter.
TEST_F(MainMenuTest, TheMenusOwnAssetsOutliveEveryChapter)
{
    Boot();
    OpenMenu();
    VeAssetMgr* cache = VeAssetMgr::GetInstance();
    cache->SetChapter(2);  // drops every asset that is not permanent
    std::vector<str> paths = {"HiddenObject/UI/Button/checkbox0", "HiddenObject/UI/Button/checkbox1",
                              "HiddenObject/Image/dialog_bg", "HiddenObject/Audio/Music/mainmenumusic.ogg"};
    for (const ButtonStyle& style : Menu()->GetStyles()) {
        for (const str& picture : style.image) paths.push_back(picture);
        paths.push_back(style.clickSound);
        paths.push_back(style.rolloverSound);
    }
    for (const str& path : paths) EXPECT_TRUE(cache->Contains(path)) << path.c_str();
}

// While the menu fades in from black its buttons take no clicks.
TEST_F(MainMenuTest, ClicksDuringTheFadeInDoNothing)
{
    Boot();
    ASSERT_TRUE(h->RunLua("SwapToModal('HiddenObject/Script/mainmenu.lua')"));
    h->Advance(100);
    h->Click(400, 228);  // New Game
    h->Advance(50);
    EXPECT_FALSE(Menu()->GetPopup(TMainMenu::kSkipIntro).IsAnimating());
    h->Advance(1200);
    h->Click(400, 228);
    h->Advance(50);
    EXPECT_TRUE(Menu()->GetPopup(TMainMenu::kSkipIntro).IsAnimating()) << "once the fade is over";
}
