// The wall of torches, played on the real chapter 2 data: a click toggles a
// cross, every start list can be put out, the last torch out gives the
// scroll, which flies to the bar, completes the module and leads on; a
// player who leaves before taking it finds only the scroll on return.
#include <gtest/gtest.h>

#include <filesystem>

#include "modules/ChatBubbleDialog.h"
#include "puzzles/LightsOut.h"
#include "puzzles/walllamp/WallLamp.h"
#include "puzzles/walllamp/WallLampPuzzle.h"
#include "scenes/ScenesFixture.h"

namespace {
// The clicks (a bit per torch) that put out every torch of a start, or -1.
int Solve(int rows, int cols, const std::vector<bool>& lit)
{
    return ClicksFor(rows, cols, lit, std::vector<bool>(lit.size(), false));
}
}  // namespace

class WallLampTest : public ScenesFixture {
protected:
    void Enter()
    {
        ModuleRegistry::GetInstance().SelectChapter(2);
        Open("WallLampPuzzle", 1200);  // the start bubble is up once the fade-in has ended
        CloseBubbles();
        h->Advance(600);
    }
    WallLampPuzzle* Puzzle() const { return dynamic_cast<WallLampPuzzle*>(h->Find("WallLampPuzzle")); }

    std::vector<bool> Lit() const
    {
        std::vector<bool> lit;
        for (const std::unique_ptr<WallLamp>& lamp : Puzzle()->GetLamps()) lit.push_back(lamp->IsLit());
        return lit;
    }
    void ClickLamp(int i)
    {
        TVec2 p = Puzzle()->GetLamps()[i]->GetPosition();
        h->Click(static_cast<int>(p.x), static_cast<int>(p.y));
        h->Advance(400);
    }
    void PutAllOut()
    {
        const int clicks = Solve(Puzzle()->GetData().numRows, Puzzle()->GetData().numCols, Lit());
        ASSERT_GE(clicks, 0);
        for (size_t i = 0; i < Puzzle()->GetLamps().size(); ++i)
            if (clicks & (1 << i)) ClickLamp(static_cast<int>(i));
        std::string state;
        for (bool b : Lit()) state += b ? '1' : '0';
        EXPECT_EQ(state.find('1'), std::string::npos) << state << " clicks " << clicks << " top " << h->TopName().c_str() << " dialogs " << !Dialogs()->IsEmpty();
    }
    void ClickScroll()
    {
        h->Advance(1500);  // it fades in
        TVec2 p = Puzzle()->GetScroll().GetEffect()->GetImage()->GetPosition();
        h->Click(static_cast<int>(p.x), static_cast<int>(p.y));
    }
};

TEST_F(WallLampTest, EveryStartListOfTheWallCanBePutOut)
{
    Enter();
    const WallLampData& data = Puzzle()->GetData();
    ASSERT_FALSE(data.startLists.empty());
    for (const std::vector<int>& list : data.startLists) {
        std::vector<bool> lit(data.NumLamps(), false);
        for (int i : list) lit[i] = !lit[i];
        EXPECT_GE(Solve(data.numRows, data.numCols, lit), 0);
    }
}

TEST_F(WallLampTest, AClickTogglesTheTorchAndItsNeighboursAndResetLightsTheSameStart)
{
    Enter();
    ASSERT_TRUE(Puzzle()->AcceptsClicks()) << "the start torches are lit before the fade-in ends";
    // The start list as lit (a torch listed twice would toggle twice).
    std::vector<bool> start(Puzzle()->GetLamps().size(), false);
    for (int i : Puzzle()->GetStartList()) start[i] = !start[i];
    const int cols = Puzzle()->GetData().numCols;
    // A corner changes three torches, an edge four, one inside five.
    const struct { int index, changed; } cases[] = {{0, 3}, {1, 4}, {cols + 1, 5}};
    for (const auto& c : cases) {
        const std::vector<bool> before = Lit();
        ClickLamp(c.index);
        const std::vector<bool> after = Lit();
        int changed = 0;
        for (size_t i = 0; i < after.size(); ++i) changed += after[i] != before[i];
        EXPECT_EQ(changed, c.changed) << "torch " << c.index;
    }
    Puzzle()->OnGameMessage("reset");
    h->Advance(600);
    EXPECT_EQ(Lit(), start);
}

TEST_F(WallLampTest, TheLastTorchOutGivesTheScrollWhichCompletesTheModuleAndLeadsOn)
{
    Enter();
    PutAllOut();
    ASSERT_TRUE(Puzzle()->IsGameOver());
    EXPECT_FALSE(Puzzle()->AcceptsClicks());
    ASSERT_TRUE(Puzzle()->GetScroll().IsShown());
    ClickScroll();
    h->Advance(3000);
    EXPECT_TRUE(Bar()->HasItem("Scroll1"));
    EXPECT_TRUE(ModuleRegistry::GetInstance().IsCompleted("WallLampPuzzle"));
    h->Advance(2500);  // 1.5 s, then the fade
    EXPECT_EQ(h->TopName(), "TombMaze40");
}

TEST_F(WallLampTest, AReturnBeforeTheScrollWasTakenShowsOnlyTheScroll)
{
    const std::string home = BwHarness::MakeTempHome();
    ShutDown();
    Boot(home);
    Enter();
    PutAllOut();
    Puzzle()->OnGameMessage("save");
    ShutDown();

    Boot(home);
    Enter();
    EXPECT_TRUE(Puzzle()->GetScroll().IsShown());
    EXPECT_FALSE(Puzzle()->AcceptsClicks());
    for (bool lit : Lit()) EXPECT_FALSE(lit);
    ClickScroll();
    h->Advance(3000);
    EXPECT_TRUE(Bar()->HasItem("Scroll1"));
    ShutDown();
    std::error_code ignored;
    std::filesystem::remove_all(home, ignored);
}

TEST_F(WallLampTest, LeavingWhileTheScrollFliesPutsItInTheBar)
{
    Enter();
    PutAllOut();
    ClickScroll();
    h->Advance(100);
    ASSERT_TRUE(Puzzle()->GetScroll().IsFlying());
    Puzzle()->OnGameMessage("save");
    EXPECT_TRUE(Bar()->HasItem("Scroll1"));
    EXPECT_TRUE(ModuleRegistry::GetInstance().IsCompleted("WallLampPuzzle"));
    Puzzle()->OnGameMessage("save");
    EXPECT_EQ(Bar()->GetItems().size(), 1u) << "a second save adds nothing";
}

TEST_F(WallLampTest, ACompletedWallStaysDarkAndResetDoesNothing)
{
    ModuleRegistry::GetInstance().SetCompleted("WallLampPuzzle");
    Enter();
    Puzzle()->OnGameMessage("reset");
    for (bool lit : Lit()) EXPECT_FALSE(lit);
    EXPECT_FALSE(Puzzle()->GetScroll().IsShown());
}
