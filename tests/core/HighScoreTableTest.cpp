/*
 * Checks the high-score table both as a ranked list and as the 192-byte image it is stored in.
 * Most tests set up a table with Fill, which goes through FromBytes, change it with InsertFor or
 * RenameEntry, and compare the ten entries with ExpectTable, which reads them back through Rows.
 * The later tests turn to the bytes themselves: their layout, damaged images, and the round trip
 * through the file. HighScoreTable is one shared instance, so the fixture clears it before each
 * test.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "CoreTestHome.h"
#include "bwlib/files.h"
#include "core/HighScoreTable.h"

namespace {

// The name is borrowed: it points to a literal or into the keep list that Rows fills, and that
// list must outlive the row.
struct Row {
    const char* name;
    int score;
};

// Rows may hold at most ten entries: an eleventh name would start at byte 150 and run into the
// scores at 152.
void Fill(HighScoreTable& t, const std::vector<Row>& rows)
{
    // Built through the file image, the way the game reads a table.
    uint8_t image[HighScoreTable::kFileSize] = {};
    for (size_t i = 0; i < rows.size(); ++i) {
        // Copying at most 14 bytes into the zeroed 15-byte field leaves the last byte as the
        // terminator, even for a longer name.
        std::strncpy(reinterpret_cast<char*>(image + 15 * i), rows[i].name, 14);
        uint32_t u = static_cast<uint32_t>(rows[i].score);
        for (int b = 0; b < 4; ++b) image[152 + 4 * i + b] = static_cast<uint8_t>(u >> (8 * b));
    }
    t.FromBytes(image, sizeof image);
}

std::vector<Row> Rows(const HighScoreTable& t, std::vector<std::string>& keep)
{
    std::vector<Row> out;
    // The list gets its full size before any pointer is taken; growing it inside the loop could
    // move the strings and leave earlier rows pointing at freed memory.
    keep.assign(HighScoreTable::kEntries, "");
    for (int i = 0; i < HighScoreTable::kEntries; ++i) {
        str name;
        int score = 0;
        t.Get(i, name, score);
        keep[i] = name.std();
        out.push_back({keep[i].c_str(), score});
    }
    return out;
}

// Entries past the end of the expected list must be free, with an empty name and score 0, so a
// short list also proves that nothing extra entered the table.
void ExpectTable(const HighScoreTable& t, const std::vector<Row>& expected, const char* label)
{
    std::vector<std::string> keep;
    std::vector<Row> got = Rows(t, keep);
    for (int i = 0; i < HighScoreTable::kEntries; ++i) {
        Row want = i < static_cast<int>(expected.size()) ? expected[i] : Row{"", 0};
        EXPECT_EQ(std::string(want.name), std::string(got[i].name)) << label << ", entry " << i;
        EXPECT_EQ(want.score, got[i].score) << label << ", entry " << i;
    }
}

class HighScoreTableTest : public CoreTestHome {
protected:
    void SetUp() override
    {
        CoreTestHome::SetUp();
        HighScoreTable::GetInstance().Clear();
    }
};

}  // namespace

TEST_F(HighScoreTableTest, InsertRules)
{
    struct Case {
        const char* label;
        std::vector<Row> before;
        const char* player;
        int score;
        std::vector<Row> after;
    };
    const std::vector<Row> full = {{"a", 100}, {"b", 90}, {"c", 80}, {"d", 70}, {"e", 60},
                                   {"f", 50},  {"g", 40}, {"h", 30}, {"i", 20}, {"j", 15}};
    // In the jump case P stands at index 7 with 45 and scores 90. An equal score ranks below the
    // older one, so P lands at index 3, under c. Entries d to g move from 3..6 to 4..7, the last
    // of them over P's old place, and h and i stay at 8 and 9. The same tie rule keeps a score of
    // 15 out of the full table: it would rank below j.
    const std::vector<Case> cases = {
        {"first score of an empty table", {}, "Amira", 20, {{"Amira", 20}}},
        {"an equal score goes below", {{"Amira", 20}}, "Bek", 20, {{"Amira", 20}, {"Bek", 20}}},
        {"a better score moves the player up",
         {{"Amira", 20}, {"Bek", 20}}, "Bek", 30, {{"Bek", 30}, {"Amira", 20}}},
        {"a worse score than the player's own entry changes nothing",
         {{"x", 100}, {"y", 55}, {"P", 50}}, "P", 40, {{"x", 100}, {"y", 55}, {"P", 50}}},
        {"the own entry improves in place",
         {{"x", 100}, {"y", 55}, {"P", 50}}, "P", 52, {{"x", 100}, {"y", 55}, {"P", 52}}},
        {"passing an entry moves it down over the old one",
         {{"x", 100}, {"y", 55}, {"P", 50}}, "P", 60, {{"x", 100}, {"P", 60}, {"y", 55}}},
        {"a jump from entry 7 shifts 3..6 and keeps 8 and 9",
         {{"a", 95}, {"b", 92}, {"c", 90}, {"d", 80}, {"e", 70}, {"f", 60}, {"g", 50}, {"P", 45}, {"h", 40}, {"i", 30}},
         "P", 90,
         {{"a", 95}, {"b", 92}, {"c", 90}, {"P", 90}, {"d", 80}, {"e", 70}, {"f", 60}, {"g", 50}, {"h", 40}, {"i", 30}}},
        {"the lowest score of a full table does not enter", full, "new", 15, full},
        {"one more pushes the last entry out", full, "new", 16,
         {{"a", 100}, {"b", 90}, {"c", 80}, {"d", 70}, {"e", 60}, {"f", 50}, {"g", 40}, {"h", 30}, {"i", 20}, {"new", 16}}},
        {"zero and negative scores never enter", {}, "P", 0, {}},
        {"names are compared exactly", {{"amira", 20}}, "Amira", 30, {{"Amira", 30}, {"amira", 20}}},
    };
    HighScoreTable& t = HighScoreTable::GetInstance();
    for (const Case& c : cases) {
        Fill(t, c.before);
        t.InsertFor(c.player, c.score);
        ExpectTable(t, c.after, c.label);
    }
    Fill(t, {});
    t.InsertFor("P", -5);
    ExpectTable(t, {}, "a negative score");
}

TEST_F(HighScoreTableTest, LongNamesKeepOneEntryPerPlayer)
{
    HighScoreTable& t = HighScoreTable::GetInstance();
    const str longName = "Nefertari-of-the-Nile";  // 21 characters
    // The stored name is only the first 14 characters, so the second and third insert find the
    // player's entry only if the new name is cut before it is compared. Otherwise three entries
    // would appear.
    t.InsertFor(longName, 20);
    t.InsertFor(longName, 30);
    t.InsertFor(longName, 40);
    ExpectTable(t, {{"Nefertari-of-t", 40}}, "a long name fits its field");
    EXPECT_TRUE(t.Contains(longName));
    // Contains ignores letter case, unlike InsertFor, which treats amira and Amira as two players.
    EXPECT_TRUE(t.Contains("NEFERTARI-OF-T"));
    // A UTF-8 letter is never cut in half: 13 ASCII letters and a two-byte letter.
    EXPECT_EQ(str("Abcdefghijklm"), HighScoreTable::FitName("Abcdefghijklm\xC3\xA9"));
    // Twelve ASCII letters and the two-byte letter make exactly 14 bytes, so the letter stays and
    // xyz is dropped. With 13 letters before it the total would be 15, and the whole letter goes.
    EXPECT_EQ(str("Abcdefghijkl\xC3\xA9"), HighScoreTable::FitName("Abcdefghijkl\xC3\xA9xyz"));
}

TEST_F(HighScoreTableTest, RenameAndContains)
{
    HighScoreTable& t = HighScoreTable::GetInstance();
    Fill(t, {{"Amira", 50}, {"Bek", 40}});
    t.RenameEntry("Bek", "Khufu");
    ExpectTable(t, {{"Amira", 50}, {"Khufu", 40}}, "renamed in place");
    t.RenameEntry("Nobody", "X");
    t.RenameEntry("", "X");  // a free entry is nobody's
    ExpectTable(t, {{"Amira", 50}, {"Khufu", 40}}, "unknown names rename nothing");
    EXPECT_TRUE(t.Contains("aMiRa"));
    EXPECT_FALSE(t.Contains("Bek"));
    EXPECT_TRUE(t.Contains(""));  // an empty name matches a free entry

    // An index outside 0 to 9 must leave both outputs alone, so they start with values that no
    // free entry would give.
    str name = "unchanged";
    int score = -7;
    t.Get(10, name, score);
    t.Get(-1, name, score);
    EXPECT_EQ(str("unchanged"), name);
    EXPECT_EQ(-7, score);
}

TEST_F(HighScoreTableTest, FileImageLayout)
{
    HighScoreTable& t = HighScoreTable::GetInstance();
    t.InsertFor("Amira", 300);
    t.InsertFor("Bek", 20);
    uint8_t image[HighScoreTable::kFileSize];
    t.ToBytes(image);
    EXPECT_EQ(0, std::memcmp(image, "Amira\0\0\0\0\0\0\0\0\0\0", 15));
    EXPECT_EQ(0, std::memcmp(image + 15, "Bek\0", 4));
    // Scores are stored lowest byte first: 300 is 0x012C, hence 2C 01 00 00, and 20 follows in the
    // next four bytes.
    const uint8_t scores[8] = {0x2C, 0x01, 0, 0, 20, 0, 0, 0};
    EXPECT_EQ(0, std::memcmp(image + 152, scores, 8));
    // The ten name fields end at byte 150 and the scores begin at 152; the two bytes between stay
    // zero.
    for (int i = 150; i < 152; ++i) EXPECT_EQ(0, image[i]);
    for (int i = 160; i < 192; ++i) EXPECT_EQ(0, image[i]) << i;
}

TEST_F(HighScoreTableTest, BadImagesLoadClean)
{
    HighScoreTable& t = HighScoreTable::GetInstance();

    // A name field without its NUL runs into the next field: cut at 14 characters.
    uint8_t image[HighScoreTable::kFileSize] = {};
    std::memset(image, 'A', 30);  // names 0 and 1 fill their fields completely
    // Both names are cut to the same 14 letters, so they count as one player. The first entry
    // keeps its 50 and the one with 40 is dropped.
    image[152] = 50;
    image[156] = 40;
    t.FromBytes(image, sizeof image);
    ExpectTable(t, {{"AAAAAAAAAAAAAA", 50}}, "no terminating zero (the repeat is dropped)");

    // A short file: what is there is read, the rest stays clear.
    Fill(t, {});
    // Twenty bytes cover the first name but end long before the scores at 152, so Amira has a
    // score of 0 and the entry is treated as free.
    uint8_t shortImage[20] = {};
    std::memcpy(shortImage, "Amira", 5);
    t.FromBytes(shortImage, sizeof shortImage);
    ExpectTable(t, {}, "a name without its score");

    // Garbage: out of order, free names with scores, control characters.
    uint8_t garbage[HighScoreTable::kFileSize];
    // The pattern is fixed, so a failure can be repeated. The checks below ask for no particular
    // entries, only for the rules that hold in any loaded table: names of at most 14 bytes, no
    // control characters, falling scores, and no score without a name.
    for (int i = 0; i < HighScoreTable::kFileSize; ++i) garbage[i] = static_cast<uint8_t>(i * 37 + 11);
    t.FromBytes(garbage, sizeof garbage);
    std::vector<std::string> keep;
    std::vector<Row> rows = Rows(t, keep);
    for (int i = 0; i < HighScoreTable::kEntries; ++i) {
        EXPECT_LE(std::strlen(rows[i].name), 14u);
        for (const char* p = rows[i].name; *p; ++p) EXPECT_GE(static_cast<unsigned char>(*p), 0x20);
        if (i > 0) {
            EXPECT_GE(rows[i - 1].score, rows[i].score);
        }
        if (rows[i].name[0] == 0) {
            EXPECT_EQ(0, rows[i].score);
        }
    }
    t.InsertFor("Amira", 5);  // still a working table
}

TEST_F(HighScoreTableTest, LoadCreatesTheFileAndSaveRoundTrips)
{
    HighScoreTable& t = HighScoreTable::GetInstance();
    const std::string path = BwResolveWritePath("common:highscores.txt");
    // Without a file, Load has to write an empty table of 192 zero bytes.
    std::remove(path.c_str());

    t.Load();
    std::ifstream created(path, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(created)), std::istreambuf_iterator<char>());
    EXPECT_EQ(std::string(192, '\0'), bytes);

    t.InsertFor("Amira", 120);
    t.InsertFor("Bek", 80);
    t.Save();
    // Clearing between Save and Load makes sure the entries compared below come from the file and
    // not from memory.
    t.Clear();
    t.Load();
    ExpectTable(t, {{"Amira", 120}, {"Bek", 80}}, "saved and loaded");

    // Loading cleans only what the game never writes: a full table with ties,
    // names that differ only in letter case and 14-character names comes back
    // byte for byte.
    {
        const std::vector<Row> full = {{"Nefertari-of-t", 90}, {"amira", 90}, {"Amira", 90}, {"Bek", 70},
                                       {"Chione", 70},         {"Djedi", 50}, {"Ebo", 40},   {"Femi", 30},
                                       {"Gamal", 30},          {"Hapi", 1}};
        Fill(t, full);
        ExpectTable(t, full, "a full table read from its image");
        uint8_t before[HighScoreTable::kFileSize];
        t.ToBytes(before);
        t.Save();
        t.Clear();
        t.Load();
        uint8_t after[HighScoreTable::kFileSize];
        t.ToBytes(after);
        EXPECT_EQ(0, std::memcmp(before, after, sizeof before));
        // The two entries are put back because the next block builds its file from the table in
        // memory.
        t.Clear();
        t.InsertFor("Amira", 120);
        t.InsertFor("Bek", 80);
    }

    // A file of the wrong length: a long one is read up to its 192 bytes, a
    // short one only as far as it goes.
    {
        // The stream lives in its own block so that it is closed, and its bytes are written out,
        // before Load opens the file.
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        uint8_t image[192];
        t.ToBytes(image);
        out.write(reinterpret_cast<const char*>(image), 192);
        out << "trailing junk that is not part of the table";
    }
    t.Clear();
    t.Load();
    ExpectTable(t, {{"Amira", 120}, {"Bek", 80}}, "a long file");
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << "Amira";
    }
    t.Clear();
    t.Load();
    ExpectTable(t, {}, "a short file");
}
