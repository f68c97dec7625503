/*
 * Changes the totals in memory, then passes the score through SaveAndOffer to the store and the
 * high-score table. After a profile change LoadScore and LoadScarabs must run first, or the next
 * save writes the old profile's totals under the new one.
 */
#include "core/ScoreKeeper.h"

#include <climits>

#include "core/HighScoreTable.h"
#include "core/SaveGameData.h"
#include "core/UserManager.h"

namespace {

// A stored score or count may be anything; a sum past the int range stays at its end.
int Saturate(long long v)
{
    return v > INT_MAX ? INT_MAX : (v < INT_MIN ? INT_MIN : static_cast<int>(v));
}

int CurrentProfile()
{
    UserManager* users = UserManager::GetInstance();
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
    ++changes;
    SaveGameData::GetInstance().SaveScore(score);
    HighScoreTable::GetInstance().Insert(score);
}

void ScoreKeeper::Add(int n)
{
    // Widened before adding, so INT_MAX + 1 is clamped instead of overflowing.
    score = Saturate(static_cast<long long>(score) + n);
    SaveAndOffer();
}

void ScoreKeeper::Subtract(int n)
{
    // Only exactly 0 stops it: 3 minus 5 gives -2, and the next call goes lower.
    if (score == 0) return;
    score = Saturate(static_cast<long long>(score) - n);
    SaveAndOffer();
}

void ScoreKeeper::AddBonusScarab()
{
    score = Saturate(static_cast<long long>(score) + 10);
    bonusScarabs = Saturate(static_cast<long long>(bonusScarabs) + 1);
    SaveAndOffer();
    // Outside a Transaction this is a separate commit after the score's.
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
