#include "screens/ScreensFixture.h"

#include "scenes/PauseDialog.h"

using PauseDataTest = ScreensFixture;

// A pause file without its element gives the dialog no help bubble, and asking
// for help does nothing rather than failing.
TEST_F(PauseDataTest, APauseFileWithoutItsElementLoadsNoBubble)
{
    Boot("Amira", "pause-noroot");
    OpenMenu();
    PauseDialog* pause = new PauseDialog();
    VeDialogMgr::GetInstance()->Push(pause);
    h->Advance(1100);
    EXPECT_TRUE(pause->GetChatBubbles().GetLinks().empty());
    ASSERT_TRUE(h->RunLua("SendGameMessage('helpButtonPress')"));
    h->Advance(500);
    EXPECT_EQ(VeDialogMgr::GetInstance()->GetCount(), 1);
    EXPECT_EQ(VeDialogMgr::GetInstance()->GetTop(), pause);
}
