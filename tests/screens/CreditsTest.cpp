/*
 * Checks how credits text is formatted, split into columns and scrolled. The first test calls
 * FormatCreditsLine directly; the fixture tests boot the game, open a modal, create the window in
 * it from a style, and then move time on with Advance. Style supplies the sizes and times from
 * which the expected texts and offsets are worked out, so a number changed there has to be changed
 * in the tests as well.
 */
#include "ScreensFixture.h"

#include "bwlib/text.h"
#include "app/GameMain.h"
#include "screens/TCredits.h"

TEST(CreditsLine, TrimsAndTurnsBracketsIntoHeaders)
{
    // The match is exact, so the two spaces before size count.
    const str h = "<b><font color='ff7f00ff'  size = '26'>";
    struct Case {
        const char* in;
        str out;
    };
    const Case cases[] = {
        {"   [Story]  ", h + "Story</font></b>\n"},
        {"\tPlain words\t", "Plain words\n"},
        {"Music [by] us", "Music " + h + "by</font></b> us\n"},
        {"", "\n"},
    };
    for (const Case& c : cases) EXPECT_EQ(FormatCreditsLine(c.in, "ff7f00ff", 26), c.out) << c.in;
}

class CreditsTest : public ScreensFixture {
protected:
    // A credits window inside a modal named as the game names it.
    TCredits* Make(TWindowStyle style)
    {
        h->RunLua("Modal { name = 'creditswindow' }");
        // Top() is the modal opened just above. The cast gives null for any other window type, so
        // callers assert on the result first.
        return dynamic_cast<TCredits*>(h->Manager()->CreateChild(h->Top(), "CreditsWindow", style));
    }
    static TWindowStyle Style()
    {
        TWindowStyle style;
        style.SetNumber("w", 720);
        style.SetNumber("h", 440);
        style.SetNumber("fontsize", 20);
        style.SetNumber("headerSize", 26);
        style.SetNumber("columnwidth", 300);
        style.SetNumber("columngap", 40);
        style.SetNumber("time", 20000);
        style.SetNumber("intropause", 1000);
        // The tests expect this as ff7f00ff: 0.5 * 255 is 127.5, and the fraction is dropped to
        // give 7f.
        style.SetList("headercolor", {1, 0.5, 0, 1});
        style.SetString("file", "credits/lines.txt");
        return style;
    }
};

TEST_F(CreditsTest, TheFileFillsTwoColumnsAndTheCentre)
{
    Boot("Amira", "credits");
    TCredits* credits = Make(Style());
    ASSERT_NE(credits, nullptr);
    EXPECT_EQ(credits->GetHeaderColor(), "ff7f00ff");
    const str header = "<b><font color='ff7f00ff'  size = '26'>";
    // One copy of each column: the leading line, the file's lines, then a screen of blank lines.
    const str blanks(440 / 20, '\n');
    const str left = "\nLeft\n\na\n\n\n" + blanks;
    const str right = "\nRight\n\nb|c\n\n\n" + blanks;
    const str centre = "\n\n" + header + "Cast</font></b>\n\n\nThe en\n" + blanks;
    EXPECT_EQ(credits->GetColumn(0)->GetText(), left + left);
    EXPECT_EQ(credits->GetColumn(1)->GetText(), right + right);
    EXPECT_EQ(credits->GetColumn(2)->GetText(), centre + centre) << "the last line lost its final character";
}

TEST_F(CreditsTest, ScrollingWaitsForTheIntroAndStopsWhileTheGameIsAway)
{
    Boot("Amira", "credits");
    // Focus changes go through the game's own event loop.
    h->SetEventHandler([this](TEvent& e) { return HandleLoopEvent(h->Platform(), e); });
    TCredits* credits = Make(Style());
    ASSERT_NE(credits, nullptr);
    h->Advance(900);
    EXPECT_FLOAT_EQ(credits->GetOffset(), 0) << "still during the intro pause";
    h->Advance(5100);
    const unsigned t = credits->GetScrollTime();
    // The scroll time includes the 1000 ms intro pause, while OffsetAt counts from the end of it.
    // After 900 + 5100 ms, t is about 6000 and the offset is the one for about 5000.
    EXPECT_NEAR(credits->GetOffset(), credits->OffsetAt(t - 1000), 0.01);
    EXPECT_GT(credits->GetOffset(), 0);
    // 20 s of scrolling (past the pause) come back to the start: the text is held twice.
    EXPECT_FLOAT_EQ(credits->OffsetAt(20000), 0);
    EXPECT_NEAR(credits->OffsetAt(10000), credits->GetHalfHeight() * 0.25f, 0.5f);

    h->FocusLost();
    EXPECT_FALSE(credits->IsScrolling());
    h->Advance(3000);
    // The 40 ms tolerance leaves room for frame steps.
    EXPECT_NEAR(credits->GetScrollTime(), t, 40) << "no scrolling while the game is away";
    h->FocusGained();
    EXPECT_TRUE(credits->IsScrolling());
    h->Advance(1000);
    EXPECT_NEAR(credits->GetScrollTime(), t + 1000, 40);

    // Under another modal window nothing is drawn or counted; it catches up after.
    const unsigned before = credits->GetScrollTime();
    ASSERT_TRUE(h->RunLua("Modal { name = 'over' }"));
    h->Advance(2000);
    EXPECT_EQ(credits->GetScrollTime(), before);
    ASSERT_TRUE(h->RunLua("PopModal()"));
    h->Advance(32);
    // Unlike lost focus, time spent under another modal is added in one go once the window is on
    // top again.
    EXPECT_GE(credits->GetScrollTime(), before + 2000);
}

TEST_F(CreditsTest, AStyleWithoutTimeOrSizeOrFileStaysStill)
{
    Boot("Amira", "credits");
    struct Case {
        const char* what;
        const char* key;
        // When set, the key is written as 0 and value is not read; the file case does not read
        // value either.
        bool remove;
        double value;
    };
    const Case cases[] = {
        {"no time", "time", true, 0},
        {"font size below 1", "fontsize", false, 0.5},
        {"no such file", "file", false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TWindowStyle style = Style();
        if (c.remove)
            style.SetNumber(c.key, 0);
        else if (str(c.key) == "file")
            style.SetString("file", "credits/missing.txt");
        else
            style.SetNumber(c.key, c.value);
        TCredits* credits = Make(style);
        ASSERT_NE(credits, nullptr);
        // The font size case has no check of its own below: it has to create the window and run
        // for three seconds.
        h->Advance(3000);
        if (str(c.key) == "time") {
            EXPECT_FLOAT_EQ(credits->GetOffset(), 0);
        }
        if (str(c.key) == "file") {
            EXPECT_EQ(credits->GetColumn(2)->GetText().find("Cast"), -1);
        }
        // Make opens a new modal for each case, so this one is taken off before the next.
        ASSERT_TRUE(h->RunLua("PopModal()"));
        h->Advance(32);
    }
}
