/*
 * Adds prompt removal, typing sounds and control of another window's enabled state to the
 * framework's edit. Init reads the style keys, after which the first click or key empties a prompt
 * before anything else happens. Both handlers share one flag for this, so the prompt is removed
 * once, and then bring the named window in line with the text.
 */
#include "toolkit/TCustomTextEdit.h"

TCustomTextEdit::TCustomTextEdit()
{
    // These names must match the string PlayTypingSound formats, including the group suffix, or
    // the lookup will not find them.
    typingSounds.AddAssets({
        "HiddenObject/Audio/sfx/sfx_typing_01.ogg?group=1000",
        "HiddenObject/Audio/sfx/sfx_typing_02.ogg?group=1000",
        "HiddenObject/Audio/sfx/sfx_typing_03.ogg?group=1000",
        "HiddenObject/Audio/sfx/sfx_typing_04.ogg?group=1000",
    });
}

TCustomTextEdit::~TCustomTextEdit() {}

TWindow* TCustomTextEdit::Create()
{
    return new TCustomTextEdit;
}

bool TCustomTextEdit::IsKindOf(TClassId id) const
{
    return id == ClassId() || TTextEdit::IsKindOf(id);
}

void TCustomTextEdit::Init(TWindowStyle& style)
{
    // The flag is the inverse of the key: without "clearinitial" the text counts as real and is
    // never wiped.
    initialTextCleared = !style.GetBool("clearinitial", false);
    enableWindow = style.GetString("enablewindow", "");
    TTextEdit::Init(style);
}

// The first click on a prompt only removes it; later clicks place the caret.
bool TCustomTextEdit::OnMouseUp(const TPoint& point)
{
    if (!initialTextCleared) {
        SetText("");
        initialTextCleared = true;
        UpdateEnableWindow();
        return true;
    }
    return TText::OnMouseUp(point);
}

bool TCustomTextEdit::KeyHit(eKeyType type, char c)
{
    // Done before the key is handled, so the first character lands in an empty text. Even a key
    // that is then refused removes the prompt.
    if (!initialTextCleared) {
        initialTextCleared = true;
        SetText("");
    }

    bool accepted = true;
    if (type == kKeyChar) {
        accepted = TTextEdit::KeyHit(type, c);
        if (accepted) PlayTypingSound();
    } else if (type == kKeyNotify) {
        // A notify key only makes the sound; it is not passed to the base class and counts as
        // accepted.
        PlayTypingSound();
    } else {
        accepted = TTextEdit::KeyHit(type, c);
    }

    // Whatever the key did (typed, pasted, erased, or only removed the prompt),
    // the OK window follows the text as it now is.
    UpdateEnableWindow();
    return accepted;
}

void TCustomTextEdit::PlayTypingSound()
{
    // Picks one of the four sounds: a draw of 0.6 gives 2.4, cut to 2, plus 1, so sfx_typing_03.
    int n = static_cast<int>(random.RandDouble() * 4) + 1;
    boost::shared_ptr<TSound> sound =
        typingSounds.GetSound(str::format("HiddenObject/Audio/sfx/sfx_typing_%02d.ogg?group=1000", n));
    if (sound) sound->Play(false);
}

void TCustomTextEdit::UpdateEnableWindow()
{
    if (enableWindow.empty()) return;
    // Looked up afresh on each call, and nothing happens when there is no modal or no such child.
    // Only the enabled bit changes; the other flags are kept.
    TModalWindow* modal = FindParentModal();
    TWindow* target = modal ? modal->GetChildWindow(enableWindow, -1) : nullptr;
    if (!target) return;
    if (GetText().length() < 1)
        target->SetFlags(target->GetFlags() & ~static_cast<unsigned>(TWindow::kEnabled));
    else
        target->SetFlags(target->GetFlags() | TWindow::kEnabled);
    if (TWindowManager* wm = TWindowManager::GetInstance()) wm->InvalidateScreen();
}
