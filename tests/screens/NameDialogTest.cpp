// The name dialog of a first start as a player meets it: Enter answers it as
// OK does, and an error goes away once the player types again.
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
