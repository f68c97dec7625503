/*
 * Adds pressing, toggling and pictures to a text window. A press arms the button, and a release
 * over it while enabled becomes a click, which flips a toggle, runs the Lua command and then sends
 * kButtonPressed. Drawing puts a picture or plain plate under the caption that TText draws.
 */
#include "bwlib/controls.h"

#include "bwlib/render.h"
#include "bwlib/script.h"
#include "bwlib/texture.h"

TButton::TButton() : mToggle(false), mOn(false), mPressed(false) {
    mAlign = 1;
    mMiddle = true;
}

TWindow* TButton::Create() {
    return new TButton();
}

bool TButton::IsKindOf(TClassId id) const {
    return id == TButton::ClassId() || TText::IsKindOf(id);
}

void TButton::Init(TWindowStyle& style) {
    TText::Init(style);
    // A label replaces the text read by TText::Init; without one that text stays as the caption.
    if (style.Has("label")) mText = style.GetString("label", mText);
    mCommand = style.GetString("command", "");
    mToggle = style.GetBool("toggle", false);
    mOn = style.GetBool("on", false);
    mImage = style.GetString("image", "");
    mOnImage = style.GetString("onimage", "");
    if (!mImage.empty()) mImageTexture = TTexture::Get(mImage, 0);
    if (!mOnImage.empty()) mOnImageTexture = TTexture::Get(mOnImage, 0);
}

void TButton::SetOn(bool on) {
    if (on == mOn) return;
    mOn = on;
    InvalidateScreen();
}

void TButton::Draw() {
    // A button that is on but has no on-picture falls back to the normal picture.
    const boost::shared_ptr<TTexture>& picture = (mOn && mOnImageTexture) ? mOnImageTexture : mImageTexture;
    // Disabled wins over pressed, so a disabled button is drawn at 0.5 even while armed.
    float shade = IsEnabled() ? (mPressed ? 0.8f : 1.0f) : 0.5f;
    bool began = TRenderer::Begin2d();
    if (picture) {
        TRenderer::FillRect(GetScreenRect(), TColor(shade, shade, shade, 1), picture);
    } else {
        // Without pictures: a plain plate, lighter while on.
        float base = mOn ? 0.45f : 0.25f;
        // For example, on and pressed gives a red of 0.45 * 0.8 = 0.36.
        TRenderer::FillRect(GetScreenRect(), TColor(base * shade, base * 0.8f * shade, base * 0.5f * shade, 1));
    }
    // Ends 2d drawing only if this call began it, so an outer drawing pass stays open.
    if (began) TRenderer::End2d();
    TText::Draw();
}

bool TButton::OnMouseDown(const TPoint& point) {
    (void)point;
    if (!IsEnabled()) return false;
    mPressed = true;
    InvalidateScreen();
    return true;
}

bool TButton::OnMouseUp(const TPoint& point) {
    // A release without an earlier press here is not taken.
    if (!mPressed) return false;
    mPressed = false;
    InvalidateScreen();
    // Releasing outside the button or after it was disabled cancels the click, but the release
    // still counts as handled.
    if (IsEnabled() && GetScreenRect().Contains(point)) OnClick();
    return true;
}

void TButton::OnMouseLeave() {
    // A press that left the button stays armed until the release; only the look changes.
    InvalidateScreen();
}

void TButton::OnClick() {
    // The toggle flips before the command runs and the message is sent, so both see the new state.
    if (mToggle) SetOn(!mOn);
    if (!mCommand.empty())
        if (TWindowManager* wm = TWindowManager::GetInstance()) wm->GetScript()->DoLuaString(mCommand, -1, 0);
    TMessage message(TMessage::kButtonPressed, this);
    SendWindowMessage(&message);
}
