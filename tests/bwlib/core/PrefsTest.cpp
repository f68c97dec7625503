/*
 * Checks the preference store by writing through one TPrefs and reading back through the same
 * object or a second one opened on the same file, prefs.db in the home folder. Section -1 is the
 * global section and sections from 0 up are profiles. Block scopes matter throughout: leaving one
 * destroys the store, so what a later TPrefs reads has come from disk and not from memory. Several
 * tests go behind the store's back with raw SQLite calls, overwritten file bytes or a killed
 * process, then check what a new TPrefs makes of the file.
 */
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <climits>
#include <cstring>
#include <string>
#include <thread>

#include <sqlite3.h>

#include "TempDir.h"
#include "bwlib/files.h"
#include "bwlib/prefs.h"

namespace {

// Gives each test a home folder of its own, so a store or a set-aside file left by one test cannot
// change the counts in another.
class PrefsTest : public ::testing::Test {
protected:
    // Has to come before a test builds its first TPrefs, because the tests expect the store's file
    // in this folder.
    void SetUp() override { BwSetHomeDir(home_.path()); }
    // The home folder is a process-wide setting, so it must not go on naming this test's folder
    // after the test.
    void TearDown() override { BwSetHomeDir(""); }

    // Store files other than the live one: the ones set aside.
    std::vector<std::string> SetAside() const {
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(home_.path())) {
            std::string name = e.path().filename().string();
            // Searching backwards from position 0 can match only at the very start, so this is a
            // prefix test: "prefs.db" itself is left out.
            if (name.rfind("prefs.db.corrupt-", 0) == 0) names.push_back(name);
        }
        return names;
    }
    TempDir home_;
};

TEST_F(PrefsTest, KeysNeverWrittenReadAsTheDefault) {
    TPrefs prefs(true);
    EXPECT_EQ(0, prefs.GetNumUsers());
    // The default passed in differs from one read to the next, so a fixed fallback value inside
    // the store would not pass.
    EXPECT_EQ(-1, prefs.GetInt("curuser", -1, -1));
    EXPECT_EQ(750, prefs.GetInt("soundlevel", 750, 0));
    EXPECT_EQ("x", prefs.GetStr("name", "x", 3));
    EXPECT_EQ(75, prefs.GetInt("hintFrameNum", 75, -7));

    // A key holds one kind; reading it as another kind gives the default.
    prefs.SetStr("name", "Amira", 0);
    prefs.SetInt("highScore", 120, 0);
    EXPECT_EQ(5, prefs.GetInt("name", 5, 0));
    EXPECT_EQ("d", prefs.GetStr("highScore", "d", 0));
    EXPECT_EQ(-1, prefs.GetInt("name", -1, -1));  // the global section is apart
    prefs.SetInt("name", 9, 0);                   // a new write replaces kind and value
    EXPECT_EQ(9, prefs.GetInt("name", 5, 0));
    EXPECT_EQ("d", prefs.GetStr("name", "d", 0));
}

// A profile index is accepted up to the current count. With one profile, writing at 1 appends the
// second, while writing at 2 is dropped and still reads as the default.
TEST_F(PrefsTest, WritingAtTheProfileCountCreatesAProfileOtherIndexesAreIgnored) {
    TPrefs prefs(true);
    prefs.SetInt("curuser", 0, -1);
    EXPECT_EQ(0, prefs.GetNumUsers());  // the global section is no profile
    prefs.SetStr("name", "Amira", 0);
    EXPECT_EQ(1, prefs.GetNumUsers());
    prefs.SetStr("name", "Kha", 2);  // would leave a hole
    prefs.SetInt("x", 1, -2);
    EXPECT_EQ(1, prefs.GetNumUsers());
    EXPECT_EQ("", prefs.GetStr("name", "", 2));
    prefs.SetStr("name", "Kha", 1);
    EXPECT_EQ(2, prefs.GetNumUsers());
    EXPECT_EQ("Kha", prefs.GetStr("name", "", 1));
}

TEST_F(PrefsTest, DeletingAProfileMovesTheLaterOnesDownAndPersists) {
    {
        TPrefs prefs(true);
        const char* names[] = {"Amira", "Bek", "Kha", "Nefer"};
        for (int i = 0; i < 4; ++i) {
            prefs.SetStr("name", names[i], i);
            // Gives each profile a level that identifies it: Amira 0, Bek 100, Kha 200, Nefer 300.
            // Reading 200 at index 1 later shows that Kha's values moved along with the name.
            prefs.SetInt("soundlevel", 100 * i, i, false);
        }
        prefs.SetInt("curuser", 3, -1);
        prefs.DeleteUser(1);
        EXPECT_EQ(3, prefs.GetNumUsers());
        prefs.DeleteUser(-1);  // the global section cannot be deleted
        prefs.DeleteUser(3);   // one past the end
        EXPECT_EQ(3, prefs.GetNumUsers());
        // Deleting a profile does not adjust curuser: it stays 3 although only indexes 0 to 2 are
        // left. Code that deletes a profile has to correct the current index itself.
        EXPECT_EQ(3, prefs.GetInt("curuser", -1, -1));
        prefs.DeleteUser(2);  // the last one
        EXPECT_EQ(2, prefs.GetNumUsers());
        EXPECT_EQ(200, prefs.GetInt("soundlevel", -5, 1));
        EXPECT_EQ(-5, prefs.GetInt("soundlevel", -5, 2));
    }
    TPrefs reopened(true);
    ASSERT_EQ(2, reopened.GetNumUsers());
    EXPECT_EQ("Amira", reopened.GetStr("name", "", 0));
    EXPECT_EQ("Kha", reopened.GetStr("name", "", 1));
    EXPECT_EQ(0, reopened.GetInt("soundlevel", -5, 0));
    EXPECT_EQ(200, reopened.GetInt("soundlevel", -5, 1));  // moved with its profile
    EXPECT_EQ(-5, reopened.GetInt("soundlevel", -5, 2));
    EXPECT_EQ(3, reopened.GetInt("curuser", -1, -1));
    // Index 0 twice empties the store, since Kha moves down to 0 after Amira is removed.
    reopened.DeleteUser(0);
    reopened.DeleteUser(0);
    EXPECT_EQ(0, reopened.GetNumUsers());
    EXPECT_EQ("", reopened.GetStr("name", "", 0));
}

TEST_F(PrefsTest, BinaryBlocksAreZeroFilledAndCutToTheAskedSize) {
    TPrefs prefs(true);
    const unsigned char saved[] = {7, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF};
    prefs.SetBinary("Temple_hogObjStatus", saved, 8, -1);
    // A block of size 0 is still a stored key: the read below reports it as found and fills all
    // four bytes with zero.
    prefs.SetBinary("empty", saved, 0, -1);

    struct Case {
        const char* key;
        int size;
        std::vector<unsigned char> expected;
        bool found;
    } cases[] = {
        {"Temple_hogObjStatus", 8, {7, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF}, true},
        {"Temple_hogObjStatus", 12, {7, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0}, true},
        {"Temple_hogObjStatus", 3, {7, 0, 0}, true},
        {"empty", 4, {0, 0, 0, 0}, true},
        {"never", 5, {0, 0, 0, 0, 0}, false},
    };
    for (const Case& c : cases) {
        // The 0xAA fill makes untouched bytes visible. Asking for 12 bytes of the 8-byte block
        // must overwrite the last four with zeros, and a key that is not found must still clear
        // the whole buffer.
        std::vector<unsigned char> buf(static_cast<size_t>(c.size), 0xAA);
        EXPECT_EQ(c.found, prefs.GetBinary(c.key, buf.data(), c.size, -1)) << c.key;
        EXPECT_EQ(c.expected, buf) << c.key << " " << c.size;
    }
    unsigned char profile[4] = {1, 1, 1, 1};
    EXPECT_FALSE(prefs.GetBinary("Temple_hogObjStatus", profile, 4, 0));  // other section
    EXPECT_EQ(0, profile[0] | profile[1] | profile[2] | profile[3]);
    // With size 0 no buffer is needed, so the call only tells whether the key exists.
    EXPECT_TRUE(prefs.GetBinary("Temple_hogObjStatus", nullptr, 0, -1));
}

TEST_F(PrefsTest, FlushedWritesAreOnDiskAtOnceOthersAtTheNextFlush) {
    TPrefs writer(true);
    // The length 16 covers the 15 bytes spelled out plus the literal's closing zero, so the text
    // has a zero byte both inside and at its end. Code that went through a C string would cut it
    // to "with".
    const std::string text("with\0nul and \xc3\xa9", 16);
    const unsigned char block[] = {1, 0, 1};
    writer.SetStr("name", text, 0);
    writer.SetBinary("_interactiveObjStatus", block, 3, 0);
    writer.SetInt(std::string("odd\0key", 7), 5, 0);
    writer.SetInt("musiclevel", 300, 0, false);
    {
        TPrefs reader(true);  // a second store on the same file sees what is on disk
        EXPECT_EQ(text, reader.GetStr("name", "", 0).std());
        unsigned char back[3];
        EXPECT_TRUE(reader.GetBinary("_interactiveObjStatus", back, 3, 0));
        EXPECT_EQ(0, std::memcmp(block, back, 3));
        EXPECT_EQ(750, reader.GetInt("musiclevel", 750, 0));
        EXPECT_EQ(5, reader.GetInt(std::string("odd\0key", 7), 0, 0));
        // The key is compared over its full 7 bytes; if it were cut at the zero byte, this read
        // would return 5.
        EXPECT_EQ(0, reader.GetInt("odd", 0, 0));
    }
    EXPECT_EQ(300, writer.GetInt("musiclevel", 750, 0));  // memory has it at once
    writer.SetInt("soundoff", 1, 0, true);                // takes the pending write along
    {
        TPrefs reader(true);
        EXPECT_EQ(300, reader.GetInt("musiclevel", 750, 0));
        EXPECT_EQ(1, reader.GetInt("soundoff", 0, 0));
    }
    writer.SetInt("fullscreen", 0, 0, false);
    writer.Flush();
    EXPECT_EQ(0, TPrefs(true).GetInt("fullscreen", 1, 0));
}

TEST_F(PrefsTest, UnflushedWritesAreKeptWhenTheStoreCloses) {
    {
        TPrefs prefs(true);
        // Neither write asks for a flush, so closing the store is what must save them, including
        // the new profile.
        prefs.SetInt("bonuschkbox", 0, -1, false);
        prefs.SetStr("name", "Amira", 0, false);
    }
    TPrefs reopened(true);
    EXPECT_EQ(0, reopened.GetInt("bonuschkbox", 1, -1));
    EXPECT_EQ("Amira", reopened.GetStr("name", "", 0));
    EXPECT_EQ(1, reopened.GetNumUsers());
}

TEST_F(PrefsTest, AWriteThatCannotReachTheFileIsSavedWithTheNextOne) {
    TPrefs prefs(true);
    prefs.SetInt("curuser", 0, -1);
    prefs.SetStr("name", "Amira", 0);

    // Another program holds the store locked past the wait: the write stays in memory.
    sqlite3* other = nullptr;
    ASSERT_EQ(SQLITE_OK, sqlite3_open((home_ / "prefs.db").c_str(), &other));
    // An exclusive transaction keeps other connections from writing until the COMMIT, so the next
    // SetInt cannot reach the file.
    ASSERT_EQ(SQLITE_OK, sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr));
    prefs.SetInt("highScore", 40, 0);
    EXPECT_EQ(40, prefs.GetInt("highScore", 0, 0));
    ASSERT_EQ(SQLITE_OK, sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr));
    sqlite3_close(other);

    // This write must carry the held-back highScore with it. The reader is a separate store, so
    // the 40 it sees can only come from the file.
    prefs.SetInt("bonusScarabCount", 2, 0);
    TPrefs reader(true);
    EXPECT_EQ(40, reader.GetInt("highScore", 0, 0));
    EXPECT_EQ(2, reader.GetInt("bonusScarabCount", 0, 0));
    EXPECT_EQ("Amira", reader.GetStr("name", "", 0));
    EXPECT_EQ(0, reader.GetInt("curuser", -1, -1));
}

TEST_F(PrefsTest, AnUnreadableStoreIsSetAsideAndAFreshOneUsed) {
    std::string valid;
    {
        TPrefs prefs(true);
        // Unflushed, so the 400 values of 200 bytes go to disk together with the name written
        // next. They make the file span many pages, which the cuts below rely on.
        for (int i = 0; i < 400; ++i) prefs.SetStr("key" + std::to_string(i), std::string(200, 'v'), -1, false);
        prefs.SetStr("name", "Amira", 0);
    }
    valid = ReadAll(home_ / "prefs.db");
    ASSERT_GT(valid.size(), 8192u);

    struct Case {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"garbage", std::string(5000, '\x5a')},
        {"truncated", valid.substr(0, valid.size() / 2)},
        {"header only", valid.substr(0, 100)},
        {"cut mid-page", valid.substr(0, 4096 + 1000)},
    };
    size_t n = 0;
    for (const Case& c : cases) {
        // Replaces the healthy store left by the previous round, so each round adds exactly one
        // file to those set aside.
        home_.Write("prefs.db", c.bytes);
        {
            TPrefs prefs(true);
            EXPECT_EQ(0, prefs.GetNumUsers()) << c.what;
            EXPECT_EQ("", prefs.GetStr("name", "", 0)) << c.what;
            prefs.SetStr("name", "Fresh", 0);
        }
        EXPECT_EQ(++n, SetAside().size()) << c.what;  // earlier ones are kept
        TPrefs reopened(true);
        EXPECT_EQ("Fresh", reopened.GetStr("name", "", 0)) << c.what;
    }
}

TEST_F(PrefsTest, AStoreOfAnotherLayoutIsSetAsideAnEmptyFileIsNot) {
    // A database, but not one of ours: a "prefs" table with other columns.
    sqlite3* db = nullptr;
    ASSERT_EQ(SQLITE_OK, sqlite3_open((home_ / "prefs.db").c_str(), &db));
    ASSERT_EQ(SQLITE_OK, sqlite3_exec(db, "CREATE TABLE prefs (a, b); INSERT INTO prefs VALUES (1, 2)",
                                      nullptr, nullptr, nullptr));
    sqlite3_close(db);
    {
        TPrefs prefs(true);
        EXPECT_EQ(1, SetAside().size());
        prefs.SetInt("x", 1, -1);
    }
    EXPECT_EQ(1, TPrefs(true).GetInt("x", 0, -1));

    // Removes the file set aside in the first half, so the last check speaks for the empty file
    // alone.
    std::filesystem::remove_all(home_.path());
    home_.Write("prefs.db", "");  // an empty file is an empty store
    TPrefs(true).SetInt("x", 2, -1);
    EXPECT_TRUE(SetAside().empty());
    EXPECT_EQ(2, TPrefs(true).GetInt("x", 0, -1));
}

TEST_F(PrefsTest, AKilledWriterLeavesAConsistentStore) {
    {
        // The scope also closes this connection before the fork, as an SQLite connection must not
        // be carried into a child process.
        TPrefs prefs(true);  // create the file before the race
        prefs.SetInt("counter", 0, -1);
    }
    // The writer says when its first pair is stored, so a loaded machine cannot
    // kill it before it wrote anything; the kill then lands mid-write at a random point.
    int written[2];
    ASSERT_EQ(0, pipe(written));
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(written[0]);
        TPrefs prefs(true);
        for (int i = 1;; ++i) {
            // Counter is flushed before mirror, so a kill between the two leaves, say, counter 58
            // with mirror 57. Swapping these lines would break the final check.
            prefs.SetInt("counter", i, -1);
            prefs.SetStr("mirror", std::to_string(i), -1);
            if (i == 1 && write(written[1], "1", 1) != 1) _exit(1);
        }
    }
    // While the parent held its own copy of the write end, the read below would never see end of
    // file if the child died early, and the test would hang.
    close(written[1]);
    char first = 0;
    const bool started = read(written[0], &first, 1) == 1;
    close(written[0]);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    // Checked only after the child is killed and reaped, so a failure here leaves no writer
    // running in the background.
    ASSERT_TRUE(started);
    ASSERT_TRUE(WIFSIGNALED(status));

    TPrefs prefs(true);
    EXPECT_TRUE(SetAside().empty());
    int counter = prefs.GetInt("counter", -1, -1);
    int mirror = prefs.GetStr("mirror", "0", -1).to_int();
    EXPECT_GE(counter, 1);
    EXPECT_TRUE(mirror == counter || mirror == counter - 1) << counter << " " << mirror;
}

// Numbers the game never writes (a damaged or edited store) read as the end of
// the int range they passed, never as a small plausible value.
TEST_F(PrefsTest, AStoredNumberBeyondIntReadsAsTheEndItPassed) {
    const struct {
        const char* stored;
        int read;
    } cases[] = {
        {"1099511627776", INT_MAX},         // 2^40, which a cut to 32 bits reads as 0
        {"4294967296", INT_MAX},            // 2^32
        {"4294967295", INT_MAX},            // a cut to 32 bits reads -1
        {"-1099511627776", INT_MIN},
        {"9223372036854775807", INT_MAX},
        {"-1", -1},
        {"2147483647", INT_MAX},
        {"-2147483648", INT_MIN},
        {"750", 750},
    };
    {
        TPrefs prefs(true);
        prefs.SetStr("name", "Amira", 0);
    }
    sqlite3* db = nullptr;
    ASSERT_EQ(SQLITE_OK, sqlite3_open((home_.path() + "/prefs.db").c_str(), &db));
    int i = 0;
    for (const auto& c : cases) {
        // Plain SQL can store numbers that do not fit an int. The values are given by position, so
        // a change to the columns of the prefs table must be repeated here.
        const std::string sql = "INSERT OR REPLACE INTO prefs VALUES (0, 'n" + std::to_string(i++) + "', 0, " + c.stored + ")";
        ASSERT_EQ(SQLITE_OK, sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr)) << sql;
    }
    sqlite3_close(db);
    TPrefs prefs(true);
    // Keys are numbered in table order in both loops, so n0 is 2^40 and n8 is 750; the count must
    // restart at 0.
    i = 0;
    for (const auto& c : cases) {
        const str key = ("n" + std::to_string(i++)).c_str();
        EXPECT_EQ(c.read, prefs.GetInt(key, 0, 0)) << c.stored;
        EXPECT_TRUE(prefs.HasInt(key, 0));
    }
}

// The home folder is set although nothing should be written there, so that a file made by mistake
// would be found.
TEST(PrefsMemoryTest, AMemoryStoreKeepsValuesForItsLifeOnly) {
    TempDir home;
    BwSetHomeDir(home.path());
    {
        TPrefs prefs(false);
        prefs.SetStr("name", "Amira", 0);
        EXPECT_EQ("Amira", prefs.GetStr("name", "", 0));
        EXPECT_EQ("", prefs.GetFilePath());
    }
    EXPECT_FALSE(std::filesystem::exists(home / "prefs.db"));
    BwSetHomeDir("");
}

}  // namespace
