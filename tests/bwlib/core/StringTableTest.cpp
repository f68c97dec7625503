/*
 * Tests TStringTable, which loads texts by key from XML files and fills numbered places in them
 * with up to five arguments here. A key without a text comes back as itself. The fixture searches
 * the core fixtures first and then extra_, where tests put files of their own.
 */
#include <gtest/gtest.h>

#include "FixtureRoots.h"
#include "bwlib/stringtable.h"

namespace {

class StringTableTest : public FixtureRoots {};

TEST_F(StringTableTest, TextsByKeyWithArgumentsAndTheKeyForMissingOnes) {
    TStringTable table;
    EXPECT_EQ("windowtitle", table.GetString("windowtitle"));  // before loading
    ASSERT_TRUE(table.LoadStringTable("strings.xml"));
    EXPECT_EQ("Dunehold", table.GetString("windowtitle", "", "", "", "", ""));
    // "%9" has no argument and stays as written. Arguments left out, as two checks further down,
    // are filled in as empty text.
    EXPECT_EQ("Amira, your rank is 3 (50% of %9)", table.GetString("yourRankIs", "Amira", "3", "50"));
    // The result is reversed because places are filled by number, not in order of appearance.
    EXPECT_EQ("54321", table.GetString("all", "1", "2", "3", "4", "5"));
    EXPECT_EQ(", your rank is  (% of %9)", table.GetString("yourRankIs"));
    EXPECT_EQ("nosuchkey", table.GetString("nosuchkey", "x"));
    EXPECT_EQ("", table.GetString(""));
}

TEST_F(StringTableTest, ABadFileLeavesTheTableAsItWas) {
    extra_.Write("strings_fr.xml", "<strings><string key=\"windowtitle\">Dunehold FR</string></strings>");
    // This file is well formed, but its root is not "strings", so its key must not get in.
    extra_.Write("other.xml", "<texts><string key=\"windowtitle\">wrong</string></texts>");
    TStringTable table;
    ASSERT_TRUE(table.LoadStringTable("strings.xml"));
    EXPECT_FALSE(table.LoadStringTable("missing.xml"));
    EXPECT_FALSE(table.LoadStringTable("broken.xml"));
    EXPECT_FALSE(table.LoadStringTable("other.xml"));
    EXPECT_EQ("Dunehold", table.GetString("windowtitle"));
    // Loading adds to the table: windowtitle is replaced.
    ASSERT_TRUE(table.LoadStringTable("strings_fr.xml"));
    EXPECT_EQ("Dunehold FR", table.GetString("windowtitle"));
    EXPECT_EQ("54321", table.GetString("all", "1", "2", "3", "4", "5"));  // earlier keys stay
}

}  // namespace
