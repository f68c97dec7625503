/*
 * Turns mouse positions into a value from 0 to 1 and draws it as a thumb on a track. A press
 * starts the drag, and moves and the release then go through SetFromPoint to SetValue, which
 * limits the value and sends kSliderChanged when it really changed. Events outside a drag are left
 * unhandled.
 */
#include "bwlib/controls.h"

#include "bwlib/render.h"
#include "bwlib/texture.h"

TSlider::TSlider() : mValue(0), mDragging(false) {}

TWindow* TSlider::Create() {
    return new TSlider();
}

bool TSlider::IsKindOf(TClassId id) const {
    return id == TSlider::ClassId() || TWindow::IsKindOf(id);
}

void TSlider::Init(TWindowStyle& style) {
    TWindow::Init(style);
    // The starting value is set without a message, since it is not a user's change.
    SetValue(style.GetNumber("value", mValue), false);
    mImage = style.GetString("image", "");
    mThumb = style.GetString("thumb", "");
    if (!mImage.empty()) mImageTexture = TTexture::Get(mImage, 0);
    if (!mThumb.empty()) mThumbTexture = TTexture::Get(mThumb, 0);
}

void TSlider::SetValue(float value, bool notify) {
    if (!(value >= 0)) value = 0;  // NaN counts as 0
    if (value > 1) value = 1;
    // Compared after limiting, so dragging further past an end sends no repeated messages.
    bool changed = value != mValue;
    mValue = value;
    if (changed) InvalidateScreen();
    if (notify && changed) {
        TMessage message(TMessage::kSliderChanged, this);
        SendWindowMessage(&message);
    }
}

void TSlider::SetFromPoint(const TPoint& point) {
    TRect r = GetScreenRect();
    float width = static_cast<float>(r.GetWidth());
    // With left 100 and width 200, x = 150 gives 0.25. Points outside the slider are limited by
    // SetValue, and a slider without width gives 0 instead of a division by zero.
    SetValue(width > 0 ? static_cast<float>(point.x - r.left) / width : 0.0f, true);
}

bool TSlider::OnMouseDown(const TPoint& point) {
    if (!IsEnabled()) return false;
    mDragging = true;
    SetFromPoint(point);
    return true;
}

bool TSlider::OnMouseMove(const TPoint& point) {
    if (!mDragging) return false;
    SetFromPoint(point);
    return true;
}

bool TSlider::OnMouseUp(const TPoint& point) {
    if (!mDragging) return false;
    // The release position is taken before the drag ends, so the final value matches where the
    // button was let go.
    SetFromPoint(point);
    mDragging = false;
    return true;
}

void TSlider::Draw() {
    TRect r = GetScreenRect();
    if (r.GetWidth() <= 0 || r.GetHeight() <= 0) return;
    bool began = TRenderer::Begin2d();
    // The thumb is half as wide as the slider is high, but at least 4: height 30 gives 15 and
    // height 6 gives 4.
    int thumbW = r.GetHeight() / 2 > 4 ? r.GetHeight() / 2 : 4;
    // The thumb travels over the width less its own, so it stays inside: width 200 and thumb 15
    // put value 1 at left + 185.
    int x = r.left + static_cast<int>(mValue * static_cast<float>(r.GetWidth() - thumbW));
    TRect thumb(x, r.top, x + thumbW, r.bottom);
    if (mImageTexture) TRenderer::FillRect(r, TColor(1, 1, 1, 1), mImageTexture);
    else {
        int mid = (r.top + r.bottom) / 2;
        TRenderer::FillRect(TRect(r.left, mid - 2, r.right, mid + 2), TColor(0.3f, 0.25f, 0.2f, 1));
    }
    if (mThumbTexture) TRenderer::FillRect(thumb, TColor(1, 1, 1, 1), mThumbTexture);
    else TRenderer::FillRect(thumb, TColor(0.85f, 0.75f, 0.5f, 1));
    if (began) TRenderer::End2d();
}
