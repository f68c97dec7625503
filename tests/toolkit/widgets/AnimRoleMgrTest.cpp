#include <gtest/gtest.h>

#include "toolkit/VeAnim.h"
#include "toolkit/VeAnimRoleMgr.h"
#include "toolkit/widgets/WidgetData.h"

namespace {

class AnimRoleMgrTest : public ::testing::Test {
protected:
    void SetUp() override { UseWidgetData(); }

    // Updates in dt steps until the role changes (at most limit ms); the time taken.
    static int RunUntilRoleChanges(VeAnimRoleMgr& walker, unsigned dt, int limit)
    {
        int start = walker.GetCurrentRole(), t = 0;
        while (walker.GetCurrentRole() == start && t < limit) {
            walker.Update(dt);
            t += static_cast<int>(dt);
        }
        return t;
    }
};

// walk.xml: from home (100, 100) to (200, 100) at speed 2 (5 s) as role 0,
// 500 ms there, then role 1 down to (200, 300) at speed 1 (10 s), 200 ms there,
// then role 0 again from home.
TEST_F(AnimRoleMgrTest, WalkerFollowsItsPathAndSwitchesRolesAtThePoints)
{
    VeAnimRoleMgr walker("Roles/walk.xml", 100, 100, true);
    ASSERT_FALSE(walker.IsIdle());
    VeAnim* role0 = walker.GetRole(0);
    VeAnim* role1 = walker.GetRole(1);
    EXPECT_TRUE(role0->IsPlaying());
    EXPECT_EQ(role0->GetCurrentFrame(), 0);
    EXPECT_EQ(role1->GetCurrentFrame(), -1);

    for (int t = 0; t < 2500; t += 10) walker.Update(10);
    EXPECT_NEAR(role0->GetPosition().x, 150, 1.0);
    EXPECT_NEAR(role0->GetPosition().y, 100, 0.01);

    int firstLeg = RunUntilRoleChanges(walker, 10, 20000);
    EXPECT_NEAR(firstLeg + 2500, 5000 + 500, 30);
    EXPECT_EQ(walker.GetCurrentRole(), 1);
    EXPECT_EQ(walker.GetCurrentPoint(), 1);
    EXPECT_EQ(role1->GetPosition().x, 200);
    EXPECT_EQ(role1->GetPosition().y, 100);
    EXPECT_EQ(role1->GetCurrentFrame(), 0);

    for (int t = 0; t < 5000; t += 10) walker.Update(10);
    EXPECT_NEAR(role1->GetPosition().y, 200, 1.0);

    int secondLeg = RunUntilRoleChanges(walker, 10, 20000);
    EXPECT_NEAR(secondLeg + 5000, 10000 + 200, 30);
    EXPECT_EQ(walker.GetCurrentRole(), 0);
    EXPECT_EQ(walker.GetCurrentPoint(), 0);
    EXPECT_EQ(role0->GetPosition().x, 100);
    EXPECT_EQ(role0->GetPosition().y, 100);
}

TEST_F(AnimRoleMgrTest, OnePointPathWalksWaitsSwitchesAndStartsOverFromHome)
{
    VeAnimRoleMgr walker("Roles/onepoint.xml", 100, 100, true);
    // Speed 10: the leg takes one second, then 100 ms of waiting.
    int t = RunUntilRoleChanges(walker, 16, 5000);
    EXPECT_NEAR(t, 1100, 60);
    EXPECT_EQ(walker.GetCurrentRole(), 1);
    EXPECT_EQ(walker.GetRole(1)->GetPosition().x, 100);
    EXPECT_EQ(walker.GetRole(1)->GetPosition().y, 100);
    EXPECT_FALSE(walker.IsWaiting());

    // Three quarters of the leg again, now as role 1.
    for (int i = 0; i < 48; ++i) walker.Update(16);
    EXPECT_NEAR(walker.GetRole(1)->GetPosition().x, 250, 2);
    EXPECT_EQ(walker.GetCurrentRole(), 1);
}

TEST_F(AnimRoleMgrTest, MissingOrShortFilesLeaveTheWalkerIdle)
{
    for (const char* file : {"Roles/absent.xml", "Roles/noroles.xml", "Roles/nopoints.xml"}) {
        SCOPED_TRACE(file);
        VeAnimRoleMgr walker(file, 100, 100, true);
        EXPECT_TRUE(walker.IsIdle());
        for (int i = 0; i < 100; ++i) walker.Update(100);
        walker.Draw();
        EXPECT_EQ(walker.GetCurrentRole(), 0);
    }
}

TEST_F(AnimRoleMgrTest, RoleIdsTheFileDoesNotHaveKeepTheCurrentRole)
{
    // Points name roles 7 and -1; the file has only role 0.
    VeAnimRoleMgr walker("Roles/badrole.xml", 100, 100, true);
    for (int i = 0; i < 300; ++i) {
        walker.Update(16);
        walker.Draw();
        ASSERT_EQ(walker.GetCurrentRole(), 0);
    }
    EXPECT_TRUE(walker.GetRole(0)->IsPlaying());
}

}  // namespace
