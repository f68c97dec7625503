/*
 * A sprite whose picture is laid-out text. Text, colour and size changes go to a TTextLayout,
 * which redoes its work only when something really changed. Draw fetches the current block picture
 * and then lets TSprite draw it like any other texture.
 */
#include "bwlib/text.h"

#include <algorithm>

#include "bwlib/texture.h"
#include "render/TTextLayout.h"

boost::shared_ptr<TTextSprite> TTextSprite::Create(unsigned boxWidth, unsigned boxHeight, unsigned textFlags,
                                                   const str& fontPath, unsigned fontSize, const TColor& color,
                                                   unsigned /*reserved*/) {
    return boost::shared_ptr<TTextSprite>(new TTextSprite(boxWidth, boxHeight, textFlags, fontPath, fontSize, color));
}

TTextSprite::TTextSprite(unsigned boxWidth, unsigned boxHeight, unsigned textFlags, const str& fontPath,
                         unsigned fontSize, const TColor& color)
    : TSprite(0, boost::shared_ptr<TTexture>()),
      mLayout(new TTextLayout(fontPath, fontSize, color, textFlags)),
      mBoxWidth(boxWidth),
      mBoxHeight(boxHeight) {
    // The box width doubles as the wrap width, so 0 turns wrapping off.
    mLayout->SetWrapWidth(static_cast<int>(boxWidth));
}

TTextSprite::~TTextSprite() {}

void TTextSprite::SetText(const str& text) { mLayout->SetText(text); }
const str& TTextSprite::GetText() const { return mLayout->GetText(); }

// Only the width affects the line breaks; the height is merely stored and the text isn't cut to
// it.
void TTextSprite::SetTextRect(unsigned width, unsigned height) {
    mBoxWidth = width;
    mBoxHeight = height;
    mLayout->SetWrapWidth(static_cast<int>(width));
}

void TTextSprite::SetColor(const TColor& color) { mLayout->SetColor(color); }

int TTextSprite::GetTextHeight() const { return mLayout->GetHeight(); }
int TTextSprite::GetTextWidth() const { return mLayout->GetWidth(); }

// The picture is the box's width (wider when a single word does not fit) and the
// text's height; centred on the position, it sits in the middle of the box.
float TTextSprite::LocalWidth() const {
    return static_cast<float>(std::max(static_cast<int>(mBoxWidth), mLayout->GetWidth()));
}
float TTextSprite::LocalHeight() const { return static_cast<float>(mLayout->GetHeight()); }

void TTextSprite::Draw(const TDrawSpec& parent, int depth) {
    // Has to come before the base class draws, since the setters leave mTexture untouched. With
    // nothing changed, the layout returns the same picture again.
    mTexture = mLayout->GetBlockTexture(static_cast<int>(mBoxWidth));
    TSprite::Draw(parent, depth);
}
