// The real program, headless on the game's data with a fresh home folder.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "CoreTestHome.h"
#include "bwlib/prefs.h"
#include "core/HighScoreTable.h"

namespace {

int RunGame(const std::string& home, const std::string& play)
{
    const std::string script = home + "/run.play";
    {
        std::ofstream out(script);
        out << play;
    }
    const std::string cmd = "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy '" + std::string(DUNEHOLD_BINARY) +
                            "' --headless --data '" + DUNEHOLD_DATA_DIR + "' --home '" + home + "' --play '" +
                            script + "' > '" + home + "/out.txt' 2>&1";
    int status = std::system(cmd.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

}  // namespace

TEST(ProgramRun, StartsCreatesItsFilesAndKeepsProfilesAndScores)
{
    CoreTestHome::Scoped home;

    // First start: the store and the high-score file appear; a quit ends cleanly.
    ASSERT_EQ(0, RunGame(home.path, "wait 300\nquit\n")) << ReadFile(home.path + "/out.txt");
    EXPECT_EQ(std::string(192, '\0'), ReadFile(home.path + "/highscores.txt"));
    EXPECT_FALSE(ReadFile(home.path + "/prefs.db").empty());

    // Between the runs: two profiles, one of them unusable, and a score.
    {
        TPrefs prefs(true);
        prefs.SetStr("name", " blank", 0);
        prefs.SetStr("name", "Amira", 1);
        prefs.SetInt("highScore", 140, 1);
        prefs.SetInt("curuser", 1, -1);
        HighScoreTable& table = HighScoreTable::GetInstance();
        table.Clear();
        table.InsertFor("Amira", 140);
        table.Save();
    }

    // Second start, ended by the window's close button this time.
    ASSERT_EQ(0, RunGame(home.path, "wait 300\nclose\n")) << ReadFile(home.path + "/out.txt");
    {
        TPrefs prefs(true);
        ASSERT_EQ(1, prefs.GetNumUsers());
        EXPECT_EQ(str("Amira"), prefs.GetStr("name", "", 0));
        EXPECT_EQ(140, prefs.GetInt("highScore", 0, 0));
        EXPECT_EQ(0, prefs.GetInt("curuser", -1, -1));
    }
    HighScoreTable& table = HighScoreTable::GetInstance();
    table.Clear();
    table.Load();
    str name;
    int score = 0;
    table.Get(0, name, score);
    EXPECT_EQ(str("Amira"), name);
    EXPECT_EQ(140, score);
    EXPECT_EQ(std::string::npos, ReadFile(home.path + "/out.txt").find("Lua error")) << ReadFile(home.path + "/out.txt");

    // A failed expectation of a play script is the program's exit code.
    EXPECT_EQ(3, RunGame(home.path, "wait 50\nexpect-top no-such-window\n"));
}
