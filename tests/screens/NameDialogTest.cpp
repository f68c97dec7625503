// The name dialog of a first start as a player meets it: Enter answers it as
// OK does, an error goes away once the player types again, and names outside
// ASCII are typed and kept as they are.
#include "ScreensFixture.h"

#include "bwlib/controls.h"
#include "bwlib/event.h"

class NameDialogTest : public ScreensFixture {
protected:
    void OpenDialog(const std::string& home = "")
    {
        Boot("", "", home);
        OpenMenu();
        ASSERT_TRUE(h->RunLua("DoModal('HiddenObject/Script/entername.lua')"));
        ASSERT_EQ(h->TopName(), "mustentername");
    }
    TTextEdit* Edit() const { return Find<TTextEdit>("nameedit"); }
    str Error() const { return Find<TText>("nameerror")->GetText(); }
    UserManager* Users() const { return UserManager::GetInstance(); }
};

TEST_F(NameDialogTest, EnterAnswersTheDialogAndTypingClearsTheError)
{
    OpenDialog();
    // Enter on the prompt, then on a name of blanks: each says what is wrong.
    h->Key(TEvent::kEnter);
    EXPECT_NE(Error(), "");
    h->Type("   ");
    EXPECT_EQ(Error(), "") << "typing takes the error away";
    h->Key(TEvent::kEnter);
    EXPECT_NE(Error(), "");
    EXPECT_EQ(h->TopName(), "mustentername");
    EXPECT_EQ(Users()->GetNumUsers(), 0);

    for (int i = 0; i < 3; ++i) h->Key(TEvent::kBackspace);
    EXPECT_EQ(Error(), "");
    h->Type("Amira");
    h->Key(TEvent::kEnter);
    h->Advance(50);
    EXPECT_EQ(h->TopName(), "mainmenu");
    ASSERT_EQ(Users()->GetNumUsers(), 1);
    EXPECT_EQ(Users()->GetUserName(0), "Amira");
}

TEST_F(NameDialogTest, ANameOutsideAsciiIsTypedAndStoredAsItIs)
{
    const str zoe = "Zo\xc3\xab";  // "Zoë"
    std::string home = KeptHome();
    OpenDialog(home);
    h->Type(zoe);
    EXPECT_EQ(Edit()->GetText(), zoe);
    h->Key(TEvent::kEnter);
    h->Advance(50);
    ASSERT_EQ(Users()->GetNumUsers(), 1);
    EXPECT_EQ(Users()->GetUserName(0), zoe);
    EXPECT_EQ(Find<TText>("welcome")->GetText(), zoe);

    // The store gives it back the same on the next start.
    ShutDown();
    Boot("", "", home);
    ASSERT_EQ(Users()->GetNumUsers(), 1);
    EXPECT_EQ(Users()->GetUserName(0), zoe);
}

TEST_F(NameDialogTest, TheNameIsCutAtFourteenBytesBetweenCharacters)
{
    OpenDialog();
    // "A" and seven "ë" are fifteen bytes: the seventh "ë" does not fit whole.
    h->Type("A\xc3\xab\xc3\xab\xc3\xab\xc3\xab\xc3\xab\xc3\xab\xc3\xab");
    EXPECT_EQ(Edit()->GetText(), "A\xc3\xab\xc3\xab\xc3\xab\xc3\xab\xc3\xab\xc3\xab");
    EXPECT_EQ(Edit()->GetText().length(), 13);
    h->Type("b");
    EXPECT_EQ(Edit()->GetText().length(), 14) << "one byte still fits";

    // A character the font cannot draw is refused; the field stays as it was.
    Edit()->SetText("Ra");
    h->Type("\xe6\x97\xa5");
    EXPECT_EQ(Edit()->GetText(), "Ra");
    EXPECT_TRUE(Edit()->ShowsRefusal());
}
