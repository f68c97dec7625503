/*
 * Breaks text into lines of styled pieces and renders those lines into textures, both on demand.
 * Setters only mark the layout stale; the getters call Layout(), which splits the text into runs,
 * places words and blanks, and discards old pictures. GetLineTexture and GetBlockTexture then have
 * RenderLine blend the glyphs into a new texture and keep it until the next layout. The cached
 * state is mutable, so const getters can fill it in.
 */
#include "render/TTextLayout.h"

#include <SDL_ttf.h>

#include <algorithm>

#include "bwlib/text.h"
#include "bwlib/texture.h"
#include "render/FontCache.h"
#include "render/TextMarkup.h"

namespace {

bool SameColor(const TColor& a, const TColor& b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }

// A missing font, an empty text or a failed measurement counts as width 0, so layout carries on
// without special cases.
int TextWidth(TTF_Font* font, const std::string& text) {
    int w = 0, h = 0;
    if (!font || text.empty() || TTF_SizeUTF8(font, text.c_str(), &w, &h) != 0) return 0;
    return w;
}

// NaN fails both comparisons and becomes 0.
float Clamp01(float v) { return v > 1.0f ? 1.0f : (v > 0.0f ? v : 0.0f); }

}  // namespace

// The limit is applied while the size is still unsigned, so 4000000000 becomes 400 instead of
// turning negative in the cast. Together with the check below, the size stays within 1 to 400.
TTextLayout::TTextLayout(const str& fontPath, unsigned fontSize, const TColor& color, unsigned flags)
    : mFontPath(fontPath), mFontSize(static_cast<int>(std::min(fontSize, 400u))), mColor(color), mFlags(flags) {
    if (mFontSize <= 0) mFontSize = 1;
}

// Nothing is measured here. Several changes in a row cost a single layout, at the next getter.
void TTextLayout::SetText(const str& text) {
    if (text == mText && mLaidOut) return;
    mText = text;
    mLaidOut = false;
}

void TTextLayout::SetColor(const TColor& color) {
    if (SameColor(color, mColor)) return;
    mColor = color;
    mLaidOut = false;
}

void TTextLayout::SetWrapWidth(int width) {
    width = std::max(0, width);
    if (width == mWrapWidth) return;
    mWrapWidth = width;
    mLaidOut = false;
}

const std::vector<TTextLayout::Line>& TTextLayout::GetLines() const {
    Layout();
    return mLines;
}

int TTextLayout::GetHeight() const {
    Layout();
    // Tops accumulate from line to line, so the bottom of the last line is the height of the whole
    // text.
    return mLines.empty() ? 0 : mLines.back().top + mLines.back().height;
}

int TTextLayout::GetWidth() const {
    Layout();
    int w = 0;
    for (const Line& line : mLines) w = std::max(w, line.width);
    return w;
}

// A line wider than the box gets a negative offset and sticks out on both sides: width 140 in a
// box of 100 starts at -20.
int TTextLayout::LineOffset(const Line& line, int boxWidth) const {
    if ((mFlags & kTextCenter) == 0) return 0;
    return (boxWidth - line.width) / 2;
}

void TTextLayout::Layout() const {
    if (mLaidOut) return;
    mLaidOut = true;
    mLines.clear();
    // Pictures are matched to lines by index and show the old text, so they have to go together
    // with the lines.
    mLineTextures.clear();
    mBlock.reset();
    mBlockWidth = -1;

    Line line;
    int x = 0;
    int top = 0;
    bool wrapped = false;  // the current line began at a wrap, not at a "\n"
    Piece pendingBlank;    // blanks waiting for the next word on the line
    Piece style;           // the style the text is in right now

    auto fontOf = [&](const Piece& p) { return FontCache::GetFont(mFontPath, p.size, p.bold); };
    // Appends a piece at x, joining it to the previous one when the style is the same: "ab", " "
    // and "cd" become one piece "ab cd", rendered in one go. The widths are added up, not measured
    // again.
    auto place = [&](Piece piece) {
        piece.x = x;
        x += piece.width;
        if (!line.pieces.empty()) {
            Piece& last = line.pieces.back();
            if (last.bold == piece.bold && last.size == piece.size && SameColor(last.color, piece.color)) {
                last.text += piece.text;
                last.width += piece.width;
                line.width = x;
                return;
            }
        }
        line.pieces.push_back(piece);
        line.width = x;
    };
    // Closes the line, taking the largest line skip and ascent among its pieces so that mixed
    // sizes share one baseline. An empty line takes its height from the current style, which keeps
    // blank lines visible as gaps. Blanks still waiting are dropped here, so they neither widen
    // the line nor shift its centring.
    auto endLine = [&]() {
        line.height = 0;
        line.ascent = 0;
        if (line.pieces.empty()) {
            TTF_Font* font = fontOf(style);
            line.height = font ? TTF_FontLineSkip(font) : 0;
            line.ascent = font ? TTF_FontAscent(font) : 0;
        }
        for (const Piece& p : line.pieces) {
            TTF_Font* font = fontOf(p);
            if (!font) continue;
            line.height = std::max(line.height, TTF_FontLineSkip(font));
            line.ascent = std::max(line.ascent, TTF_FontAscent(font));
        }
        line.top = top;
        top += line.height;
        mLines.push_back(line);
        line = Line();
        x = 0;
        pendingBlank = Piece();
    };

    std::vector<TTextRun> runs;
    if (mFlags & kTextPlain) {
        runs.emplace_back();
        runs.back().text = mText.std();
    } else {
        runs = ParseTextMarkup(mText.std());
    }
    for (const TTextRun& run : runs) {
        style = Piece();
        style.bold = run.bold;
        // A run without a size or colour of its own falls back to the layout's.
        style.size = run.size > 0 ? run.size : mFontSize;
        style.color = run.hasColor ? run.color : mColor;
        TTF_Font* font = fontOf(style);
        const std::string& s = run.text;
        size_t i = 0;
        while (i < s.size()) {
            char c = s[i];
            if (c == '\n') {
                // A break ends even an empty line, so "a\n\nb" gives three lines, while a final
                // "\n" adds none after it.
                endLine();
                wrapped = false;
                ++i;
            } else if (c == '\r') {
                // Dropped, so "\r\n" counts as one break.
                ++i;
            } else if (c == ' ' || c == '\t') {
                size_t j = i;
                while (j < s.size() && (s[j] == ' ' || s[j] == '\t')) ++j;
                Piece blank = style;
                // Each tab becomes a single space.
                blank.text.assign(j - i, ' ');
                blank.width = TextWidth(font, blank.text);
                if (line.pieces.empty() && !wrapped) {
                    place(blank);  // indentation after a line break is kept
                } else if (pendingBlank.text.empty()) {
                    pendingBlank = blank;
                } else {
                    // Blanks meet here when, for example, the style changes between them. They
                    // take the first one's style, but each keeps the width measured in its own
                    // font.
                    pendingBlank.text += blank.text;
                    pendingBlank.width += blank.width;
                }
                i = j;
            } else {
                size_t j = i;
                while (j < s.size() && s[j] != ' ' && s[j] != '\t' && s[j] != '\n' && s[j] != '\r') ++j;
                Piece word = style;
                word.text = s.substr(i, j - i);
                word.width = TextWidth(font, word.text);
                // With a wrap width of 100, x at 70 and a blank of 5, a word of 25 just fits and
                // one of 30 starts a new line. A word on an empty line is placed however wide it
                // is, so wrapping can't loop or produce empty lines.
                if (mWrapWidth > 0 && !line.pieces.empty() && x + pendingBlank.width + word.width > mWrapWidth) {
                    endLine();
                    wrapped = true;
                }
                if (!pendingBlank.text.empty()) place(pendingBlank);
                pendingBlank = Piece();
                place(word);
                i = j;
            }
        }
    }
    // Ends the last line when no break did. Empty text therefore has no lines and height 0.
    if (!line.pieces.empty()) endLine();
}

// Blends one line over what the texture already holds, with the line's top left corner at the
// origin. An empty texture can't be locked, and nothing is drawn then.
void TTextLayout::RenderLine(const Line& line, TTexture& into, int originX, int originY) const {
    int pitch = 0;
    uint32_t* dst = into.Lock(pitch);
    if (!dst) return;
    for (const Piece& piece : line.pieces) {
        TTF_Font* font = FontCache::GetFont(mFontPath, piece.size, piece.bold);
        if (!font || piece.text.find_first_not_of(' ') == std::string::npos) continue;
        SDL_Color white = {255, 255, 255, 255};
        // Glyphs are rendered in white and only their alpha is used; the piece's colour is mixed
        // in below.
        SDL_Surface* glyphs = TTF_RenderUTF8_Blended(font, piece.text.c_str(), white);
        if (!glyphs) continue;
        SDL_Surface* argb = SDL_ConvertSurfaceFormat(glyphs, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(glyphs);
        if (!argb) continue;
        float r = Clamp01(piece.color.r), g = Clamp01(piece.color.g), b = Clamp01(piece.color.b);
        float a = Clamp01(piece.color.a);
        // Lines up baselines: in a line of ascent 30, a piece whose font has ascent 20 starts 10
        // rows lower.
        int px = originX + piece.x, py = originY + line.ascent - TTF_FontAscent(font);
        SDL_LockSurface(argb);
        for (int y = 0; y < argb->h; ++y) {
            int ty = py + y;
            // Glyph surfaces can reach past the measured box, so rows and columns outside the
            // texture are skipped.
            if (ty < 0 || ty >= into.GetHeight()) continue;
            // The surface pitch counts bytes, while the pitch from Lock counts pixels.
            const uint32_t* src = reinterpret_cast<const uint32_t*>(static_cast<const Uint8*>(argb->pixels) + y * argb->pitch);
            for (int x = 0; x < argb->w; ++x) {
                int tx = px + x;
                if (tx < 0 || tx >= into.GetWidth()) continue;
                float sa = (src[x] >> 24) / 255.0f * a;
                if (sa <= 0.0f) continue;
                uint32_t& d = dst[ty * pitch + tx];
                float da = (d >> 24) / 255.0f;
                // Source-over with colours not multiplied by alpha: 0.5 over 0.5 gives 0.75.
                // Because sa is above 0 here, the division by oa in mix is never by zero.
                float oa = sa + da * (1.0f - sa);
                auto mix = [&](float sc, int shift) {
                    float dc = ((d >> shift) & 0xFF) / 255.0f;
                    // White at alpha 0.5 over black at alpha 0.5 gives 0.5 / 0.75, stored as 170.
                    float oc = (sc * sa + dc * da * (1.0f - sa)) / oa;
                    return static_cast<uint32_t>(oc * 255.0f + 0.5f) << shift;
                };
                d = (static_cast<uint32_t>(oa * 255.0f + 0.5f) << 24) | mix(r, 16) | mix(g, 8) | mix(b, 0);
            }
        }
        SDL_UnlockSurface(argb);
        SDL_FreeSurface(argb);
    }
    into.Unlock();
}

boost::shared_ptr<TTexture> TTextLayout::GetLineTexture(size_t index) const {
    Layout();
    if (index >= mLines.size()) return boost::shared_ptr<TTexture>();
    // Layout() empties this list, so the first request afterwards makes one empty slot for each
    // line.
    if (mLineTextures.size() != mLines.size()) mLineTextures.assign(mLines.size(), boost::shared_ptr<TTexture>());
    if (!mLineTextures[index]) {
        const Line& line = mLines[index];
        mLineTextures[index] = TTexture::Create(line.width, line.height, true);
        RenderLine(line, *mLineTextures[index], 0, 0);
    }
    return mLineTextures[index];
}

// The picture is at least as wide as the widest line, so none is cut at the sides. Layout() has to
// run first, because it is what discards a block made from older text.
boost::shared_ptr<TTexture> TTextLayout::GetBlockTexture(int boxWidth) const {
    Layout();
    int width = std::max(boxWidth, GetWidth());
    if (mBlock && mBlockWidth == width) return mBlock;
    mBlockWidth = width;
    mBlock = TTexture::Create(width, GetHeight(), true);
    for (const Line& line : mLines) RenderLine(line, *mBlock, LineOffset(line, width), line.top);
    return mBlock;
}
