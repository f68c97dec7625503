// The camp on the real chapter data: the dates carried onto the camel are used
// up, and the module no longer counts them as its own.
#include "scenes/ScenesFixture.h"

namespace {
class CarriedItemTest : public ScenesFixture {};
}  // namespace

TEST_F(CarriedItemTest, AnItemAnObjectTookIsNoLongerTheModules)
{
    GiveItem("dates");
    Open("CampWideViewScene");
    CloseBubbles();
    ModuleContainer* camp = Module();
    PickUp("dates");
    ASSERT_NE(nullptr, camp->GetAttachedItem());
    h->Click(610, 385);  // the camel takes them
    EXPECT_FALSE(VeCursorMgr::GetInstance()->HasObject());
    EXPECT_EQ(nullptr, camp->GetAttachedItem()) << "the module still points at the deleted dates";
}
