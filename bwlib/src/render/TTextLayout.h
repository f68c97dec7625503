// Text broken into lines for one font, size, colour and wrap width, with the
// pictures of its lines made once and kept until something changes.
#pragma once

#include <string>
#include <vector>
#include <boost/shared_ptr.hpp>

#include "bwlib/geom.h"
#include "bwlib/str.h"

class TTexture;

class TTextLayout {
public:
    // A piece of a line in one style.
    struct Piece {
        std::string text;
        bool bold = false;
        int size = 0;
        TColor color;
        int x = 0;      // from the line's left edge
        int width = 0;
    };
    struct Line {
        std::vector<Piece> pieces;
        int width = 0;
        int height = 0;
        int ascent = 0;
        int top = 0;    // from the top of the text
    };

    TTextLayout(const str& fontPath, unsigned fontSize, const TColor& color, unsigned flags);

    void SetText(const str& text);
    const str& GetText() const { return mText; }
    void SetColor(const TColor& color);
    // Lines longer than this are wrapped at blanks (0: no wrapping).
    void SetWrapWidth(int width);
    unsigned GetFlags() const { return mFlags; }
    int GetFontSize() const { return mFontSize; }

    const std::vector<Line>& GetLines() const;
    int GetHeight() const;
    int GetWidth() const;
    // Where a line starts in a box of the given width (centred lines with flag 1).
    int LineOffset(const Line& line, int boxWidth) const;

    // The picture of one line, made on first use.
    boost::shared_ptr<TTexture> GetLineTexture(size_t index) const;
    // All lines in one picture of boxWidth x GetHeight(), aligned in the box.
    boost::shared_ptr<TTexture> GetBlockTexture(int boxWidth) const;

private:
    void Layout() const;
    void RenderLine(const Line& line, TTexture& into, int x, int y) const;

    str mFontPath;
    int mFontSize;
    TColor mColor;
    unsigned mFlags;
    str mText;
    int mWrapWidth = 0;

    mutable bool mLaidOut = false;
    mutable std::vector<Line> mLines;
    mutable std::vector<boost::shared_ptr<TTexture>> mLineTextures;
    mutable boost::shared_ptr<TTexture> mBlock;
    mutable int mBlockWidth = -1;
};
