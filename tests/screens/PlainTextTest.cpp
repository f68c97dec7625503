#include <gtest/gtest.h>

#include "screens/PlainText.h"

// Names are shown as typed: no markup tag survives, and without the invisible
// joiners the text is the name again.
TEST(PlainText, NoTagSurvivesAndTheTextReadsTheSame)
{
    const char* names[] = {"Amira", "<b>Bast</b>", "<font color='ff0000ff'>x</font>", "a < b", "<<", ""};
    for (const char* name : names) {
        const str shown = PlainText(name);
        EXPECT_LT(shown.find("<b"), 0) << name;
        EXPECT_LT(shown.find("</"), 0) << name;
        EXPECT_LT(shown.find("<f"), 0) << name;
        std::string back = shown.c_str();
        for (size_t at; (at = back.find("\xE2\x81\xA0")) != std::string::npos;) back.erase(at, 3);
        EXPECT_EQ(back, name);
    }
}
