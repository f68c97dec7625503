// The rock screen of the tomb maze: it opens as a plain module, and items are
// picked and carried there as anywhere else.
#include "ScenesFixture.h"

#include "scenes/RockScreen.h"

class RockScreenTest : public ScenesFixture {};

TEST_F(RockScreenTest, AnItemPickedThereIsCarriedAndAPressWhileCarryingPutsItBack)
{
    GiveItem("dates");
    ModuleRegistry::GetInstance().SelectChapter(2);
    Open("RockScreen", 1200);
    CloseBubbles();
    ASSERT_NE(dynamic_cast<RockScreen*>(Module()), nullptr);

    PickUp("dates");
    EXPECT_EQ(VeCursorMgr::GetInstance()->GetObjectName(), "dates");
    EXPECT_FALSE(Bar()->HasItem("dates"));

    h->Click(400, 200);
    h->Advance(100);
    EXPECT_FALSE(VeCursorMgr::GetInstance()->HasObject());
    EXPECT_TRUE(Bar()->HasItem("dates"));
}
