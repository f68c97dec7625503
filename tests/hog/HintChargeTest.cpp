// The hint button's charge is kept by every way out of a hidden-object scene:
// a hint used and half recharged is still half recharged in the next scene
// and after Continue, never full again for free.
#include "HogFixture.h"

namespace {

class HintChargeTest : public HogFixture {
protected:
    // In the scene with a full hint, used at once; then it recharges for a while.
    void UseHintAndLetItRecharge()
    {
        SaveGameData::GetInstance().SetHintFrameNum(1000);  // reads as the last frame: full
        Open("GardenHOG");
        CloseBubbles();
        ASSERT_EQ(Frame(), Full());
        h->Click(750, 565);  // the hint button
        h->Advance(3000);
        ASSERT_GT(Frame(), 0);
        ASSERT_LT(Frame(), Full());
    }
    int Frame() const { return Panel()->GetHintAnim().GetCurrentFrame(); }
    int Full() const { return Panel()->GetHintAnim().GetFrameCount() - 1; }
    static int Stored() { return SaveGameData::GetInstance().GetHintFrameNum(); }
};

TEST_F(HintChargeTest, EveryWayOutStoresTheChargeAsItIs)
{
    // What the exit, the pause dialog's main menu, the window's close and a
    // bubble into the next chapter send.
    for (const char* way : {"save", "toMainMenu", "quit", "moveToNextChapter"}) {
        SCOPED_TRACE(way);
        UseHintAndLetItRecharge();
        if (HasFatalFailure()) return;
        const int frame = Frame();
        ASSERT_TRUE(h->RunLua(std::string("SendGameMessage('") + way + "')"));
        EXPECT_EQ(Stored(), frame);
        ShutDown();
        Boot({HogFixtureRoot()});
    }
}

// A find is saved at once (a game killed after it keeps it): the charge with it.
TEST_F(HintChargeTest, AFindStoresTheChargeWithTheScene)
{
    UseHintAndLetItRecharge();
    std::vector<HOGObject*> targets = Targets(Level());
    ASSERT_FALSE(targets.empty());
    Find(targets.front()->GetName());
    EXPECT_LT(Stored(), Full());
    EXPECT_LE(Stored(), Frame());
}

}  // namespace
