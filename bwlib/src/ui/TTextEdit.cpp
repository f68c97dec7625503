#include "bwlib/controls.h"

#include "backend/Display.h"
#include "bwlib/render.h"
#include "bwlib/script.h"
#include "bwlib/text.h"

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
    return wm && wm->GetFocus() == this;
}

void TTextEdit::SetText(const str& text) {
    TText::SetText(text);
    mCaret = mText.length();
}

bool TTextEdit::Insert(const str& text) {
    str add = text;
    if (mMaxLength > 0) {
        int room = mMaxLength - mText.length();
        if (room <= 0) return false;
        if (add.length() > room) add = add.substr(0, room);
    }
    if (add.empty()) return false;
    if (mCaret < 0 || mCaret > mText.length()) mCaret = mText.length();
    str before = mText.substr(0, mCaret), after = mText.substr(mCaret);
    int caret = mCaret + add.length();
    TText::SetText(before + add + after);
    mCaret = caret;
    return true;
}

bool TTextEdit::KeyHit(eKeyType type, char c) {
    if (mCaret < 0 || mCaret > mText.length()) mCaret = mText.length();
    switch (type) {
        case kKeyChar:
            return Insert(str(1, c));
        case kKeyControl:
            if (c == TEvent::kBackspace) {
                if (mCaret == 0) return false;
                int caret = mCaret - 1;
                TText::SetText(mText.substr(0, caret) + mText.substr(mCaret));
                mCaret = caret;
                return true;
            }
            if (c == static_cast<char>(TEvent::kDelete)) {
                if (mCaret >= mText.length()) return false;
                int caret = mCaret;
                TText::SetText(mText.substr(0, mCaret) + mText.substr(mCaret + 1));
                mCaret = caret;
                return true;
            }
            if (c == kCaretLeft) { if (mCaret > 0) --mCaret; }
            else if (c == kCaretRight) { if (mCaret < mText.length()) ++mCaret; }
            else if (c == kCaretHome) mCaret = 0;
            else if (c == kCaretEnd) mCaret = mText.length();
            else return false;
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
                if (ch == '\n' || ch == '\r') break;
                if (static_cast<unsigned char>(ch) >= 32 && ch != 127) line += ch;
            }
            return Insert(line);
        }
        case kKeyEnter:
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
    KeyHit(kKeyChar, character[0]);
    if (mText != before && !mChangeCommand.empty()) RunCommand(mChangeCommand);
    return true;
}

bool TTextEdit::OnChar(char c) {
    if (static_cast<unsigned char>(c) < 32 || c == 127) return false;
    return TypeCharacter(str(1, c));
}

bool TTextEdit::OnKeyDown(char key, unsigned flags) {
    str before = mText;
    bool handled = true;
    if ((flags & TEvent::kControl) && (key == 'v' || key == 'V')) {
        KeyHit(kKeyPaste, 'v');
    } else {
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
    if (!HasFocus()) return;
    // The caret: after the text, or at its place for a caret inside the text.
    TRect r = GetScreenRect();
    int x = r.left;
    if (mGraphic && mText.length() > 0) {
        TRect bounds = mGraphic->GetTextBounds(1.0f);
        x += bounds.right * mCaret / mText.length();
    }
    bool began = TRenderer::Begin2d();
    TRenderer::FillRect(TRect(x, r.top + 2, x + 2, r.top + 2 + mSize), mColor);
    if (began) TRenderer::End2d();
}
