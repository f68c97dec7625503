// The game's text edit, as a layout creates it and a player types into it.
#include <gtest/gtest.h>

#include "bwlib/controls.h"
#include "app/GameMain.h"
#include "app/WindowTypes.h"
#include "toolkit/TCustomTextEdit.h"
#include "toolkit/widgets/WidgetHarness.h"

namespace {

// Open has to run first in a test: it fills edit and ok, which are null before that. Both point to
// windows of the opened layout and are not owned here.
class TextEditTest : public ::testing::Test {
protected:
    // The layout runs through the game's own window types and event loop step.
    void Open(const char* layout)
    {
        // The window types are registered before the layout runs, because the layout creates its
        // windows by type.
        RegisterWindowTypes(h.Manager());
        h.SetEventHandler([this](TEvent& e) { return HandleLoopEvent(h.Platform(), e); });
        ASSERT_TRUE(h.RunLua(str("DoModal('") + layout + "')"));
        // The cast gives null if the layout made some other kind of window under this name, which
        // the check below reports.
        edit = dynamic_cast<TCustomTextEdit*>(h.Find("nameedit"));
        ok = h.Find("enterok");
        ASSERT_NE(edit, nullptr);
        ASSERT_NE(ok, nullptr);
    }

    // Adds up the plays of the four typing sounds, so a test counts sounds without depending on
    // which of the four was picked for a key.
    int TypingSoundsPlayed() const
    {
        int n = 0;
        for (int i = 1; i <= 4; ++i)
            n += edit->GetTypingSounds()
                     .GetSound(str::format("HiddenObject/Audio/sfx/sfx_typing_%02d.ogg?group=1000", i))
                     ->GetPlayCount();
        return n;
    }

    bool OkEnabled() const { return (ok->GetFlags() & 0x100) != 0; }

    WidgetHarness h;
    TCustomTextEdit* edit = nullptr;
    TWindow* ok = nullptr;
};

TEST_F(TextEditTest, LayoutTextEditIsTheGamesOwn)
{
    Open("Layouts/entername.lua");
    EXPECT_EQ(edit->GetTypeName(), "TCustomTextEdit");
    // The type check has to hold for the class itself and for its bases up to TWindow; the button
    // below shows that it can also say no.
    for (TClassId id : {TCustomTextEdit::ClassId(), TTextEdit::ClassId(), TText::ClassId(), TWindow::ClassId()})
        EXPECT_TRUE(edit->IsKindOf(id));
    EXPECT_FALSE(edit->IsKindOf(TButton::ClassId()));
    EXPECT_EQ(edit->GetEnableWindow(), "enterok");
    // The four clicks exist in the game's data, in the sound-effect group.
    for (int i = 1; i <= 4; ++i) {
        boost::shared_ptr<TSound> click =
            edit->GetTypingSounds().GetSound(str::format("HiddenObject/Audio/sfx/sfx_typing_%02d.ogg?group=1000", i));
        // The pointer is checked with ASSERT because the next lines use it.
        ASSERT_TRUE(click);
        EXPECT_FALSE(click->IsEmpty());
        EXPECT_EQ(click->GetType(), 1000);
    }
    EXPECT_FALSE(edit->IsInitialTextCleared());
}

TEST_F(TextEditTest, TypingReplacesThePromptPlaysClicksAndStopsAtTheMaximum)
{
    Open("Layouts/entername.lua");
    EXPECT_EQ(edit->GetText(), "Enter your name");
    // The first key replaces the whole prompt instead of adding to it.
    h.Type("A");
    EXPECT_EQ(edit->GetText(), "A");
    EXPECT_EQ(TypingSoundsPlayed(), 1);

    // maxlength 8: the refused characters make no sound.
    h.Type("hmose");
    EXPECT_EQ(edit->GetText(), "Ahmose");
    // Six characters are there already, so only "Ne" fits into the maximum of 8. The sounds add up
    // to 1 + 5 + 2 = 8, one for each accepted character.
    h.Type("Nefertiti");
    EXPECT_EQ(edit->GetText(), "AhmoseNe");
    EXPECT_EQ(TypingSoundsPlayed(), 8);
}

// The OK window is enabled exactly while the text is not empty, whichever key
// changed it.
TEST_F(TextEditTest, OkWindowFollowsTheText)
{
    Open("Layouts/entername.lua");
    // The steps act on one edit in order, and each expected text builds on the one before, so a
    // row can't be moved or taken out alone. Keys that change nothing, such as backspace on empty
    // text or delete at the end, must leave the OK window as it was.
    struct Step {
        const char* what;
        std::function<void()> act;
        const char* text;
        bool enabled;
    } steps[] = {
        {"first key", [&] { h.Type("K"); }, "K", true},
        {"second key", [&] { h.Type("a"); }, "Ka", true},
        {"erase to one letter", [&] { h.Key(TEvent::kBackspace); }, "K", true},
        {"erase the last letter", [&] { h.Key(TEvent::kBackspace); }, "", false},
        {"backspace on nothing", [&] { h.Key(TEvent::kBackspace); }, "", false},
        {"paste nothing", [&] { h.SetClipboard(""); h.Ctrl('v'); }, "", false},
        {"paste a name", [&] { h.SetClipboard("Nefer"); h.Ctrl('v'); }, "Nefer", true},
        {"delete at the end", [&] { h.Key(TEvent::kDelete); }, "Nefer", true},
        {"erase all", [&] { for (int i = 0; i < 5; ++i) h.Key(TEvent::kBackspace); }, "", false},
        {"type again", [&] { h.Type("Ti"); }, "Ti", true},
        {"delete from the start", [&] { h.Key(TEvent::kHome); h.Key(TEvent::kDelete); h.Key(TEvent::kDelete); }, "",
         false},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        s.act();
        EXPECT_EQ(edit->GetText(), s.text);
        EXPECT_EQ(OkEnabled(), s.enabled);
    }
}

TEST_F(TextEditTest, FirstClickOnlyRemovesThePrompt)
{
    Open("Layouts/entername.lua");
    // This click takes the prompt away and leaves the text empty, so OK is disabled. The second
    // click, after typing, must keep "Ka", and the next letter goes on at its end.
    h.Click(400, 295);
    EXPECT_EQ(edit->GetText(), "");
    EXPECT_TRUE(edit->IsInitialTextCleared());
    EXPECT_FALSE(OkEnabled());
    h.Type("Ka");
    h.Click(400, 295);
    EXPECT_EQ(edit->GetText(), "Ka");
    h.Type("y");
    EXPECT_EQ(edit->GetText(), "Kay");
    EXPECT_TRUE(OkEnabled());
}

TEST_F(TextEditTest, WithoutPromptOrWindowToEnableTheEditOnlyEdits)
{
    Open("Layouts/plainedit.lua");
    // The flags are noted here and compared at the end: this layout names no window to enable, so
    // even emptying the text must not touch them.
    unsigned flags = ok->GetFlags();
    // Without a prompt the edit counts as cleared from the start, which is why the click below
    // keeps "Amira".
    EXPECT_TRUE(edit->IsInitialTextCleared());
    h.Click(400, 295);
    EXPECT_EQ(edit->GetText(), "Amira");
    h.Type("h");
    EXPECT_EQ(edit->GetText(), "Amirah");
    // Six backspaces for the six letters of "Amirah".
    for (int i = 0; i < 6; ++i) h.Key(TEvent::kBackspace);
    EXPECT_EQ(edit->GetText(), "");
    EXPECT_EQ(ok->GetFlags(), flags);
}

}  // namespace
