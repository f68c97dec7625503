/*
 * Checks that score changes made through ScoreKeeper reach both the current profile's saved game
 * and the high-score table. The fixture creates one profile, zeroes the running score and loads
 * the scarab count. The tests then change the score and read it back through Stored, Top and
 * LoadScore.
 */
#include <gtest/gtest.h>

#include "CoreProfiles.h"
#include "core/HighScoreTable.h"
#include "core/SaveGameData.h"
#include "core/ScoreKeeper.h"

namespace {

class ScoreKeeperTest : public CoreProfiles {
protected:
    void SetUp() override
    {
        CoreProfiles::SetUp();
        users->CreateNewUser("Amira", false);
        keeper().SetScore(0);
        keeper().LoadScarabs();
    }
    ScoreKeeper& keeper() { return ScoreKeeper::GetInstance(); }
    int Stored() { return SaveGameData::GetInstance().GetScore(users->GetCurrentUser()); }
    void Top(str& name, int& score) { HighScoreTable::GetInstance().Get(0, name, score); }
};

}  // namespace

TEST_F(ScoreKeeperTest, EveryChangeIsSavedAndOffered)
{
    keeper().Add(20);
    keeper().Add(10);
    EXPECT_EQ(30, Stored());
    str name;
    int score = 0;
    Top(name, score);
    EXPECT_EQ(str("Amira"), name);
    EXPECT_EQ(30, score);

    // A bonus scarab raises the scarab count by one and the score by 10, here from 30 to 40.
    keeper().AddBonusScarab();
    EXPECT_EQ(40, Stored());
    EXPECT_EQ(1, keeper().GetScarabs());
    EXPECT_EQ(1, SaveGameData::GetInstance().GetScarabCount(users->GetCurrentUser()));

    keeper().SetScore(500);  // not saved
    EXPECT_EQ(40, Stored());
    EXPECT_EQ(40, keeper().LoadScore());
}

TEST_F(ScoreKeeperTest, PenaltiesStopAtZeroButMayGoBelow)
{
    keeper().Add(5);
    // With points left the penalty is taken whole, so 5 - 10 stores -5.
    keeper().Subtract(10);
    EXPECT_EQ(-5, Stored());
    str name;
    int score = 0;
    Top(name, score);
    EXPECT_EQ(5, score);  // the table keeps the best, -5 never enters

    keeper().SetScore(0);
    SaveGameData::GetInstance().SaveScore(0);
    // At exactly 0 the same penalty changes nothing.
    keeper().Subtract(10);
    EXPECT_EQ(0, Stored());
    EXPECT_EQ(0, keeper().LoadScore());
}

TEST_F(ScoreKeeperTest, ScoresFollowTheProfile)
{
    keeper().Add(70);
    users->CreateNewUser("Bek", false);
    EXPECT_EQ(0, keeper().LoadScore());
    keeper().Add(20);
    // Back on index 0, LoadScore gives Amira's 70 again, not Bek's 20.
    users->SetCurrentUser(0, false);
    EXPECT_EQ(70, keeper().LoadScore());
    str name;
    int score = 0;
    HighScoreTable::GetInstance().Get(1, name, score);
    EXPECT_EQ(str("Bek"), name);
    EXPECT_EQ(20, score);
}
