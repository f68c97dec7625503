/*
 * Tests the str class where plain C strings would be risky to handle: null pointers, text that is
 * no number, and positions outside the text. Such input gives empty text, zero or npos.
 */
#include <gtest/gtest.h>

#include <map>

#include "bwlib/str.h"

namespace {

TEST(StrTest, NullTextIsEmptyAndNumbersOfEmptyTextAreZero) {
    const char* none = nullptr;
    EXPECT_EQ(str(none), "");
    EXPECT_EQ(str(none, 4), "");
    EXPECT_EQ(str("ab") + none, "ab");
    // Reading a number stops at the first character that does not fit: "-7 points" gives -7, and
    // "2.5" gives 2 as an int.
    struct Case {
        const char* text;
        int i;
        float f;
    } cases[] = {{"", 0, 0}, {"32", 32, 32}, {"-7 points", -7, -7}, {"2.5", 2, 2.5f}, {"abc", 0, 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(str(c.text).to_int(), c.i) << c.text;
        EXPECT_FLOAT_EQ(str(c.text).to_float(), c.f) << c.text;
    }
}

TEST(StrTest, SearchesAndCutsStayInsideTheText) {
    str name("Amira|Ra");
    EXPECT_EQ(name.find('|'), 5);
    EXPECT_EQ(name.find("Ra"), 6);
    EXPECT_EQ(name.find('x'), str::npos);
    // The text has 8 characters, so a search from 40 starts past the end and finds nothing.
    EXPECT_EQ(name.find('A', 40), str::npos);
    EXPECT_EQ(name.substr(0, name.find('|')), "Amira");
    EXPECT_EQ(name.substr(6), "Ra");
    EXPECT_EQ(name.substr(6, 40), "Ra");
    EXPECT_EQ(name.substr(40), "");
    EXPECT_EQ(name.downcase(), "amira|ra");
    EXPECT_EQ(str::format("button%d", 3), "button3");
    EXPECT_EQ(str::format("%02x%02x%02x%02x", 255, 0, 16, 1), "ff001001");
    EXPECT_EQ(str::format("DoModal('%s');", "a.lua"), "DoModal('a.lua');");
    std::map<str, int> keys{{"b", 2}, {"a", 1}};
    EXPECT_EQ(keys.begin()->first, "a");
}

TEST(StrTest, IndexingPastTheEndReadsZeroOnAnyString) {
    str text("ab");
    const str& same = text;
    // The index equal to the length, 2, counts as outside too. Const and non-const access are
    // separate overloads and must agree.
    for (int i : {-1, 2, 100}) {
        EXPECT_EQ(same[i], '\0') << i;
        EXPECT_EQ(text[i], '\0') << i;
    }
    str empty;
    EXPECT_EQ(empty[0], '\0');
    text[1] = 'c';
    text[5] = 'x';  // out of range: goes nowhere
    EXPECT_EQ(text, "ac");
}

}  // namespace
