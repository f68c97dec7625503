// The platform: configuration, the event queue and frames, quit signals, the
// harness itself, and the --play runner of the real program.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/wait.h>

#include "Harness.h"
#include "backend/Display.h"
#include "bwlib/files.h"
#include "bwlib/platform.h"
#include "bwlib/script.h"
#include "bwlib/window.h"
#include "platform/TPlayScript.h"

namespace {

// Tests the platform at two levels: inside this process through BwHarness, and from outside by
// running the real program in a shell. In-process tests post or provoke events and take them back
// with PopEvent, which reports false on an empty queue, or with GetEvent, which runs a frame
// instead. Play scripts are first checked through TPlayScript::Parse, then passed to the program,
// whose exit code, output and screenshots are compared. Tests that make a temporary home
// themselves remove it at the end, while a harness created without one cleans up its own.
TEST(Platform, ConfigKeepsValuesAndGivesDefaults) {
    BwHarness h;
    TPlatform* p = h.Platform();
    EXPECT_EQ(TPlatform::GetInstance(), p);
    EXPECT_EQ(p->GetConfig("texturememorymax", ""), "");
    p->SetConfig("texturememorymax", "96");
    EXPECT_EQ(p->GetConfig("texturememorymax", ""), "96");
    // The key is built by formatting here and by concatenation below, and both must name the same
    // entry.
    p->SetConfig(str::format("%s%d", TPlatform::kBWGameModeName, 1), "mode one");
    EXPECT_EQ(p->GetConfig(str(TPlatform::kBWGameModeName) + "1"), "mode one");
    EXPECT_EQ(p->GetConfig(TPlatform::kEncryptionKey), DUNEHOLD_ENCRYPTION_KEY) << "the build's setting";
    EXPECT_NE(p->GetStringTable(), nullptr);
}

TEST(Platform, GetEventGivesQueuedEventsFirstThenRunsFrames) {
    BwHarness h({DUNEHOLD_TEST_DATA_DIR "/bwlib/platform"});
    TPlatform* p = h.Platform();
    ASSERT_TRUE(p->HasVirtualClock());
    p->PostEvent(TEvent(TEvent::kKeyDown, 'a'));
    p->PostEvent(TEvent(TEvent::kKeyUp, 'a'));
    // ExitGame only queues its event, so it must come out behind the two key events posted before
    // it.
    ASSERT_TRUE(h.RunLua("ExitGame()"));
    TEvent e;
    ASSERT_TRUE(p->GetEvent(e));
    EXPECT_EQ(e.mType, TEvent::kKeyDown);
    ASSERT_TRUE(p->GetEvent(e));
    EXPECT_EQ(e.mType, TEvent::kKeyUp);
    ASSERT_TRUE(p->GetEvent(e));
    EXPECT_EQ(e.mType, TEvent::kQuit) << "ExitGame posts the quit event";
    // Nothing waits: the next call runs one frame and reports idle.
    unsigned before = p->Timer();
    ASSERT_TRUE(p->GetEvent(e));
    EXPECT_EQ(e.mType, TEvent::kIdle);
    // Unsigned subtraction gives the time passed, which may be at most the length of one frame.
    EXPECT_EQ(p->Timer() - before <= TPlatform::kFrameMs, true);
}

TEST(Platform, QuitSignalsPostTheQuitEvent) {
    BwHarness h;
    // Without the handlers the first raise would end the whole test program.
    BwInstallQuitSignals();
    for (int sig : {SIGTERM, SIGINT}) {
        // raise returns only after the handler has run, so the event can be looked for at once.
        std::raise(sig);
        TEvent e;
        ASSERT_TRUE(h.Platform()->PopEvent(e)) << sig;
        EXPECT_EQ(e.mType, TEvent::kQuit) << sig;
        EXPECT_FALSE(h.Platform()->PopEvent(e)) << "one event per signal";
    }
    // Restores the default actions, so that later tests in the same process can be ended by a
    // signal again.
    std::signal(SIGTERM, SIG_DFL);
    std::signal(SIGINT, SIG_DFL);
}

TEST(Platform, FullscreenChangesAnnounceThemselvesOnce) {
    BwHarness h;
    TPlatform* p = h.Platform();
    EXPECT_FALSE(p->IsFullscreen());
    EXPECT_TRUE(p->SetFullscreen(true));
    EXPECT_TRUE(p->IsFullscreen());
    // Asks for the state already reached, so it succeeds but adds no second event to the one from
    // SetFullscreen.
    EXPECT_TRUE(p->SetDisplay(800, 600, true));
    TEvent e;
    ASSERT_TRUE(p->PopEvent(e));
    EXPECT_EQ(e.mType, TEvent::kDisplayChange);
    EXPECT_FALSE(p->PopEvent(e)) << "no change, no event";
}

TEST(Harness, BootsTwiceOnTheSameHome) {
    std::string home = BwHarness::MakeTempHome();
    ASSERT_FALSE(home.empty());
    {
        // The block destroys this harness before the second one starts. A home passed in from
        // outside survives the tear-down, unlike the one the third harness makes.
        BwHarness first(BwHarness::DefaultDataRoots(), home);
        EXPECT_EQ(BwHomeDir(), home);
        std::ofstream(home + "/marker.txt") << "kept";
        first.Advance(100);
        EXPECT_EQ(first.Now(), 100u);
    }
    {
        BwHarness second(BwHarness::DefaultDataRoots(), home);
        // The clock starts again at 0 although the first harness had reached 100, while the marker
        // file is still found through "common:".
        EXPECT_EQ(second.Now(), 0u);
        EXPECT_FALSE(BwResolvePath("common:marker.txt").empty());
        EXPECT_EQ(second.TopName(), "_screen_");
    }
    std::string owned;
    {
        BwHarness third;
        // Copied out because the path is needed after the harness is gone.
        owned = third.HomeDir();
        EXPECT_NE(owned, home);
    }
    EXPECT_FALSE(std::filesystem::exists(owned)) << "a fresh home is removed at tear-down";
    std::filesystem::remove_all(home);
}

TEST(Harness, ReadsPixelsOfTheCurrentFrame) {
    BwHarness h({DUNEHOLD_TEST_DATA_DIR "/bwlib/platform"});
    ASSERT_TRUE(h.RunScript("HiddenObject/script/mainloop.lua"));
    // Lets frames run first, so that there is a picture to read and save.
    h.Advance(32);
    unsigned argb = 0;
    ASSERT_TRUE(h.ReadPixel(5, 5, argb));
    EXPECT_EQ(argb, 0xFF000000u) << "an empty screen is black";
    std::string shot = h.HomeDir() + "/shots/frame.png";
    // The test does not create the shots folder itself, so Screenshot has to make it.
    EXPECT_TRUE(h.Screenshot(shot));
    EXPECT_TRUE(std::ifstream(shot).good());
}

TEST(PlayScript, ChecksEveryLineBeforeRunning) {
    // A badLine of 0 marks a script that must be accepted. Other values are the line, counted from
    // 1, that the error must name: "jump 3" stands second in its script, so 2 is expected.
    struct Case { const char* text; int badLine; } cases[] = {
        {"wait 500\nmove 400 300\n# comment\n\nclick 1 2\nkey Escape\nkey a\nctrl v\ntype Amira Ra\n"
         "focus lost\nfocus gained\nscreenshot out/a.png\nexpect-top menu\nexpect-window welcome\nclose\nquit\n"
         "look\necho sync 3\necho\nrclick 5 6\n", 0},
        {"look now\n", 1},
        {"wait 100\njump 3\n", 2},
        {"wait\n", 1},
        {"wait -5\n", 1},
        {"move 400\n", 1},
        {"move 400 300 2\n", 1},
        {"click 800 10\n", 1},
        {"rclick 10\n", 1},
        {"down x y\n", 1},
        {"key\n", 1},
        {"key F13\n", 1},
        {"focus maybe\n", 1},
        {"type\n", 1},
        {"expect-top\n", 1},
        {"quit now\n", 1},
    };
    // The cases cover missing, surplus and non-numeric arguments as well as range. "click 800 10"
    // fails because columns on an 800 pixel wide screen end at 799.
    for (const Case& c : cases) {
        std::string error;
        std::unique_ptr<TPlayScript> s = TPlayScript::Parse(c.text, "demo.play", error);
        if (c.badLine == 0) {
            EXPECT_NE(s, nullptr) << error;
        } else {
            // A bad line anywhere yields no script at all, and the message begins with the name
            // that was given to Parse.
            EXPECT_EQ(s, nullptr) << c.text;
            EXPECT_NE(error.find("demo.play:" + std::to_string(c.badLine) + ":"), std::string::npos) << error;
        }
    }
}

// Runs the real program headless on the test data with a play script.
struct PlayResult {
    // The program's exit code, or -1 when it did not exit normally.
    int code;
    std::string err;
};

// Writes the script into a temporary home, runs the program there and returns its exit code and
// standard error. The home is gone on return, so files a test wants to inspect must be written
// elsewhere.
PlayResult RunPlay(const std::string& script, const std::string& name) {
    std::string home = BwHarness::MakeTempHome();
    std::string play = home + "/" + name;
    // The unnamed stream is closed at the end of this statement, so the script is complete on disk
    // before the program reads it.
    std::ofstream(play) << script;
    std::string errFile = home + "/stderr.txt";
    // SDL's dummy drivers let the program run without a screen or sound device.
    std::string cmd = std::string("SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy DUNEHOLD_HOME='") + home + "' '" +
                      DUNEHOLD_BINARY + "' --headless --data '" DUNEHOLD_TEST_DATA_DIR "/bwlib/platform' --home '" +
                      home + "' --play '" + play + "' 2> '" + errFile + "'";
    int status = std::system(cmd.c_str());
    PlayResult r;
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream in(errFile);
    // Must be read before the home is removed, because the error file lies inside it.
    r.err.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    std::filesystem::remove_all(home);
    return r;
}

TEST(PlayRunner, ExitCodesOfTheRealProgram) {
    struct Case { const char* script; int code; const char* err; } cases[] = {
        {"wait 100\nexpect-top playground\nexpect-window welcome\nclick 400 350\nwait 50\nexpect-top second\n", 0, ""},
        {"wait 100\nexpect-top mainmenu\nwait 100000\n", 3, "play.txt:2:"},
        {"wait 100\nexpect-window nobody\n", 3, "play.txt:2:"},
        {"wait 100\nexpect-top playground\nteleport 1 2\n", 2, "play.txt:3:"},
        // The game's own quit ends the run before the script does.
        {"click 400 350\nwait 50\nclick 50 50\nwait 100\nexpect-top nothing-here\n", 0, ""},
    };
    for (const Case& c : cases) {
        PlayResult r = RunPlay(c.script, "play.txt");
        EXPECT_EQ(r.code, c.code) << c.script << "\n" << r.err;
        EXPECT_NE(r.err.find(c.err), std::string::npos) << r.err;
    }
}

// A script on standard input is read as the game needs it: what "look" and
// "echo" print comes out before the next line is asked for, and a bad line
// ends the run there.
TEST(PlayRunner, AScriptOnStandardInputIsAnsweredAsItRuns) {
    std::string home = BwHarness::MakeTempHome();
    std::string out = home + "/stdout.txt", err = home + "/stderr.txt";
    std::string cmd = std::string("printf 'wait 100\\nlook\\necho sync 1\\nteleport\\nlook\\n' | SDL_VIDEODRIVER=dummy "
                                  "SDL_AUDIODRIVER=dummy '") +
                      DUNEHOLD_BINARY + "' --headless --data '" DUNEHOLD_TEST_DATA_DIR "/bwlib/platform' --home '" +
                      home + "' --play - > '" + out + "' 2> '" + err + "'";
    int status = std::system(cmd.c_str());
    // A pipeline reports the status of its last command, which is the game and not printf.
    EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -1, 2);
    std::ifstream o(out), e(err);
    // The extra parentheses keep this from being parsed as a function declaration.
    std::string printed((std::istreambuf_iterator<char>(o)), std::istreambuf_iterator<char>());
    std::string errors((std::istreambuf_iterator<char>(e)), std::istreambuf_iterator<char>());
    // The comparison is exact, so it also proves that the second "look", after the bad line, was
    // not answered.
    EXPECT_EQ(printed, "look top playground\nlook end\nsync 1\n");
    EXPECT_NE(errors.find("standard input:4: unknown command"), std::string::npos) << errors;
    std::filesystem::remove_all(home);
}

TEST(PlayRunner, ScreenshotsLandInFoldersMadeForThem) {
    // A folder separate from the home of RunPlay, which is deleted before the screenshot can be
    // checked.
    std::string out = BwHarness::MakeTempHome();
    std::string shot = out + "/shots/menu/first.png";
    PlayResult r = RunPlay("wait 100\nscreenshot " + shot + "\n", "play.txt");
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_TRUE(std::filesystem::is_regular_file(shot)) << r.err;
    std::filesystem::remove_all(out);
}

TEST(PlayRunner, TerminationSignalEndsTheProgramThroughItsQuitPath) {
    // Headless without a play script runs in real time until the signal arrives.
    std::string home = BwHarness::MakeTempHome();
    // timeout sends SIGTERM after 2 seconds. With --preserve-status it passes on the program's own
    // status, where it would otherwise report 124 for running out of time.
    std::string cmd = std::string("SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy timeout --preserve-status -s TERM 2 '") +
                      DUNEHOLD_BINARY + "' --headless --data '" DUNEHOLD_TEST_DATA_DIR "/bwlib/platform' --home '" +
                      home + "' 2>/dev/null";
    int status = std::system(cmd.c_str());
    std::filesystem::remove_all(home);
    ASSERT_TRUE(WIFEXITED(status));
    // Death by SIGTERM would show up here as 143, which is 128 + 15.
    EXPECT_EQ(WEXITSTATUS(status), 0) << "a normal shutdown, not death by the signal";
}

TEST(PlayRunner, AMissingScriptExitsWithTwo) {
    std::string cmd = std::string("SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy '") + DUNEHOLD_BINARY +
                      "' --headless --play /nonexistent/play.txt 2>/dev/null";
    int status = std::system(cmd.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    // A script that cannot be read gives the same code as one with a bad line.
    EXPECT_EQ(WEXITSTATUS(status), 2);
}

}  // namespace
