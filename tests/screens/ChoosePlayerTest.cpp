/*
 * Drives the player chooser and the first start's name dialog through their script actions and a
 * few real clicks, then compares what UserManager holds with what the windows show. A test boots
 * with one player or none, opens the main menu and opens the dialog on top of it; that order
 * matters, because the helpers find their windows by name in what is open. Values that only the
 * script sees are read back through Lua globals.
 */
#include "ScreensFixture.h"

#include "bwlib/controls.h"
#include "bwlib/prefs.h"
#include "screens/TChoosePlayer.h"
#include "screens/TMainMenu.h"

class ChoosePlayerTest : public ScreensFixture {
protected:
    // Needs the main menu to be open. A failed ASSERT leaves only this helper, not the test that
    // called it.
    void Open()
    {
        ASSERT_TRUE(h->RunLua("DoModal('HiddenObject/Script/chooseplayer.lua')"));
        ASSERT_EQ(h->TopName(), "chooseplayer");
    }
    // Puts a name into the chooser's edit and runs one of its actions.
    void TypeAndRun(const str& name, const char* action)
    {
        TTextEdit* edit = Find<TTextEdit>("nameedit");
        ASSERT_NE(edit, nullptr);
        edit->SetText(name);
        // The action is the name of a global script function called without arguments, which is
        // what the dialog's buttons stand for; it reads the name from the edit filled above.
        ASSERT_TRUE(h->RunLua(str(action) + "()"));
        h->Advance(50);
    }
    str Row(int i) const
    {
        // A free row has an empty text, so a missing button gets a text of its own and cannot pass
        // for a free row.
        TButton* row = Find<TButton>(str::format("button%d", i));
        return row ? row->GetText() : str("<none>");
    }
    // Like Error below, this uses the window without a check, so the chooser must be open.
    bool RowOn(int i) const { return Find<TButton>(str::format("button%d", i))->GetOn(); }
    str Error() const { return Find<TText>("chooseerror")->GetText(); }
    UserManager* Users() const { return UserManager::GetInstance(); }
};

TEST_F(ChoosePlayerTest, PlayersAreCreatedChosenRenamedAndDeleted)
{
    Boot();
    OpenMenu();
    Open();
    EXPECT_EQ(Row(0), "Amira");
    EXPECT_EQ(Row(1), "");
    EXPECT_TRUE(RowOn(0));

    TypeAndRun("Bast", "ChoosePlayerAdd");
    ASSERT_EQ(Users()->GetNumUsers(), 2);
    // Adding a player also makes it current and moves the selection to its row.
    EXPECT_EQ(Users()->GetCurrentUserName(), "Bast");
    EXPECT_EQ(Row(1), "Bast");
    EXPECT_TRUE(RowOn(1));
    EXPECT_FALSE(RowOn(0));

    // Choosing a row makes that player current.
    h->Click(150, 30 + 70 + 15);  // row 0
    h->Advance(50);
    EXPECT_EQ(Users()->GetCurrentUser(), 0);
    EXPECT_TRUE(RowOn(0));

    TypeAndRun("Nefer", "ChoosePlayerRename");
    EXPECT_EQ(Users()->GetUserName(0), "Nefer");
    EXPECT_EQ(Row(0), "Nefer");
    // Taken names are refused whatever their case, so a rename has to leave the player's own entry
    // out of that comparison.
    TypeAndRun("nefer", "ChoosePlayerRename");
    EXPECT_EQ(Users()->GetUserName(0), "nefer") << "one's own name in other letters is allowed";

    // Delete asks first; yes removes the chosen player.
    ASSERT_TRUE(h->RunLua("ChoosePlayerDelete()"));
    ASSERT_EQ(h->TopName(), "deleteplayer");
    ASSERT_TRUE(h->RunLua("DeletePlayerYes()"));
    h->Advance(50);
    EXPECT_EQ(h->TopName(), "chooseplayer");
    ASSERT_EQ(Users()->GetNumUsers(), 1);
    // Deleting player 0 moves the others up: Bast was in row 1 and is now in row 0, so an index
    // kept from before would be wrong.
    EXPECT_EQ(Row(0), "Bast");

    // Done closes the chooser and the menu shows the current player.
    ASSERT_TRUE(h->RunLua("ChoosePlayerDone()"));
    h->Advance(50);
    EXPECT_EQ(h->TopName(), "mainmenu");
    EXPECT_EQ(Find<TText>("welcome")->GetText(), Users()->GetCurrentUserName());
}

// A row shows the player's name as typed: never as markup.
TEST_F(ChoosePlayerTest, RowsShowNamesAsPlainText)
{
    Boot("<b>Bast</b>");
    OpenMenu();
    Open();
    // find gives a negative number when the text is absent, so GE 0 means found and LT 0 means not
    // found.
    EXPECT_GE(Row(0).find("Bast"), 0);
    EXPECT_LT(Row(0).find("<b>"), 0) << Row(0).c_str();
    EXPECT_LT(Row(0).find("</b>"), 0) << Row(0).c_str();
}

TEST_F(ChoosePlayerTest, NamesAreCheckedBeforeAPlayerIsMade)
{
    Boot();
    // Khepri has a score but is no player, so only a look into the score table can refuse that
    // name below.
    HighScoreTable::GetInstance().InsertFor("Khepri", 300);
    OpenMenu();
    Open();
    struct Case {
        const char* name;
        const char* action;
        const char* error;
    };
    const Case cases[] = {
        {"", "ChoosePlayerAdd", "Please type"},
        {" Bast", "ChoosePlayerAdd", "Please type"},
        {"AMIRA", "ChoosePlayerAdd", "already taken"},
        {"khepri", "ChoosePlayerAdd", "already taken"},  // a name in the high-score table
        {" x", "ChoosePlayerRename", "Please type"},
    };
    // The cases share one open chooser. A refused action must leave the single player as it was,
    // which also keeps the cases independent.
    for (const Case& c : cases) {
        TypeAndRun(c.name, c.action);
        EXPECT_GE(Error().find(c.error), 0) << "'" << c.name << "' gave: " << Error().c_str();
        EXPECT_EQ(Users()->GetNumUsers(), 1);
        EXPECT_EQ(Users()->GetUserName(0), "Amira");
    }
}

TEST_F(ChoosePlayerTest, TheScriptGetsEveryNameExactlyAndAtMostTen)
{
    Boot("");
    OpenMenu();
    // A stand-in for the script's function that keeps what it was given.
    const char* record =
        "function UpdatePlayerChoices(current, count, names) "
        "gotCurrent = current gotCount = count gotListed = #names gotFirst = names[1] or '' end";
    Open();
    // Set after Open, so that it replaces the function the chooser's script brings along and is
    // not itself replaced.
    ASSERT_TRUE(h->RunLua(record));
    ASSERT_TRUE(h->RunLua("SetPlayerChoices()"));
    // Without players the script gets -1 as the current index and an empty list.
    EXPECT_EQ(h->Script()->GetGlobalNumber("gotCurrent"), -1);
    EXPECT_EQ(h->Script()->GetGlobalNumber("gotCount"), 0);
    EXPECT_EQ(h->Script()->GetGlobalNumber("gotListed"), 0);

    // The quote, the backslash and the closing brackets would each end or change a Lua string if
    // names were pasted into script text.
    const str tricky = "O'Neil \\ ]]";
    Users()->CreateNewUser(tricky, false);
    for (int i = 1; i < 12; ++i) Users()->CreateNewUser(str::format("P%d", i), false);
    Users()->SetCurrentUser(0, false);
    ASSERT_TRUE(h->RunLua("SetPlayerChoices()"));
    EXPECT_EQ(h->Script()->GetGlobalNumber("gotCurrent"), 0);
    // The tricky name and P1 to P11 make 12 players. The count reports them all, while the list
    // stops at 10.
    EXPECT_EQ(h->Script()->GetGlobalNumber("gotCount"), 12);
    EXPECT_EQ(h->Script()->GetGlobalNumber("gotListed"), 10);
    EXPECT_EQ(h->Script()->GetGlobalString("gotFirst"), tricky);
}

TEST_F(ChoosePlayerTest, TheSelectedRowIsTheFirstOneOn)
{
    Boot();
    UserManager::GetInstance()->CreateNewUser("Bast", false);
    OpenMenu();
    Open();
    TChoosePlayer* chooser = Find<TChoosePlayer>("chooser");
    ASSERT_NE(chooser, nullptr);
    for (int i = 0; i < 10; ++i) Find<TButton>(str::format("button%d", i))->SetOn(false);
    // With no row on, the selection falls back to row 0.
    EXPECT_EQ(chooser->GetSelectedIndex(), 0);
    EXPECT_EQ(chooser->GetSelectedName(), "Amira");
    // Row 5 is switched on before row 1, yet the answer is 1: the lowest row counts, not the
    // earliest switched on.
    Find<TButton>("button5")->SetOn(true);
    Find<TButton>("button1")->SetOn(true);
    EXPECT_EQ(chooser->GetSelectedIndex(), 1);
    ASSERT_TRUE(h->RunLua("selectedName = GetSelectedPlayerName()"));
    EXPECT_EQ(h->Script()->GetGlobalString("selectedName"), "Bast");
}

// The first start asks for a name: empty and blank-led names are refused.
TEST_F(ChoosePlayerTest, TheFirstStartMakesThePlayerFromTheNameDialog)
{
    Boot("");
    OpenMenu();
    ASSERT_TRUE(h->RunLua("DoModal('HiddenObject/Script/entername.lua')"));
    ASSERT_EQ(h->TopName(), "mustentername");
    EXPECT_FALSE(Find<TWindow>("enterok")->IsEnabled()) << "nothing typed yet";
    Find<TTextEdit>("nameedit")->SetText(" Amira");
    // Running the action directly goes round the OK button, so the script function itself has to
    // refuse the blank-led name.
    ASSERT_TRUE(h->RunLua("EnterNameOk()"));
    EXPECT_EQ(Users()->GetNumUsers(), 0);
    EXPECT_EQ(h->TopName(), "mustentername");

    Find<TTextEdit>("nameedit")->SetText("");
    // The click gives the edit the focus, without which the typed keys would not reach it. The 23
    // letters typed are more than a name may have, and the edit cuts them at kMaxNameLength.
    h->Click(300, 278);  // into the edit
    h->Type("Amira the Archaeologist");
    EXPECT_EQ(Find<TTextEdit>("nameedit")->GetText().length(), UserManager::kMaxNameLength);
    h->Click(400, 380);  // OK
    h->Advance(50);
    EXPECT_EQ(h->TopName(), "mainmenu");
    ASSERT_EQ(Users()->GetNumUsers(), 1);
    EXPECT_EQ(Find<TText>("welcome")->GetText(), Users()->GetUserName(0));
}
