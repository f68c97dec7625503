/*
 * Shows a text through a TTextGraphic that is made on the first draw and kept. Setters only mark
 * it stale and ask for a redraw; Draw then updates it in place, or makes a new one when the box
 * size changed or the text must be fitted again. Right and middle alignment are worked out in Draw
 * by shifting the target rectangle, while centering is left to the graphic.
 */
#include "bwlib/controls.h"

#include <algorithm>

#include "bwlib/render.h"
#include "bwlib/text.h"

TText::TText() : mSize(16), mColor(0, 0, 0, 1), mAlign(0), mMiddle(false), mPlain(false), mGraphic(nullptr), mGraphicStale(true) {}

TText::~TText() {
    // The graphic is owned by this window and is given back through its own Destroy.
    if (mGraphic) mGraphic->Destroy();
}

TWindow* TText::Create() {
    return new TText();
}

bool TText::IsKindOf(TClassId id) const {
    return id == TText::ClassId() || TWindow::IsKindOf(id);
}

void TText::Init(TWindowStyle& style) {
    TWindow::Init(style);
    mText = style.GetString("text", mText);
    mFont = style.GetString("font", mFont);
    mSize = BwClampCoord(style.GetInt("size", mSize));
    if (mSize < 1) mSize = 1;
    mColor = style.GetColor("color", mColor);
    mFit = style.GetBool("fit", mFit);
    if (style.Has("align")) {
        str align = style.GetString("align", "left").downcase();
        // Any other word, including a misspelt one, means left.
        mAlign = align == "center" || align == "centre" ? 1 : align == "right" ? 2 : 0;
    }
    mGraphicStale = true;
}

void TText::SetText(const str& text) {
    if (text == mText) return;
    mText = text;
    mGraphicStale = true;
    InvalidateScreen();
}

void TText::SetTextColor(const TColor& color) {
    mColor = color;
    mGraphicStale = true;
    InvalidateScreen();
}

void TText::Draw() {
    if (mText.empty() || GetWidth() <= 0 || GetHeight() <= 0) return;
    // A graphic is laid out for one box size: a resized window gets a new one.
    if (mGraphic && (mGraphicSize.x != GetWidth() || mGraphicSize.y != GetHeight())) {
        mGraphic->Destroy();
        mGraphic = nullptr;
    }
    // New text or colour can be set on the existing graphic, but a fitted text may need another
    // font size, which takes a new graphic.
    if (!mGraphic || (mFit && mGraphicStale)) {
        MakeGraphic();
    } else if (mGraphicStale) {
        mGraphic->SetText(mText);
        mGraphic->SetColor(mColor);
        mGraphicStale = false;
    }
    // Creation can fail; nothing is drawn then, and the next Draw tries again because the pointer
    // is still null.
    if (!mGraphic) return;
    bool began = TRenderer::Begin2d();
    TRect r = GetScreenRect();
    TRect bounds = mGraphic->GetTextBounds(1.0f);
    if (mAlign == 2) {
        // A box 200 wide with text reaching to 150 moves right by 50. Text wider than the box is
        // not shifted, so its start stays in place.
        int shift = r.GetWidth() - bounds.right;
        if (shift > 0) r.left += shift;
    }
    if (mMiddle) {
        // The top offset of the text is taken out: box height 40, text height 20 and top 2 give
        // (40 - 20) / 2 - 2 = 8.
        int shift = (r.GetHeight() - bounds.GetHeight()) / 2 - bounds.top;
        if (shift > 0) r.top += shift;
    }
    mGraphic->Draw(r, 1.0f, 0, 1.0f);
    if (began) TRenderer::End2d();
}

void TText::MakeGraphic() {
    if (mGraphic) mGraphic->Destroy();
    // Remembered so that Draw can notice a later resize.
    mGraphicSize = TPoint(GetWidth(), GetHeight());
    mGraphicStale = false;
    const unsigned flags = (mAlign == 1 ? kTextCenter : 0) | (mPlain ? kTextPlain : 0);
    // The widest line of the text as laid out without wrapping decides the size.
    int size = mSize;
    if (mFit) {
        // Fitting stops at 8, or at the text's own size if that is smaller. The minimum is used
        // without a probe, so the text may still not fit.
        const int minimum = std::min(mSize, 8);
        for (; size > minimum; --size) {
            // The probe's box is far larger than any window, so lines do not wrap. It leaves out
            // centering, which would move the bounds that are compared with the window.
            TTextGraphic* probe = TTextGraphic::Create(mText, 100000, 100000, flags & kTextPlain, mFont, size, mColor);
            if (!probe) break;
            TRect bounds = probe->GetTextBounds(1.0f);
            probe->Destroy();
            if (bounds.right <= GetWidth() && bounds.bottom <= GetHeight()) break;
        }
    }
    mDrawnSize = size;
    mGraphic = TTextGraphic::Create(mText, GetWidth(), GetHeight(), flags, mFont, static_cast<unsigned>(size), mColor);
}

bool TText::OnMouseUp(const TPoint& point) {
    (void)point;
    // Plain text leaves the release unhandled.
    return false;
}
