// Sliders, text edits and buttons as a player uses them.
#include <gtest/gtest.h>

#include "Harness.h"
#include "TestWindows.h"
#include "bwlib/controls.h"
#include "bwlib/script.h"

namespace {

class ControlTest : public ::testing::Test {
protected:
    ControlTest() : h({DUNEHOLD_TEST_DATA_DIR "/bwlib/ui"}) {
        RegisterTestWindows(h.Manager());
        EXPECT_TRUE(h.RunLua("DoModal('options.lua')"));
        slider = dynamic_cast<TSlider*>(h.Find("musiclevelslider"));
        edit = dynamic_cast<TTextEdit*>(h.Find("nameedit"));
        mute = dynamic_cast<TButton*>(h.Find("mutebox"));
        listener = dynamic_cast<Listener*>(h.Find("listener"));
    }
    BwHarness h;
    TSlider* slider = nullptr;
    TTextEdit* edit = nullptr;
    TButton* mute = nullptr;
    Listener* listener = nullptr;
};

TEST_F(ControlTest, DraggingTheSliderTellsTheNearestAncestorThatListens) {
    ASSERT_TRUE(slider && listener);
    EXPECT_FLOAT_EQ(slider->GetValue(), 0.75f);
    // The slider spans x 200..400 on screen (panel at 100 + slider at 100).
    h.MouseMove(250, 160);
    h.MouseDown(250, 160);
    EXPECT_FLOAT_EQ(slider->GetValue(), 0.25f);
    h.MouseMove(799, 300);  // dragged past the end, off the slider
    EXPECT_FLOAT_EQ(slider->GetValue(), 1.0f);
    h.MouseUp(799, 300);
    ASSERT_FALSE(listener->messages.empty());
    for (const std::string& name : listener->messages) EXPECT_EQ(name, "musiclevelslider");
    // Setting the value from code sends nothing unless asked to.
    size_t count = listener->messages.size();
    slider->SetValue(0.5f, false);
    EXPECT_EQ(listener->messages.size(), count);
    slider->SetValue(0.1f, true);
    EXPECT_EQ(listener->messages.size(), count + 1);
    slider->SetValue(-3, false);
    EXPECT_FLOAT_EQ(slider->GetValue(), 0.0f);
}

TEST_F(ControlTest, TextEditTypesUpToItsMaximumLength) {
    ASSERT_NE(edit, nullptr);
    // The edit is the modal's default focus, so typing reaches it without a click.
    h.Type("Amira");
    EXPECT_EQ(edit->GetText(), "Amira");
    h.Key(TEvent::kBackspace);
    EXPECT_EQ(edit->GetText(), "Amir");
    h.Type("aNefertari");
    EXPECT_EQ(edit->GetText(), "AmiraNef") << "maxlength 8";
    EXPECT_FALSE(edit->KeyHit(TTextEdit::kKeyChar, 'x'));
    h.Key(TEvent::kLeft);
    h.Key(TEvent::kLeft);
    h.Key(TEvent::kDelete);
    EXPECT_EQ(edit->GetText(), "AmiraNf");
    h.Key(TEvent::kHome);
    h.Key(TEvent::kBackspace);
    EXPECT_EQ(edit->GetText(), "AmiraNf") << "nothing before the caret";
    EXPECT_FALSE(edit->KeyHit(TTextEdit::kKeyControl, TEvent::kBackspace));
}

// Typed text is UTF-8: a character is inserted, cut, erased and stepped over
// whole, and one the font cannot draw is refused with the field unchanged.
TEST_F(ControlTest, TextEditKeepsCharactersWhole) {
    ASSERT_NE(edit, nullptr);
    h.Type("Zo\xc3\xab");  // "Zoë"
    EXPECT_EQ(edit->GetText(), "Zo\xc3\xab");
    h.Type("\xc3\xab\xc3\xab\xc3\xab");  // three more: two fit the 8 bytes
    EXPECT_EQ(edit->GetText(), "Zo\xc3\xab\xc3\xab\xc3\xab") << "8 bytes, no half character";
    EXPECT_EQ(edit->GetText().length(), 8);
    h.Key(TEvent::kBackspace);
    EXPECT_EQ(edit->GetText(), "Zo\xc3\xab\xc3\xab");
    h.Key(TEvent::kLeft);
    h.Key(TEvent::kLeft);
    EXPECT_EQ(edit->GetCaret(), 2);
    h.Key(TEvent::kDelete);
    EXPECT_EQ(edit->GetText(), "Zo\xc3\xab");

    // The fallback font has no Chinese: the character is refused and shown so.
    EXPECT_FALSE(edit->ShowsRefusal());
    h.Type("\xe6\x97\xa5");
    EXPECT_EQ(edit->GetText(), "Zo\xc3\xab");
    EXPECT_TRUE(edit->ShowsRefusal());
    TRect r = edit->GetScreenRect();
    unsigned frame = h.Pixel(r.left - 3, r.top + 5);
    EXPECT_GT((frame >> 16) & 0xFF, 0xB0u) << "a red outline";
    h.Key(TEvent::kEnd);
    EXPECT_FALSE(edit->ShowsRefusal());

    // A paste is cut at a character's start too.
    struct Case { const char* start; const char* clipboard; const char* result; } cases[] = {
        {"", "\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9", "\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9"},
        {"A", "\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9", "A\xc3\xa9\xc3\xa9\xc3\xa9"},
    };
    for (const Case& c : cases) {
        edit->SetText(c.start);
        h.SetClipboard(c.clipboard);
        h.Ctrl('v');
        EXPECT_EQ(edit->GetText(), c.result) << c.clipboard;
    }
}

TEST_F(ControlTest, EnterRunsTheEditsCommandAndChangesRunItsChangeCommand) {
    ASSERT_NE(edit, nullptr);
    h.Type("Ka");
    EXPECT_EQ(h.Script()->GetGlobalNumber("changed"), 2);
    h.Key(TEvent::kLeft);  // moves, changes nothing
    h.Key(TEvent::kHome);
    h.Key(TEvent::kBackspace);  // nothing before the caret
    EXPECT_EQ(h.Script()->GetGlobalNumber("changed"), 2);
    h.Key(TEvent::kDelete);
    EXPECT_EQ(h.Script()->GetGlobalNumber("changed"), 3);
    EXPECT_EQ(h.Script()->GetGlobalNumber("entered"), 0);
    h.Key(TEvent::kEnter);
    EXPECT_EQ(h.Script()->GetGlobalNumber("entered"), 1);
    EXPECT_EQ(edit->GetText(), "a");
}

TEST_F(ControlTest, CtrlVPastesTheClipboardsFirstLineWithinTheLimit) {
    ASSERT_NE(edit, nullptr);
    struct Case { const char* start; const char* clipboard; const char* result; } cases[] = {
        {"", "Ramses", "Ramses"},
        {"Ab", "Cleopatra", "AbCleopa"},      // cut at maxlength 8
        {"", "Ka\nSecond line", "Ka"},         // first line only
        {"", "Tab\there", "Tabhere"},          // no control characters
        {"Full1234", "more", "Full1234"},      // no room
        {"x", "", "x"},
    };
    for (const Case& c : cases) {
        edit->SetText(c.start);
        h.SetClipboard(c.clipboard);
        h.Ctrl('v');
        EXPECT_EQ(edit->GetText(), c.result) << c.clipboard;
    }
    // Plain v (no Control) types a v.
    edit->SetText("");
    h.Key('v');
    EXPECT_EQ(edit->GetText(), "v");
}

TEST_F(ControlTest, ClickingAToggleButtonFlipsItAndRunsItsCommand) {
    ASSERT_NE(mute, nullptr);
    EXPECT_TRUE(mute->GetOn());
    h.Click(520, 420);
    EXPECT_FALSE(mute->GetOn());
    EXPECT_EQ(h.Script()->GetGlobalNumber("muteClicks"), 1);
    // Pressed on the button, released elsewhere: no click.
    h.MouseDown(520, 420);
    h.MouseUp(10, 10);
    EXPECT_FALSE(mute->GetOn());
    // A disabled button does nothing.
    mute->SetFlags(mute->GetFlags() & ~TWindow::kEnabled);
    h.Click(520, 420);
    EXPECT_FALSE(mute->GetOn());
    EXPECT_EQ(h.Script()->GetGlobalNumber("muteClicks"), 1);
    mute->SetOn(true);
    EXPECT_TRUE(mute->GetOn());
}

TEST_F(ControlTest, ClickingTheEditGivesItTheFocusAndClickingElsewhereTakesIt) {
    ASSERT_NE(edit, nullptr);
    h.Click(150, 410);
    EXPECT_TRUE(edit->HasFocus());
    h.Click(700, 50);
    EXPECT_TRUE(edit->HasFocus()) << "back to the default focus, which is the edit";
    h.Top()->SetDefaultFocus(nullptr);
    h.Click(700, 50);
    EXPECT_FALSE(edit->HasFocus());
    h.Type("zz");
    EXPECT_EQ(edit->GetText(), "");
}

}  // namespace
