// Text drawn with TrueType fonts. ".mvec" font paths resolve to a ".ttf" of the
// same name in the data, else to the system face for the game's font name
// ("times", "Requiem"), else to the system's DejaVu Sans (Bold for <b>). A text
// with no font path is drawn in "Requiem". Text is laid out and rendered once per
// change, never per frame.
//
// Markup understood in texts: <b>...</b> (bold), <font color='rrggbbaa' size='n'>
// ...</font> (either attribute optional, blanks allowed around "="). Anything that
// does not parse as one of these tags is drawn as plain text.
#pragma once

#include <list>
#include <memory>
#include <string>
#include <utility>
#include <boost/shared_ptr.hpp>

#include "bwlib/geom.h"
#include "bwlib/sprite.h"
#include "bwlib/str.h"

class TTexture;
class TTextLayout;

// Text flags shared by both text kinds.
// kTextPlain: the text is drawn as written, markup and all (typed text, names).
enum TTextFlags { kTextCenter = 1, kTextPlain = 2 };

// A text laid out in a box, drawn as a sprite: the box is centred on the sprite's
// position (rotation turns about it), lines are wrapped to the box width and at
// "\n", flag 1 centres each line, and the block is centred vertically in the box.
class TTextSprite : public TSprite {
public:
    static boost::shared_ptr<TTextSprite> Create(unsigned boxWidth, unsigned boxHeight, unsigned textFlags,
                                                 const str& fontPath, unsigned fontSize, const TColor& color,
                                                 unsigned reserved = 0);
    ~TTextSprite() override;

    void SetText(const str& text);
    const str& GetText() const;
    // A new layout box; the text is laid out again.
    void SetTextRect(unsigned width, unsigned height);
    void SetColor(const TColor& color);
    // Height in pixels of all laid-out lines together.
    int GetTextHeight() const;
    int GetTextWidth() const;

    void Draw(const TDrawSpec& parent = TDrawSpec(), int depth = -1) override;

protected:
    float LocalWidth() const override;
    float LocalHeight() const override;

private:
    TTextSprite(unsigned boxWidth, unsigned boxHeight, unsigned textFlags, const str& fontPath,
                unsigned fontSize, const TColor& color);

    std::unique_ptr<TTextLayout> mLayout;
    unsigned mBoxWidth, mBoxHeight;
};

// True when the font (a game font path, as the texts take it) has a glyph for
// every character of the UTF-8 text; false when no font can be opened.
bool TFontHasGlyphs(const str& fontPath, const str& text);

// A text block drawn from its top-left corner at its creation size, with a
// vertical scroll counted in lines (one line = the font size in pixels).
class TTextGraphic {
public:
    static TTextGraphic* Create(const str& text, unsigned width, unsigned height, unsigned textFlags,
                                const str& fontPath, unsigned fontSize, const TColor& color);
    // Deletes the graphic.
    void Destroy();

    void SetText(const str& text);
    const str& GetText() const;
    void SetColor(const TColor& color);
    // Shifts the text up by this many lines (fractions allowed).
    void SetVerticalScroll(float lines);
    float GetVerticalScroll() const;

    // The tight box of the laid-out text relative to the draw point (top = 0).
    TRect GetTextBounds(float scale = 1.0f) const;

    // Draws with the text's top-left at the position. The size value does not
    // scale the text (it is drawn at the creation size); alpha multiplies the
    // colour; flags and scale are accepted; a texture, when given, is not used.
    void Draw(const TVec2& position, float sizeValue, float alpha, unsigned flags, float scale,
              const boost::shared_ptr<TTexture>& texture = boost::shared_ptr<TTexture>());
    // Draws into a rectangle, clipped to it: the text starts at its top-left,
    // shifted up by the vertical scroll; flag 1 centres lines in its width. A
    // rectangle with no area (its other corner at or before the first, as in
    // (x, y)-(0, 0)) draws from its top-left as the point overload does.
    void Draw(const TRect& rect, float alpha, unsigned flags, float scale,
              const boost::shared_ptr<TTexture>& texture = boost::shared_ptr<TTexture>());

private:
    TTextGraphic(const str& text, unsigned width, unsigned height, unsigned textFlags, const str& fontPath,
                 unsigned fontSize, const TColor& color);
    ~TTextGraphic();

    // The layout of the current text and colour. One graphic often draws several
    // texts in turn every frame (list rows, labels), so recent layouts are kept.
    const TTextLayout& Current() const;

    str mFontPath;
    unsigned mFontSize, mFlags;
    str mText;
    TColor mColor;
    unsigned mWidth, mHeight;
    float mScrollLines = 0;
    mutable std::list<std::pair<std::string, std::unique_ptr<TTextLayout>>> mLayouts;  // most recent first
};
