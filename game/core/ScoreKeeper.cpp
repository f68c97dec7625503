/*
 * Holds the running score and scarab count in one shared object. Gains and losses go through
 * SaveAndOffer, which writes the saved game first and then offers the score to the high-score
 * table. Loading reads the current profile's stored values, so LoadScore and LoadScarabs have to
 * run again after a profile change.
 */
#include "core/ScoreKeeper.h"

#include "core/HighScoreTable.h"
#include "core/SaveGameData.h"
#include "core/UserManager.h"

namespace {

int CurrentProfile()
{
    UserManager* users = UserManager::GetInstance();
    // Without a UserManager the index is -1, the same as no profile selected.
    return users ? users->GetCurrentUser() : -1;
}

}  // namespace

ScoreKeeper& ScoreKeeper::GetInstance()
{
    static ScoreKeeper keeper;
    return keeper;
}

void ScoreKeeper::SaveAndOffer()
{
    SaveGameData::GetInstance().SaveScore(score);
    HighScoreTable::GetInstance().Insert(score);
}

void ScoreKeeper::Add(int n)
{
    score += n;
    SaveAndOffer();
}

void ScoreKeeper::Subtract(int n)
{
    if (score == 0) return;
    score -= n;
    SaveAndOffer();
}

void ScoreKeeper::AddBonusScarab()
{
    score += 10;
    bonusScarabs += 1;
    SaveAndOffer();
    SaveGameData::GetInstance().SaveScarabCount(bonusScarabs);
}

int ScoreKeeper::LoadScore()
{
    score = SaveGameData::GetInstance().GetScore(CurrentProfile());
    return score;
}

void ScoreKeeper::SetScore(int n)
{
    score = n;
}

void ScoreKeeper::LoadScarabs()
{
    bonusScarabs = SaveGameData::GetInstance().GetScarabCount(CurrentProfile());
}

int ScoreKeeper::GetScarabs() const
{
    return bonusScarabs;
}
