// A level-end object in a scene screen (no data has one yet; the next level
// file may): its find keeps the scene's exits, and a quit while it still pops
// saves the buttons its find opens.
#include "ScenesFixture.h"

#include <filesystem>

#include "hog/HOGObject.h"

namespace {

const TPoint kIdol(560, 400);

class LevelEndObjectTest : public ScenesFixture {
protected:
    void SetUp() override
    {
        home = BwHarness::MakeTempHome();
        Boot(home, "levelend");
    }
    void TearDown() override
    {
        ScenesFixture::TearDown();
        std::error_code ignored;
        std::filesystem::remove_all(home, ignored);
    }
    void Enter()
    {
        Open("DesertOasisPathScene", 1200);
        CloseBubbles();
        h->Advance(600);
    }
    bool CampOpen() const { return Module()->GetSceneButtons().IsActive("OasisCampHOG"); }
    std::string home;
};

}  // namespace

TEST_F(LevelEndObjectTest, ItsFindKeepsTheExitsAndOpensTheButton)
{
    Enter();
    ASSERT_FALSE(CampOpen());
    h->Click(kIdol.x, kIdol.y);
    h->Advance(4000);
    EXPECT_TRUE(CampOpen());
    EXPECT_EQ(Module()->GetNavigation().GetRegions().size(), 2u) << "the scene's exits are gone";
}

TEST_F(LevelEndObjectTest, AQuitWhileItPopsSavesTheButtonItOpens)
{
    Enter();
    h->Click(kIdol.x, kIdol.y);
    h->Advance(50);
    ASSERT_TRUE(h->RunLua("SendGameMessage('quit')"));
    ShutDown();
    Boot(home, "levelend");
    Enter();
    EXPECT_TRUE(CampOpen()) << "the button the find opened was saved shut";
}
