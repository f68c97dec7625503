// Profile operations and the exit's clean-up are each one commit: a process
// killed at any commit boundary of New Game -> Yes (the profile reset) leaves
// either the whole old profile or the whole new one, selected, with its options.
// A damaged store that claims a huge profile index starts and ends at once.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>

#include "CoreProfiles.h"
#include "core/SaveGameData.h"

namespace {

int gStopAt = -1;  // the observer call that stops the process
int gCalls = 0;

void StopAtChosenCall(bool)
{
    if (gCalls++ == gStopAt) kill(getpid(), SIGKILL);
}

class ProfileCommitsTest : public CoreProfiles {
protected:
    // Amira (current, with her options and a saved game) and Bast.
    void MakeTwoPlayers()
    {
        users->CreateNewUser("Amira", false);
        prefs().SetInt("soundlevel", 300, 0);
        prefs().SetInt("musiclevel", 400, 0);
        SaveGameData::GetInstance().SetCurrentScreenName("TentInterior2Scene");
        SaveGameData::GetInstance().SetNotNewUser();
        users->CreateNewUser("Bast", false);
        users->SetCurrentUser(0, false);
        Restart();
    }

    // Runs the reset in a child process stopped at observer call stopAt (-1:
    // never); the number of observer calls it made, or -1 when it was stopped.
    int ResetInChild(int stopAt)
    {
        UserManager::DestroyInstance();
        pid_t pid = fork();
        if (pid == 0) {
            gStopAt = stopAt;
            gCalls = 0;
            UserManager* child = UserManager::CreateInstance();
            TPrefs::SetCommitObserver(&StopAtChosenCall);
            child->ResetCurrentProfile();
            _exit(gCalls);
        }
        int status = 0;
        waitpid(pid, &status, 0);
        users = UserManager::CreateInstance();
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
};

}  // namespace

TEST_F(ProfileCommitsTest, NewGameYesKilledAtAnyCommitKeepsAWholeProfile)
{
    MakeTwoPlayers();
    const int calls = ResetInChild(-1);
    ASSERT_GT(calls, 0);
    EXPECT_EQ(2, calls) << "the reset is one commit (two observer calls: before and after it)";
    // Back to the two players for the stopped runs.
    TearDown();
    SetUp();

    for (int stop = 0; stop < calls; ++stop) {
        SCOPED_TRACE("stopped at observer call " + std::to_string(stop));
        MakeTwoPlayers();
        EXPECT_EQ(-1, ResetInChild(stop));

        ASSERT_EQ(2, users->GetNumUsers());
        const int current = users->GetCurrentUser();
        ASSERT_GE(current, 0) << "a player is selected";
        EXPECT_EQ(str("Amira"), users->GetCurrentUserName());
        const bool reset = users->GetUserName(0) == "Bast";
        if (!reset) {
            // Before the commit: all as it was.
            EXPECT_EQ(0, current);
            EXPECT_EQ(str("Amira"), users->GetUserName(0));
            EXPECT_EQ(str("TentInterior2Scene"), prefs().GetStr("currentScreenName", "", 0));
        } else {
            // After it: Amira starts over at the end, with her options and no saved game.
            EXPECT_EQ(1, current);
            EXPECT_EQ(str(""), prefs().GetStr("currentScreenName", "", 1));
            EXPECT_TRUE(SaveGameData::GetInstance().IsNewUser());
        }
        EXPECT_EQ(300, prefs().GetInt("soundlevel", -1, current));
        EXPECT_EQ(400, prefs().GetInt("musiclevel", -1, current));
        EXPECT_NE(-1, prefs().GetInt("fullscreen", -1, current));
        EXPECT_EQ(stop > 0, reset) << "the commit is the moment the reset happens";
        TearDown();
        SetUp();
    }
}

TEST_F(ProfileCommitsTest, ProfilesOfInvalidNamesGoAtOnceAndTheSelectionIsTheOneByOneResult)
{
    struct Case {
        std::vector<const char*> names;
        int current;
        std::vector<const char*> left;
        int selected;
    };
    const Case cases[] = {
        {{"", " Bek", "Chione"}, 2, {"Chione"}, 0},
        {{"Amira", "", "Bek", " x"}, 0, {"Amira", "Bek"}, 1},  // the last deletion was at the end
        {{"Amira", "Bek"}, 1, {"Amira", "Bek"}, 1},            // nothing to delete: the selection stays
        {{"", ""}, 0, {}, -1},
    };
    for (const Case& c : cases) {
        for (const char* name : c.names) {
            // Invalid names cannot be made through the rules: the store is written directly.
            prefs().SetStr("name", name, users->GetNumUsers());
        }
        users->SetCurrentUser(c.current, false);
        users->DeleteInvalidUsers(false);
        Restart();
        std::vector<str> left;
        for (int i = 0; i < users->GetNumUsers(); ++i) left.push_back(users->GetUserName(i));
        EXPECT_EQ(std::vector<str>(c.left.begin(), c.left.end()), left) << c.names.size();
        EXPECT_EQ(c.selected, users->GetCurrentUser()) << c.names.size();
        TearDown();
        SetUp();
    }
}

TEST_F(ProfileCommitsTest, AStoreClaimingAHugeProfileIndexStartsAndEndsAtOnce)
{
    users->CreateNewUser("Amira", false);
    UserManager::DestroyInstance();
    {
        // A store of the framework's own bound holds profile 100,000 (empty names between).
        TPrefs damaged(true);
        damaged.SetStr("name", "Bast", damaged.GetNumUsers());
        TPrefs::Batch batch(damaged);
        for (int i = damaged.GetNumUsers(); i <= 100000; ++i) damaged.SetInt("soundlevel", 1, i, false);
    }
    const auto start = std::chrono::steady_clock::now();
    users = UserManager::CreateInstance();
    EXPECT_LE(users->GetNumUsers(), UserManager::kMaxProfiles);
    users->DeleteInvalidUsers(true);
    Restart();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_LT(seconds, 2.0);
    ASSERT_EQ(2, users->GetNumUsers());
    EXPECT_EQ(str("Amira"), users->GetUserName(0));
    EXPECT_EQ(str("Bast"), users->GetUserName(1));
}
