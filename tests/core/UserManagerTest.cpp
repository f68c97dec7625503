/*
 * Exercises the player profiles: creating, selecting, renaming, resetting and deleting them, and
 * the options stored for each. Profiles are addressed by index from 0, while index -1 means no
 * player and, in the preferences, the global section. Tests change state through the user manager
 * or straight in the preferences, then compare what the manager, preferences, sound manager, save
 * data and high-score table report. Restart shows what survives a new start.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CoreProfiles.h"
#include "bwlib/gamestate.h"
#include "bwlib/sound.h"
#include "app/GameMain.h"
#include "core/HighScoreTable.h"
#include "core/SaveGameData.h"

namespace {

class UserManagerTest : public CoreProfiles {
protected:
    void MakeProfiles(const std::vector<const char*>& names)
    {
        // Each new profile becomes the current one, so the last name in the list ends up selected.
        for (const char* n : names) users->CreateNewUser(n, false);
    }
    std::string Names()
    {
        std::string out;
        // Index order shows in the result, so a profile that moved is noticed; with no profiles
        // the string is empty.
        for (int i = 0; i < users->GetNumUsers(); ++i) out += (i ? "," : "") + users->GetUserName(i).std();
        return out;
    }
};

}  // namespace

TEST_F(UserManagerTest, DeletingSelectsANeighbour)
{
    struct Case {
        int count;
        int deleted;
        int current;        // selected after the deletion
        const char* left;
    };
    const Case cases[] = {
        {3, 2, 1, "p0,p1"},
        {3, 0, 0, "p1,p2"},
        {3, 1, 1, "p0,p2"},
        {1, 0, -1, ""},
        {3, 3, 2, "p0,p1,p2"},   // past the last profile: ignored
        {3, -1, 2, "p0,p1,p2"},  // the global section is no profile
    };
    for (const Case& c : cases) {
        // The cases share one store, so each first deletes whatever profiles the previous case
        // left.
        Restart();
        while (users->GetNumUsers() > 0) users->DeleteUser(0, false);
        // The last profile made is selected, so three profiles start with index 2 current. After a
        // valid deletion the selection is the deleted index, capped at the last one left: deleting
        // 0 of 3 selects 0 (p1), deleting 2 of 3 selects 1, and deleting the only profile gives
        // -1.
        for (int i = 0; i < c.count; ++i) users->CreateNewUser(str::format("p%d", i), false);
        // Read before the deletion so that deleting index -1 can be shown to leave the global name
        // alone.
        const str globalName = prefs().GetStr("name", "<none>", -1);
        users->DeleteUser(c.deleted, false);
        EXPECT_EQ(c.left, Names()) << "delete " << c.deleted << " of " << c.count;
        EXPECT_EQ(c.current, users->GetCurrentUser()) << "delete " << c.deleted << " of " << c.count;
        EXPECT_EQ(globalName, prefs().GetStr("name", "<none>", -1));
    }
}

TEST_F(UserManagerTest, SelectionIgnoresIndexesOutsideTheProfiles)
{
    MakeProfiles({"Amira", "Bek"});
    users->SetCurrentUser(0, false);
    // With two profiles the accepted range is -1 to 1, so 2 is the first index too high and -2 the
    // first too low. Each leaves the earlier selection of 0 standing.
    for (int bad : {-2, 2, 7, -100}) {
        users->SetCurrentUser(bad, false);
        EXPECT_EQ(0, users->GetCurrentUser()) << bad;
    }
    users->SetCurrentUser(-1, false);
    EXPECT_EQ(-1, users->GetCurrentUser());

    // A stored player past the profiles counts as none at the next start.
    prefs().SetInt("curuser", 5, -1);
    Restart();
    EXPECT_EQ(-1, users->GetCurrentUser());
    prefs().SetInt("curuser", 1, -1);
    Restart();
    EXPECT_EQ(1, users->GetCurrentUser());
    EXPECT_EQ(str("Bek"), users->GetCurrentUserName());
}

TEST_F(UserManagerTest, NameChecks)
{
    MakeProfiles({"Amira", "Bek"});
    // Khufu has a score but no profile, so only the table can make that name taken.
    HighScoreTable::GetInstance().InsertFor("Khufu", 90);
    struct Case {
        const char* name;
        int index;
        bool isNew;
        bool inUse;
    };
    const Case cases[] = {
        {"AMIRA", 0, false, false},  // a profile may keep its own name in other letters
        {"amira", 1, false, true},   // another profile's name
        {"amira", 0, true, true},    // a new profile may not take it
        {"khufu", 0, true, true},    // a name of the high-score table is taken
        {"Nefer", 0, true, false},
        // Trailing blanks go when the profile is made, so they make no new name.
        {"amira  ", 1, true, true},
        {"Khufu ", 0, true, true},
        {"Amira ", 0, false, false},
    };
    // The index exempts a profile's own name only when isNew is false; for a new profile it
    // exempts nothing, so "amira" with index 0 is taken.
    for (const Case& c : cases)
        EXPECT_EQ(c.inUse, users->IsNameInUse(c.name, c.index, c.isNew)) << c.name << "/" << c.index;

    EXPECT_TRUE(users->IsNameInvalid(""));
    EXPECT_TRUE(users->IsNameInvalid(" Amira"));
    // A leading blank makes a name invalid, but a trailing one is merely trimmed.
    EXPECT_FALSE(users->IsNameInvalid("Amira "));
    EXPECT_EQ(str("amira"), users->GetLowerCase("AmIrA  "));
    EXPECT_EQ(str(""), users->GetLowerCase("   "));
    EXPECT_EQ(str(""), users->GetLowerCase(""));
}

TEST_F(UserManagerTest, NamesFitTheHighScoreRecord)
{
    users->CreateNewUser("Nefertari-of-the-Nile  ", false);
    // Names are cut to 14 characters.
    EXPECT_EQ(str("Nefertari-of-t"), users->GetCurrentUserName());
    // A cut that ends on a blank leaves no trailing blank behind.
    users->CreateNewUser("Abcdefghijklm Nile", false);
    // The first 14 characters are 13 letters and a blank, and the blank is then trimmed, leaving
    // 13.
    EXPECT_EQ(str("Abcdefghijklm"), users->GetCurrentUserName());
    // Deleting index 1 selects profile 0 again, so the score and the rename below belong to
    // Nefertari-of-t.
    users->DeleteUser(1, false);
    // A longer name that starts the same is the same player once stored.
    EXPECT_TRUE(users->IsNameInUse("Nefertari-of-the-Desert", 0, true));

    HighScoreTable::GetInstance().Insert(50);
    // The new name is cut the same way, and the player's existing table entry takes it over.
    users->ChangeCurrentUserName("Hatshepsut-the-Great");
    EXPECT_EQ(str("Hatshepsut-the"), users->GetCurrentUserName());
    str name;
    int score = 0;
    HighScoreTable::GetInstance().Get(0, name, score);
    EXPECT_EQ(str("Hatshepsut-the"), name);
    EXPECT_EQ(50, score);
}

TEST_F(UserManagerTest, NewProfilesCopyTheCurrentOptions)
{
    MakeProfiles({"Amira"});
    // Levels are stored in thousandths, so 300 becomes volume 0.3 and 900 becomes 0.9.
    prefs().SetInt("soundlevel", 300, 0);
    prefs().SetInt("musiclevel", 900, 0);
    prefs().SetInt("soundoff", 1, 0);
    users->CreateNewUser("Bek", false);
    EXPECT_EQ(1, users->GetCurrentUser());
    EXPECT_EQ(300, prefs().GetInt("soundlevel", -1, 1));
    EXPECT_EQ(900, prefs().GetInt("musiclevel", -1, 1));
    EXPECT_EQ(1, prefs().GetInt("soundoff", -1, 1));
    // The game runs in a window here: the live state is stored.
    EXPECT_EQ(users->IsFullscreen() ? 1 : 0, prefs().GetInt("fullscreen", -1, 1));
    // Creating the profile also applies its volumes: types 1000 and 0 follow soundlevel, 1001
    // follows musiclevel. The overall volume, read without a type, is 0 because soundoff was
    // copied as 1.
    EXPECT_FLOAT_EQ(0.3f, TSoundManager::GetVolume(1000));
    EXPECT_FLOAT_EQ(0.3f, TSoundManager::GetVolume(0));
    EXPECT_FLOAT_EQ(0.9f, TSoundManager::GetVolume(1001));
    EXPECT_FLOAT_EQ(0.0f, TSoundManager::GetVolume());
}

TEST_F(UserManagerTest, WithoutProfilesTheGlobalSectionGivesTheVolumes)
{
    ASSERT_EQ(-1, users->GetCurrentUser());
    // Values unlike the expected ones are set first, so the checks on type 1000 and the overall
    // volume pass only if ApplyUserVolumes really sets them.
    TSoundManager::SetTypeVolume(1000, 0.1f);
    TSoundManager::SetVolume(0.0f);
    users->ApplyUserVolumes();
    EXPECT_FLOAT_EQ(0.75f, TSoundManager::GetVolume(1000));
    EXPECT_FLOAT_EQ(0.75f, TSoundManager::GetVolume(1001));
    EXPECT_FLOAT_EQ(1.0f, TSoundManager::GetVolume());
}

TEST_F(UserManagerTest, MuteAndSwitches)
{
    MakeProfiles({"Amira"});
    users->ToggleSoundMute();
    EXPECT_EQ(1, prefs().GetInt("soundoff", -1, 0));
    EXPECT_TRUE(TGameState::QueryMuteGame());
    EXPECT_FLOAT_EQ(0.0f, TSoundManager::GetVolume());
    users->ToggleSoundMute();
    EXPECT_EQ(0, prefs().GetInt("soundoff", -1, 0));
    EXPECT_FLOAT_EQ(1.0f, TSoundManager::GetVolume());

    EXPECT_EQ(str("Game"), users->GetGame());
    users->ToggleSaveInfo();
    EXPECT_EQ(str(""), users->GetGame());
    users->ToggleSaveInfo();
    EXPECT_EQ(str("Game"), users->GetGame());
    // One toggle takes each switch to 0, so a new profile starts with both on.
    users->ToggleForcedBonusHelp();
    users->ToggleForcedPenaltyHelp();
    EXPECT_EQ(0, prefs().GetInt("bonuschkbox", -1, 0));
    EXPECT_EQ(0, prefs().GetInt("penaltychkbox", -1, 0));

    users->SetCurrentGameMode(1);
    // Mode 5 is refused and the earlier mode 1 stays.
    users->SetCurrentGameMode(5);
    EXPECT_EQ(1, users->GetCurrentGameMode());

    // Both options are moved off their defaults, 750 and 1, so the restore has something to
    // change.
    prefs().SetInt("soundlevel", 100, 0);
    prefs().SetInt("fullscreen", 0, 0);
    users->RestoreDefaultSettings();
    EXPECT_EQ(750, prefs().GetInt("soundlevel", -1, 0));
    EXPECT_EQ(1, prefs().GetInt("fullscreen", -1, 0));
}

TEST_F(UserManagerTest, ResettingTheMiddleProfile)
{
    MakeProfiles({"Amira", "Bek", "Chione"});
    // Every profile gets a different sound level, which shows whether options travel with their
    // profile when indexes shift.
    prefs().SetInt("soundlevel", 100, 0);
    prefs().SetInt("soundlevel", 200, 1);
    prefs().SetInt("musiclevel", 222, 1);
    prefs().SetInt("soundoff", 1, 1);
    prefs().SetInt("soundlevel", 300, 2);
    users->SetCurrentUser(1, false);
    // This and SaveScore act on the current profile, so Bek has to be selected first.
    SaveGameData::GetInstance().SetNotNewUser();
    SaveGameData::GetInstance().SaveScore(80);

    // Bek moves to the end, from index 1 to 2, and stays selected, while Chione moves down to 1.
    // The options 200, 222 and 1 go along, but the score of 80 is gone and Bek counts as a new
    // user.
    users->ResetCurrentProfile();

    EXPECT_EQ("Amira,Chione,Bek", Names());
    EXPECT_EQ(2, users->GetCurrentUser());
    EXPECT_EQ(100, prefs().GetInt("soundlevel", -1, 0));
    EXPECT_EQ(300, prefs().GetInt("soundlevel", -1, 1));
    EXPECT_EQ(200, prefs().GetInt("soundlevel", -1, 2));
    EXPECT_EQ(222, prefs().GetInt("musiclevel", -1, 2));
    EXPECT_EQ(1, prefs().GetInt("soundoff", -1, 2));
    EXPECT_TRUE(SaveGameData::GetInstance().IsNewUser());
    EXPECT_EQ(0, SaveGameData::GetInstance().GetScore(2));
}

TEST_F(UserManagerTest, ExitDeletesProfilesWithInvalidNames)
{
    // Written straight into the store: the dialogs never let such names through.
    prefs().SetStr("name", "", 0);
    prefs().SetStr("name", " Amira", 1);
    prefs().SetStr("name", "Bek", 2);
    // The selected profile is itself one to be deleted, so the selection must pass to Bek, who
    // moves from index 2 to 0.
    users->SetCurrentUser(1, false);
    DeleteInvalidProfiles();
    EXPECT_EQ("Bek", Names());
    EXPECT_EQ(0, users->GetCurrentUser());
    // A new start must find the same list and selection, so both have to be in the store, not just
    // in memory.
    Restart();
    EXPECT_EQ("Bek", Names());
    EXPECT_EQ(0, users->GetCurrentUser());
}
