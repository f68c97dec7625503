/*
 * Lets the player edit one line of text at a byte caret. Characters arrive through OnChar or
 * OnUTF8Char and pass TypeCharacter; other keys arrive through OnKeyDown. Both paths end in
 * KeyHit, which changes the text through Insert or by cutting bytes out around the caret. The
 * callers compare the text before and after KeyHit, and run the change command only when it
 * differs. Commands are Lua strings, and no member is touched after they return.
 */
#include "bwlib/controls.h"

#include "backend/Display.h"
#include "bwlib/render.h"
#include "bwlib/script.h"
#include "bwlib/text.h"
#include "core/Utf8.h"

namespace {

// The caret places next to a byte position that are character boundaries.
int PreviousBoundary(const str& text, int at) {
    // Steps over continuation bytes, so a character is never split. In "aé" (bytes 61 C3 A9)
    // position 3 goes to 2, a continuation byte, and then to 1. From 0 the start is -1 and the
    // result is 0.
    int i = at - 1;
    while (i > 0 && Utf8::IsContinuation(text[i])) --i;
    return i < 0 ? 0 : i;
}

int NextBoundary(const str& text, int at) {
    // In the same three bytes, position 1 goes to 2 and on to 3, the length. The clamp below
    // covers a start that is already at the end.
    int i = at + 1;
    while (i < text.length() && Utf8::IsContinuation(text[i])) ++i;
    return i > text.length() ? text.length() : i;
}

}  // namespace

TTextEdit::TTextEdit() : mMaxLength(256), mCaret(0), mFocused(false) {
    mPlain = true;  // what the player types is shown as typed, never as markup
}

TWindow* TTextEdit::Create() {
    return new TTextEdit();
}

bool TTextEdit::IsKindOf(TClassId id) const {
    return id == TTextEdit::ClassId() || TText::IsKindOf(id);
}

void TTextEdit::Init(TWindowStyle& style) {
    TText::Init(style);
    mMaxLength = style.GetInt("maxlength", mMaxLength);
    // Zero means no limit in Insert, so a negative value from the layout also lifts it. A missing
    // key keeps the 256 from the constructor.
    if (mMaxLength < 0) mMaxLength = 0;
    mCommand = style.GetString("command", "");
    mChangeCommand = style.GetString("changecommand", "");
    mCaret = mText.length();
    // Typing reaches the edit without a click unless the modal chose another window.
    if (TModalWindow* modal = FindParentModal())
        if (!modal->GetDefaultFocus()) modal->SetDefaultFocus(this);
}

bool TTextEdit::HasFocus() const {
    TWindowManager* wm = TWindowManager::GetInstance();
    // Asks the manager instead of reading mFocused: GetFocus also falls back to the modal's
    // default focus, and an edit reached that way has had no OnSetFocus.
    return wm && wm->GetFocus() == this;
}

void TTextEdit::SetText(const str& text) {
    // The editing code calls TText::SetText directly, because this override would throw the caret
    // to the end after each edit.
    TText::SetText(text);
    mCaret = mText.length();
}

bool TTextEdit::Insert(const str& text) {
    str add = text;
    if (mMaxLength > 0) {
        // Counted in bytes, not characters. With a limit of 5 and 4 bytes present, one byte is
        // left; a longer text is shortened to its beginning, not refused as a whole.
        int room = mMaxLength - mText.length();
        if (room <= 0) return false;
        if (add.length() > room) add = add.substr(0, Utf8::CutAtOrBelow(add.std(), room));
    }
    // The cut above may leave nothing to insert; that counts as no change.
    if (add.empty()) return false;
    if (mCaret < 0 || mCaret > mText.length()) mCaret = mText.length();
    str before = mText.substr(0, mCaret), after = mText.substr(mCaret);
    // Uses the length after the cut, so the caret ends right behind what really went in: caret 2
    // and 3 added bytes give 5.
    int caret = mCaret + add.length();
    TText::SetText(before + add + after);
    mCaret = caret;
    return true;
}

bool TTextEdit::KeyHit(eKeyType type, char c) {
    if (mCaret < 0 || mCaret > mText.length()) mCaret = mText.length();
    // The refusal frame lasts until a key that is not a character, or until a character that can
    // be drawn.
    if (type != kKeyChar && mRefused) {
        mRefused = false;
        InvalidateScreen();
    }
    switch (type) {
        case kKeyChar: {
            // The whole character when it is the one being typed, else the byte alone.
            str character = !mTyped.empty() && mTyped[0] == c ? mTyped : str(1, c);
            bool drawable = Utf8::Decode(character.std()).size() == 1 && TFontHasGlyphs(mFont, character);
            // Redraws only when the refused state flips. A drawable character that finds no room
            // is not marked as refused.
            if (mRefused != !drawable) InvalidateScreen();
            mRefused = !drawable;
            return drawable && Insert(character);
        }
        case kKeyControl:
            if (c == TEvent::kBackspace) {
                if (mCaret == 0) return false;
                int caret = PreviousBoundary(mText, mCaret);
                // Drops the bytes between the two boundaries: in "aé" with the caret at 3, it
                // joins bytes 0 to 1 with the empty rest.
                TText::SetText(mText.substr(0, caret) + mText.substr(mCaret));
                mCaret = caret;
                return true;
            }
            // The cast puts both sides in char, so they still match if the code turns negative as
            // a signed char.
            if (c == static_cast<char>(TEvent::kDelete)) {
                if (mCaret >= mText.length()) return false;
                // Delete removes what follows the caret, so the caret keeps its number.
                int caret = mCaret;
                TText::SetText(mText.substr(0, mCaret) + mText.substr(NextBoundary(mText, mCaret)));
                mCaret = caret;
                return true;
            }
            if (c == kCaretLeft) { if (mCaret > 0) mCaret = PreviousBoundary(mText, mCaret); }
            else if (c == kCaretRight) { if (mCaret < mText.length()) mCaret = NextBoundary(mText, mCaret); }
            else if (c == kCaretHome) mCaret = 0;
            else if (c == kCaretEnd) mCaret = mText.length();
            else return false;
            // Moving the caret changes no text, so the redraw must be asked for here. The key
            // counts as handled even at either end.
            InvalidateScreen();
            return true;
        case kKeyPaste: {
            TPlatform* platform = TPlatform::GetInstance();
            Display* display = platform ? platform->GetDisplay() : nullptr;
            if (!display) return false;
            // A single-line edit takes the first line, without control characters.
            str clip(display->GetClipboardText());
            str line;
            for (int i = 0; i < clip.length(); ++i) {
                char ch = clip[i];
                // "ab\ncd" pastes "ab"; a clipboard that begins with a line break pastes nothing.
                // The unsigned compare below lets bytes from 0x80 up through, which would be
                // negative as signed chars, and drops tabs.
                if (ch == '\n' || ch == '\r') break;
                if (static_cast<unsigned char>(ch) >= 32 && ch != 127) line += ch;
            }
            return Insert(line);
        }
        case kKeyEnter:
            // Without a command Enter stays unhandled, so the manager offers it to the parent
            // windows.
            if (mCommand.empty()) return false;
            RunCommand(mCommand);
            return true;
        default:
            return false;
    }
}

void TTextEdit::RunCommand(const str& command) {
    if (TWindowManager* wm = TWindowManager::GetInstance()) wm->GetScript()->DoLuaString(command, -1, 0);
}

bool TTextEdit::TypeCharacter(const str& character) {
    str before = mText;
    // KeyHit takes a single char; mTyped carries the full character beside it and is cleared right
    // after, so that a later KeyHit cannot pick it up.
    mTyped = character;
    KeyHit(kKeyChar, character[0]);
    mTyped = str();
    if (mText != before && !mChangeCommand.empty()) RunCommand(mChangeCommand);
    // True even for a refused character or a full edit, so typing does not go on to the parents.
    return true;
}

bool TTextEdit::OnChar(char c) {
    if (static_cast<unsigned char>(c) < 32 || c == 127) return false;
    return TypeCharacter(str(1, c));
}

bool TTextEdit::OnUTF8Char(str text) {
    // One character; a control character or a stray byte is no typing.
    std::vector<int> cps = Utf8::Decode(text.std());
    if (cps.size() != 1 || cps[0] < 32 || cps[0] == 127) return false;
    return TypeCharacter(text);
}

bool TTextEdit::OnKeyDown(char key, unsigned flags) {
    str before = mText;
    bool handled = true;
    if ((flags & TEvent::kControl) && (key == 'v' || key == 'V')) {
        // The result is ignored: Ctrl+V stays handled even when nothing could be pasted.
        KeyHit(kKeyPaste, 'v');
    } else {
        // As unsigned char, codes above 127 can match the case labels; a negative char would not.
        switch (static_cast<unsigned char>(key)) {
            case TEvent::kBackspace:
            case TEvent::kDelete:
            case kCaretLeft:
            case kCaretRight:
            case kCaretHome:
            case kCaretEnd:
                KeyHit(kKeyControl, key);
                break;
            case TEvent::kEnter:
                return KeyHit(kKeyEnter, key);  // its command may close the edit's window
            default:
                handled = false;
        }
    }
    if (mText != before && !mChangeCommand.empty()) RunCommand(mChangeCommand);
    return handled;
}

bool TTextEdit::OnMouseDown(const TPoint& point) {
    (void)point;
    // Taking the press makes the manager capture the mouse for this edit and keeps the press from
    // its parents.
    return true;
}

void TTextEdit::OnSetFocus(TWindow* previous) {
    (void)previous;
    mFocused = true;
    InvalidateScreen();
}

void TTextEdit::OnKillFocus(TWindow* next) {
    (void)next;
    mFocused = false;
    InvalidateScreen();
}

void TTextEdit::Draw() {
    TText::Draw();
    if (mRefused) {
        TRect r = GetScreenRect();
        const TColor red(0.8f, 0.1f, 0.05f, 1);
        bool began = TRenderer::Begin2d();
        // Four bars, 2 units thick and 2 units away from the rectangle. The top and bottom bars
        // include the corners; the side bars fit between them.
        TRenderer::FillRect(TRect(r.left - 4, r.top - 4, r.right + 4, r.top - 2), red);
        TRenderer::FillRect(TRect(r.left - 4, r.bottom + 2, r.right + 4, r.bottom + 4), red);
        TRenderer::FillRect(TRect(r.left - 4, r.top - 2, r.left - 2, r.bottom + 2), red);
        TRenderer::FillRect(TRect(r.right + 2, r.top - 2, r.right + 4, r.bottom + 2), red);
        if (began) TRenderer::End2d();
    }
    if (!HasFocus()) return;
    // The caret: after the text, or at its place for a caret inside the text.
    TRect r = GetScreenRect();
    int x = r.left;
    if (mGraphic && mText.length() > 0) {
        TRect bounds = mGraphic->GetTextBounds(1.0f);
        // The caret's share of the text width, by bytes: with bounds reaching to 90, 9 bytes and
        // the caret at 3, it is 30 from the left edge.
        x += bounds.right * mCaret / mText.length();
    }
    bool began = TRenderer::Begin2d();
    TRenderer::FillRect(TRect(x, r.top + 2, x + 2, r.top + 2 + mSize), mColor);
    if (began) TRenderer::End2d();
}
