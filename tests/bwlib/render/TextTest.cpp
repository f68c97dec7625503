#include "RenderFixture.h"

#include <string>

#include "bwlib/text.h"
#include "render/FontCache.h"
#include "render/TextMarkup.h"

namespace {

const char* const kFont = "HiddenObject/UI/Font/Requiem.mvec";  // not in any data root: the fallback font

class TextTest : public RenderTest {
protected:
    // The box of lit (not black) pixels inside an area of the finished frame.
    TRect Lit(const TRect& area) {
        TRect box(area.right, area.bottom, area.left, area.top);
        for (int y = area.top; y < area.bottom; ++y)
            for (int x = area.left; x < area.right; ++x) {
                unsigned p = 0;
                display->ReadPixel(x, y, p);
                if ((p & 0xFFFFFF) == 0) continue;
                box.left = std::min(box.left, x);
                box.top = std::min(box.top, y);
                box.right = std::max(box.right, x + 1);
                box.bottom = std::max(box.bottom, y + 1);
            }
        return box;
    }
    static bool Empty(const TRect& r) { return r.right <= r.left; }
};

TEST_F(TextTest, SpriteWrapsToItsBoxAndHonoursLineBreaks) {
    boost::shared_ptr<TTextSprite> one = TTextSprite::Create(400, 100, 0, kFont, 20, TColor(1, 1, 1, 1));
    one->SetText("Amira");
    int lineHeight = one->GetTextHeight();
    ASSERT_GT(lineHeight, 15);

    boost::shared_ptr<TTextSprite> wrapped = TTextSprite::Create(120, 200, 0, kFont, 20, TColor(1, 1, 1, 1));
    wrapped->SetText("the scarab sleeps under the sand of the old river");
    EXPECT_GE(wrapped->GetTextHeight(), 3 * lineHeight);
    EXPECT_LE(wrapped->GetTextWidth(), 120);

    struct { const char* text; int lines; } breaks[] = {
        {"a\nb", 2}, {"a\n\nb", 3}, {"a\n", 1}, {"\na", 2}, {"", 0},
    };
    for (const auto& b : breaks) {
        one->SetText(b.text);
        EXPECT_EQ(one->GetTextHeight(), b.lines * lineHeight) << b.text;
    }
    // A new box lays the text out again.
    one->SetText("the scarab sleeps under the sand");
    int before = one->GetTextHeight();
    one->SetTextRect(60, 100);
    EXPECT_GT(one->GetTextHeight(), before);
}

// Text is rendered once per change: drawing again, or setting the same text or
// colour, keeps the picture; a new text makes a new one.
TEST_F(TextTest, RenderedTextIsKeptUntilItChanges) {
    boost::shared_ptr<TTextSprite> label = TTextSprite::Create(200, 50, 0, kFont, 20, TColor(1, 1, 1, 1));
    label->SetText("Score 10");
    label->Draw();
    boost::shared_ptr<TTexture> first = label->GetTexture();
    ASSERT_TRUE(first);
    label->SetText("Score 10");
    label->SetColor(TColor(1, 1, 1, 1));
    label->Draw();
    EXPECT_EQ(label->GetTexture().get(), first.get());
    label->SetText("Score 20");
    label->Draw();
    EXPECT_NE(label->GetTexture().get(), first.get());
}

// A centred box of 200 x 100 on (400, 300) with flag 1: every line is centred
// on x = 400 and the block on y = 300; rotation turns it about the same point.
TEST_F(TextTest, SpriteBoxIsCentredOnItsPosition) {
    boost::shared_ptr<TTextSprite> label = TTextSprite::Create(200, 100, kTextCenter, kFont, 24, TColor(1, 1, 1, 1));
    label->SetText("Dune\nhold of kings");
    label->GetDrawSpec().matrix.SetTranslation(TVec2(400, 300));
    label->Draw(TDrawSpec(TVec2(0, 0)));
    Finish();
    TRect lit = Lit(TRect(250, 200, 550, 400));
    ASSERT_FALSE(Empty(lit));
    EXPECT_NEAR((lit.left + lit.right) / 2.0, 400.0, 3.0);
    EXPECT_NEAR((lit.top + lit.bottom) / 2.0, 300.0, 8.0);  // glyph boxes sit a little off their line boxes
    EXPECT_LE(lit.right - lit.left, 200);
    // The short first line is centred too: its pixels lie around x = 400.
    TRect first = Lit(TRect(250, lit.top, 550, lit.top + 10));
    EXPECT_NEAR((first.left + first.right) / 2.0, 400.0, 3.0);
    EXPECT_LT(first.right - first.left, lit.right - lit.left);
}

TEST_F(TextTest, GraphicDrawsFromItsTopLeftAndReportsTightBounds) {
    TTextGraphic* g = TTextGraphic::Create("Amira\nwins", 300, 100, 0, kFont, 20, TColor(1, 1, 0, 1));
    TRect bounds = g->GetTextBounds(1.0f);
    EXPECT_EQ(bounds.left, 0);
    EXPECT_EQ(bounds.top, 0);
    EXPECT_GT(bounds.right, 20);
    EXPECT_LT(bounds.right, 300);
    TRect doubled = g->GetTextBounds(2.0f);
    EXPECT_NEAR(doubled.bottom, 2 * bounds.bottom, 1);
    g->Draw(TVec2(100, 50), 72, 1.0f, 0, 1.0f);
    Finish();
    TRect lit = Lit(TRect(0, 0, 500, 300));
    ASSERT_FALSE(Empty(lit));
    EXPECT_GE(lit.left, 100);
    EXPECT_LE(lit.left, 104);
    EXPECT_GE(lit.top, 50);
    EXPECT_LE(lit.right, 100 + bounds.right);
    EXPECT_LE(lit.bottom, 50 + bounds.bottom);
    unsigned p = 0;
    display->ReadPixel(lit.left + 1, (lit.top + lit.bottom) / 2, p);
    g->Destroy();
}

// The text held twice: its bounds are twice one copy, and one line of scroll moves
// it up by the font size; the rectangle clips what scrolls out.
TEST_F(TextTest, GraphicScrollsInLinesInsideItsRectangle) {
    const int size = 20;
    TTextGraphic* once = TTextGraphic::Create("A\nB\n", 200, 600, kTextCenter, kFont, size, TColor(1, 1, 1, 1));
    TTextGraphic* twice = TTextGraphic::Create("A\nB\nA\nB\n", 200, 600, kTextCenter, kFont, size, TColor(1, 1, 1, 1));
    EXPECT_EQ(twice->GetTextBounds(1.0f).bottom, 2 * once->GetTextBounds(1.0f).bottom);
    once->Draw(TRect(0, 100, 200, 400), 1.0f, 0, 1.0f);
    twice->SetVerticalScroll(1.5f);
    twice->Draw(TRect(300, 100, 500, 400), 1.0f, 0, 1.0f);
    Finish();
    TRect a = Lit(TRect(0, 0, 200, 600));
    TRect b = Lit(TRect(300, 0, 500, 600));
    ASSERT_FALSE(Empty(a));
    ASSERT_FALSE(Empty(b));
    EXPECT_GE(b.top, 100);  // clipped at the rectangle's top
    EXPECT_NEAR((a.left + a.right) / 2.0, 100.0, 3.0);  // centred in the rectangle
    EXPECT_NEAR((b.left + b.right) / 2.0, 400.0, 3.0);
    // The second graphic's last line sits 1.5 lines higher than where it would be unscrolled.
    int lineHeight = once->GetTextBounds(1.0f).bottom / 2;
    int unscrolledLastBottom = 100 + 4 * lineHeight;
    TRect last = Lit(TRect(300, 100 + 3 * lineHeight - 2 * size, 500, 600));
    EXPECT_LT(last.bottom, unscrolledLastBottom - size);
    once->Destroy();
    twice->Destroy();
}

// The item list draws struck names into the "rectangle" (x, y)-(0, 0): the text
// lands at (x, y), unclipped, exactly as a draw at that point.
TEST_F(TextTest, RectangleWithoutAreaDrawsFromItsCorner) {
    TTextGraphic* g = TTextGraphic::Create("Scarab", 240, 60, 0, kFont, 17, TColor(1, 1, 1, 1));
    g->Draw(TRect(300, 200, 0, 0), 1.0f, 0, 1.0f);
    g->Draw(TVec2(300, 400), 72, 1.0f, 0, 1.0f);
    Finish();
    TRect byRect = Lit(TRect(250, 150, 600, 300));
    TRect byPoint = Lit(TRect(250, 350, 600, 500));
    ASSERT_FALSE(Empty(byRect));
    EXPECT_EQ(byRect.left, byPoint.left);
    EXPECT_EQ(byRect.right, byPoint.right);
    EXPECT_EQ(byRect.top + 200, byPoint.top);
    g->Destroy();
}

// One graphic drawing several texts and colours in turn each frame, as list rows
// do: every draw shows the text and colour set just before it.
TEST_F(TextTest, GraphicDrawsEachTextSetBeforeIt) {
    TTextGraphic* g = TTextGraphic::Create("", 800, 600, 0, kFont, 20, TColor(0, 0, 0, 1));
    const char* texts[] = {"Ka", "Amunet and Bast", "Ka"};
    const TColor colours[] = {TColor(1, 0, 0, 1), TColor(0, 1, 0, 1), TColor(0, 0, 1, 1)};
    for (int frame = 0; frame < 2; ++frame)
        for (int i = 0; i < 3; ++i) {
            g->SetText(texts[i]);
            g->SetColor(colours[i]);
            g->Draw(TVec2(10, 10 + 100.0f * i), 24, 1.0f, 0, 1.0f);
        }
    Finish();
    TRect rows[3];
    for (int i = 0; i < 3; ++i) {
        rows[i] = Lit(TRect(0, 100 * i, 800, 100 * i + 60));
        ASSERT_FALSE(Empty(rows[i])) << i;
        unsigned p = 0;
        bool seen = false;
        for (int x = rows[i].left; x < rows[i].right && !seen; ++x)
            for (int y = rows[i].top; y < rows[i].bottom && !seen; ++y) {
                display->ReadPixel(x, y, p);
                int want = i == 0 ? 16 : (i == 1 ? 8 : 0);
                seen = ((p >> want) & 0xFF) > 200;
            }
        EXPECT_TRUE(seen) << "row " << i << " in its own colour";
    }
    EXPECT_EQ(rows[0].right - rows[0].left, rows[2].right - rows[2].left);
    EXPECT_GT(rows[1].right - rows[1].left, rows[0].right - rows[0].left);
    g->Destroy();
}

// The game's two font names stand for the faces of the font packages the
// build installs; any other name, and a package's missing bold, fall back.
TEST_F(TextTest, GameFontNamesResolveToTheirSystemFaces) {
    struct Case { const char* path; bool bold; const char* file; } cases[] = {
        {"HiddenObject/UI/Font/times.mvec", false, "LiberationSerif-Regular.ttf"},
        {"HiddenObject/UI/Font/times.mvec", true, "LiberationSerif-Bold.ttf"},
        {"HiddenObject/UI/Font/Requiem.mvec", false, "LinLibertine_R.otf"},
        {"HiddenObject/UI/Font/REQUIEM.ttf", true, "LinLibertine_RB.otf"},
        {"Fonts/timesnew.mvec", false, "DejaVuSans.ttf"},
        // A text that names no font (a layout script's) is drawn in the display face.
        {"", false, "LinLibertine_R.otf"},
        {"", true, "LinLibertine_RB.otf"},
    };
    for (const Case& c : cases)
        EXPECT_NE(FontCache::ResolveFontFile(c.path, c.bold).find(c.file), std::string::npos) << c.path;
    TTextGraphic* times = TTextGraphic::Create("SCORE: 99999", 800, 50, 0, "HiddenObject/UI/Font/times.mvec", 13,
                                               TColor(1, 1, 1, 1));
    TTextGraphic* dejavu = TTextGraphic::Create("SCORE: 99999", 800, 50, 0, "Nowhere/NoSuchFont.mvec", 13,
                                                TColor(1, 1, 1, 1));
    EXPECT_LT(times->GetTextBounds(1.0f).right, dejavu->GetTextBounds(1.0f).right) << "the serif is the narrower";
    times->Destroy();
    dejavu->Destroy();
}

TEST_F(TextTest, MissingFontFallsBackAndStillDraws) {
    EXPECT_NE(FontCache::ResolveFontFile("Nowhere/NoSuchFont.mvec", false).find("DejaVuSans.ttf"), std::string::npos);
    EXPECT_NE(FontCache::ResolveFontFile("Nowhere/NoSuchFont.mvec", true).find("DejaVuSans-Bold.ttf"),
              std::string::npos);
    TTextGraphic* g = TTextGraphic::Create("Hello", 300, 50, 0, "Nowhere/NoSuchFont.mvec", 18, TColor(1, 1, 1, 1));
    EXPECT_GT(g->GetTextBounds(1.0f).bottom, 0);
    g->Draw(TVec2(10, 10), 18, 1.0f, 0, 1.0f);
    Finish();
    EXPECT_FALSE(Empty(Lit(TRect(0, 0, 320, 60))));
    g->Destroy();
}

TEST_F(TextTest, HeaderMarkupDrawsBoldInItsColour) {
    TTextGraphic* g = TTextGraphic::Create("<b><font color='ff0000ff'  size = '30'>Thanks</font></b>\nplain", 400, 200,
                                           0, kFont, 16, TColor(0, 0, 1, 1));
    TTextGraphic* plain = TTextGraphic::Create("Thanks\nplain", 400, 200, 0, kFont, 16, TColor(0, 0, 1, 1));
    EXPECT_GT(g->GetTextBounds(1.0f).bottom, plain->GetTextBounds(1.0f).bottom);  // the bigger header line
    g->Draw(TVec2(0, 0), 72, 1.0f, 0, 1.0f);
    Finish();
    bool red = false;
    for (int y = 0; y < 30 && !red; ++y)
        for (int x = 0; x < 150 && !red; ++x) {
            unsigned p = 0;
            display->ReadPixel(x, y, p);
            red = ((p >> 16) & 0xFF) > 200 && (p & 0xFF) < 50;
        }
    EXPECT_TRUE(red);
    g->Destroy();
    plain->Destroy();
}

TEST_F(TextTest, PlainTextKeepsItsTagsAsWritten) {
    const char* text = "<font size='40'>Bast</font>";
    TTextGraphic* marked = TTextGraphic::Create(text, 600, 200, 0, kFont, 16, TColor(1, 1, 1, 1));
    TTextGraphic* plain = TTextGraphic::Create(text, 600, 200, kTextPlain, kFont, 16, TColor(1, 1, 1, 1));
    TTextGraphic* written = TTextGraphic::Create("<font size=", 600, 200, 0, kFont, 16, TColor(1, 1, 1, 1));
    // Drawn as written: wider than the tag's own text, and in the text's own size.
    EXPECT_GT(plain->GetTextBounds(1.0f).right, written->GetTextBounds(1.0f).right);
    EXPECT_LT(plain->GetTextBounds(1.0f).bottom, marked->GetTextBounds(1.0f).bottom);
    marked->Destroy();
    plain->Destroy();
    written->Destroy();
}

struct MarkupCase {
    const char* text;
    const char* expect;  // the runs' texts joined with "|", a leading "*" marking bold runs
};

std::string Joined(const std::vector<TTextRun>& runs) {
    std::string out;
    for (size_t i = 0; i < runs.size(); ++i) {
        if (i) out += "|";
        if (runs[i].bold) out += "*";
        out += runs[i].text;
    }
    return out;
}

TEST(TextMarkupTest, MalformedMarkupStaysAsText) {
    const MarkupCase cases[] = {
        {"<b>Credits</b> and more", "*Credits| and more"},
        {"<B>a</B>", "*a"},
        {"<font color='ff0000ff'>a", "a"},                  // unclosed font: runs to the end
        {"<font color='ff0000ff'", "<font color='ff0000ff'"},  // no ">"
        {"<font color='ff00", "<font color='ff00"},          // ends inside the value
        {"<font color=", "<font color="},
        {"<font", "<font"},
        {"<", "<"},
        {"a<b", "a<b"},
        {"</b>x</font>", "</b>x</font>"},                    // closing with nothing open
        {"<font size='x'>y</font>", "<font size='x'>y</font>"},
        {"<font color='zzzzzzzz'>y", "<font color='zzzzzzzz'>y"},
        {"<font colour='ff0000ff'>y", "<font colour='ff0000ff'>y"},
        {"<fontx>y", "<fontx>y"},
        {"<b><b>x</b>y</b>z", "*x|*y|z"},
    };
    for (const MarkupCase& c : cases) EXPECT_EQ(Joined(ParseTextMarkup(c.text)), c.expect) << c.text;
}

TEST(TextMarkupTest, FontTagReadsColourAndSizeWithBlanks) {
    std::vector<TTextRun> runs = ParseTextMarkup("<b><font color='ff7f00ff'  size = '24'>Thanks</font></b> all");
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_TRUE(runs[0].bold);
    EXPECT_TRUE(runs[0].hasColor);
    EXPECT_NEAR(runs[0].color.r, 1.0f, 1e-3);
    EXPECT_NEAR(runs[0].color.g, 127 / 255.0f, 1e-3);
    EXPECT_NEAR(runs[0].color.b, 0.0f, 1e-3);
    EXPECT_NEAR(runs[0].color.a, 1.0f, 1e-3);
    EXPECT_EQ(runs[0].size, 24);
    EXPECT_FALSE(runs[1].bold);
    EXPECT_FALSE(runs[1].hasColor);
    EXPECT_EQ(runs[1].size, 0);
    // A header size of 0 keeps the text's own size.
    EXPECT_EQ(ParseTextMarkup("<font size='0'>x</font>")[0].size, 0);
}

}  // namespace
