/*
 * Tests TFile, which reads and writes whole blocks, and the line reader made of bw_open, bw_gets
 * and bw_close. The fixture points the data roots and the home folder at two temporary folders:
 * names starting with "common:" land in home_, while the line reader finds plain names in data_.
 * After each test the earlier data roots come back and the home setting is emptied.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "TempDir.h"
#include "bwlib/files.h"

namespace {

class FilesTest : public ::testing::Test {
protected:
    // The old roots are read before they are replaced. The other way round, TearDown would put
    // back a folder that is about to be removed.
    void SetUp() override {
        savedRoots_ = BwDataRoots();
        BwSetDataRoots({data_.path()});
        BwSetHomeDir(home_.path());
    }
    void TearDown() override {
        BwSetDataRoots(savedRoots_);
        BwSetHomeDir("");
    }
    TempDir data_, home_;
    std::vector<std::string> savedRoots_;
};

TEST_F(FilesTest, CommonFileRoundTripsAndReplacesTheOldOneWhole) {
    unsigned char table[192];
    // Byte values 0 to 191 occur once each, so a zero, line feed or carriage return altered on the
    // way shows up in the memcmp below.
    for (int i = 0; i < 192; ++i) table[i] = static_cast<unsigned char>(i);

    TFile out;
    ASSERT_TRUE(out.Open("common:highscores.txt", TFile::kWrite));
    EXPECT_EQ(192, out.Write(table, 192));
    EXPECT_EQ(0, out.Read(table, 1));  // not open for reading
    EXPECT_TRUE(out.Close());
    EXPECT_FALSE(std::filesystem::exists(home_ / "highscores.txt.tmp"));

    TFile in;
    ASSERT_TRUE(in.Open("common:HIGHSCORES.txt", TFile::kRead));
    EXPECT_EQ(192, in.Size());
    unsigned char back[200];
    // Asking for 200 bytes of a 192 byte file gives the count really read.
    EXPECT_EQ(192, in.Read(back, 200));
    EXPECT_EQ(0, std::memcmp(table, back, 192));
    in.Close();

    // Overwriting: the new contents only, no leftovers of the longer old file.
    ASSERT_TRUE(out.Open("common:highscores.txt", TFile::kWrite));
    out.Write("short", 5);
    out.Close();
    EXPECT_EQ("short", ReadAll(home_ / "highscores.txt"));
}

TEST_F(FilesTest, OpeningWhatIsNotThereFailsQuietly) {
    TFile f;
    EXPECT_FALSE(f.Open("common:missing.txt", TFile::kRead));
    EXPECT_FALSE(f.IsOpen());
    char buf[4];
    EXPECT_EQ(0, f.Read(buf, 4));
    EXPECT_EQ(0, f.Write(buf, 4));
    EXPECT_EQ(-1, f.Size());
    EXPECT_FALSE(f.Close());
    EXPECT_FALSE(f.Open("common:../outside.txt", TFile::kWrite));
    EXPECT_FALSE(f.Open("common:x.txt", 7));
}

// Collects lines until bw_gets returns null. A file that does not open gives the one entry
// "<null>", so it cannot pass for an empty file, which gives none. Each line is copied into a
// string before the next call reuses the buffer.
std::vector<std::string> ReadLines(const std::string& path, int size) {
    std::vector<std::string> lines;
    BwFile* f = bw_open(path, 1);
    if (!f) return {"<null>"};
    std::vector<char> buf(static_cast<size_t>(size));
    while (char* line = bw_gets(buf.data(), size, f)) lines.push_back(line);
    bw_close(f);
    return lines;
}

TEST_F(FilesTest, GetsReadsLinesLikeFgetsWithCrLfAsLf) {
    // size counts the closing zero: with 4, "abcdefg\n" comes out as "abc", "def" and "g\n". With
    // 3, "ab" fills the buffer, and the CR LF pair left over must still arrive as a single "\n".
    struct Case {
        const char* bytes;
        int size;
        std::vector<std::string> lines;
    } cases[] = {
        {"one\ntwo\n", 1024, {"one\n", "two\n"}},
        {"one\ntwo", 1024, {"one\n", "two"}},  // no final line break
        {"one\r\ntwo\r\n", 1024, {"one\n", "two\n"}},
        {"a\rb\r", 1024, {"a\rb\r"}},  // a lone carriage return is kept
        {"\n\n", 1024, {"\n", "\n"}},
        {"", 1024, {}},
        {"abcdefg\n", 4, {"abc", "def", "g\n"}},
        {"ab\r\n", 3, {"ab", "\n"}},
    };
    int n = 0;
    for (const Case& c : cases) {
        std::string name = "credits" + std::to_string(n++) + ".txt";
        data_.Write(name, c.bytes);
        EXPECT_EQ(c.lines, ReadLines(name, c.size)) << name;
    }
}

TEST_F(FilesTest, GetsOnANullHandleOrTinyBufferGivesNull) {
    char buf[8];
    EXPECT_EQ(nullptr, bw_open("Credits/missing.txt", 1));
    EXPECT_EQ(nullptr, bw_gets(buf, 8, nullptr));
    bw_close(nullptr);
    data_.Write("c.txt", "text\n");
    BwFile* f = bw_open("C.TXT", 1);
    ASSERT_NE(nullptr, f);
    // A buffer of 1 holds the closing zero only. The two refused calls must not use up any text,
    // because the whole line is still expected after them.
    EXPECT_EQ(nullptr, bw_gets(buf, 1, f));
    EXPECT_EQ(nullptr, bw_gets(nullptr, 8, f));
    EXPECT_STREQ("text\n", bw_gets(buf, 8, f));
    bw_close(f);
}

}  // namespace
