/*
 * Draws wrapped text at a point or inside a clipped rectangle and measures it. The setters merely
 * store values; drawing and measuring both go through Current(), which finds or builds a layout
 * for the present text and colour in a short list ordered by last use. DrawLines then walks that
 * layout and queues one picture for each line that falls in the visible rows. Font, size, flags
 * and wrap width come from the constructor and take no part in the lookup.
 */
#include "bwlib/text.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "bwlib/texture.h"
#include "render/DrawList.h"
#include "render/RenderDevice.h"
#include "render/TTextLayout.h"

namespace {
const int kScreenHeight = 600;
}

TTextGraphic* TTextGraphic::Create(const str& text, unsigned width, unsigned height, unsigned textFlags,
                                   const str& fontPath, unsigned fontSize, const TColor& color) {
    return new TTextGraphic(text, width, height, textFlags, fontPath, fontSize, color);
}

TTextGraphic::TTextGraphic(const str& text, unsigned width, unsigned height, unsigned textFlags, const str& fontPath,
                           unsigned fontSize, const TColor& color)
    : mFontPath(fontPath), mFontSize(fontSize), mFlags(textFlags), mText(text), mColor(color), mWidth(width),
      mHeight(height) {}

TTextGraphic::~TTextGraphic() {}

void TTextGraphic::Destroy() { delete this; }

void TTextGraphic::SetText(const str& text) { mText = text; }
const str& TTextGraphic::GetText() const { return mText; }
void TTextGraphic::SetColor(const TColor& color) { mColor = color; }
// The unit is one font size, not a line's height: 1.5 with a font size of 20 at scale 1 moves the
// text up by 30 pixels. NaN and infinity become 0, so they can't spread into the line positions.
void TTextGraphic::SetVerticalScroll(float lines) { mScrollLines = std::isfinite(lines) ? lines : 0.0f; }
float TTextGraphic::GetVerticalScroll() const { return mScrollLines; }

// On return the wanted layout is always at the front of the list. The reference holds until a
// later call drops that entry, so callers use it at once and don't store it.
const TTextLayout& TTextGraphic::Current() const {
    std::string key = mText.std();
    key += '\0';
    // The colour is baked into the line pictures, so it has to be part of the key. The zero byte
    // and the four colour bytes make a tail of fixed length, so two different texts can't end up
    // with the same key.
    for (float c : {mColor.r, mColor.g, mColor.b, mColor.a}) key += static_cast<char>(RenderDevice::ToByte(c));
    auto found = std::find_if(mLayouts.begin(), mLayouts.end(), [&](const auto& e) { return e.first == key; });
    if (found != mLayouts.end()) {
        // Splicing relinks the node without rebuilding anything, so the pictures already made for
        // this layout are kept.
        mLayouts.splice(mLayouts.begin(), mLayouts, found);
        return *mLayouts.front().second;
    }
    std::unique_ptr<TTextLayout> layout(new TTextLayout(mFontPath, mFontSize, mColor, mFlags));
    layout->SetWrapWidth(static_cast<int>(mWidth));
    layout->SetText(mText);
    mLayouts.emplace_front(key, std::move(layout));
    // New and reused entries go to the front, so the one dropped from the back is the one unused
    // for longest, and never the one about to be returned.
    const size_t kKept = 64;
    while (mLayouts.size() > kKept) mLayouts.pop_back();
    return *mLayouts.front().second;
}

// The result is relative to the drawing origin and ignores the scroll. With no lines it is a
// default TRect.
TRect TTextGraphic::GetTextBounds(float scale) const {
    const TTextLayout& layout = Current();
    const std::vector<TTextLayout::Line>& lines = layout.GetLines();
    if (lines.empty()) return TRect();
    int left = 0, right = 0;
    for (size_t i = 0; i < lines.size(); ++i) {
        int x = layout.LineOffset(lines[i], static_cast<int>(mWidth));
        // The first line seeds both edges, otherwise left would stay at 0 for centred text. In a
        // width of 200, centred lines of 100 and 60 start at 50 and 70, giving 50 to 150, or 25 to
        // 75 at scale 0.5.
        if (i == 0 || x < left) left = x;
        if (i == 0 || x + lines[i].width > right) right = x + lines[i].width;
    }
    return TRect(static_cast<int>(left * scale), 0, static_cast<int>(std::ceil(right * scale)),
                 static_cast<int>(std::ceil(layout.GetHeight() * scale)));
}

namespace {

// Draws the laid-out lines from (x, y), each placed in a box of boxWidth, skipping
// lines outside the rows visibleTop..visibleBottom so their pictures are never made.
void DrawLines(const TTextLayout& layout, float x, float y, int boxWidth, float alpha, float scale, int visibleTop,
               int visibleBottom) {
    SDL_Renderer* renderer = RenderDevice::GetRenderer();
    if (!renderer) return;
    Uint8 a = RenderDevice::ToByte(alpha);
    // Written as a negated comparison so that a NaN scale is turned away as well as zero and
    // negative ones.
    if (a == 0 || !(scale > 0.0f)) return;
    const std::vector<TTextLayout::Line>& lines = layout.GetLines();
    for (size_t i = 0; i < lines.size(); ++i) {
        const TTextLayout::Line& line = lines[i];
        float top = y + line.top * scale, h = line.height * scale;
        // Touching an edge doesn't count as visible: a line covering rows -10 to 0 is skipped when
        // visibleTop is 0.
        if (top >= visibleBottom || top + h <= visibleTop || line.width <= 0) continue;
        boost::shared_ptr<TTexture> texture = layout.GetLineTexture(i);
        if (!texture || texture->IsEmpty()) continue;
        // The offset is worked out in unscaled pixels and scaled afterwards, so boxWidth must be
        // unscaled too.
        SDL_FRect dst = {x + layout.LineOffset(line, boxWidth) * scale, top, line.width * scale, h};
        if (scale == 1.0f) {  // whole pixels keep the glyphs sharp
            dst.x = std::floor(dst.x + 0.5f);
            dst.y = std::floor(dst.y + 0.5f);
        }
        // The picture already carries its colours, so the tint is white and only the alpha varies.
        DrawList::Copy(texture, nullptr, dst, SDL_Color{255, 255, 255, a}, SDL_BLENDMODE_BLEND);
    }
}

}  // namespace

void TTextGraphic::Draw(const TVec2& position, float /*sizeValue*/, float alpha, unsigned /*flags*/, float scale,
                        const boost::shared_ptr<TTexture>& /*texture*/) {
    const TTextLayout& layout = Current();
    float shift = mScrollLines * layout.GetFontSize() * scale;
    DrawLines(layout, position.x, position.y - shift, static_cast<int>(mWidth), alpha, scale, 0, kScreenHeight);
}

void TTextGraphic::Draw(const TRect& rect, float alpha, unsigned flags, float scale,
                        const boost::shared_ptr<TTexture>& texture) {
    SDL_Renderer* renderer = RenderDevice::GetRenderer();
    if (!renderer) return;
    if (rect.GetWidth() <= 0 || rect.GetHeight() <= 0) {
        // A rectangle given only by its top-left corner (the other corner at or
        // before it): drawn from that corner, as from a point.
        Draw(TVec2(static_cast<float>(rect.left), static_cast<float>(rect.top)), 0, alpha, flags, scale, texture);
        return;
    }
    // The clip stays in force for later drawing until it is cleared, so any new exit added below
    // has to clear it as well.
    SDL_Rect clip = {rect.left, rect.top, rect.GetWidth(), rect.GetHeight()};
    DrawList::SetClip(&clip);
    const TTextLayout& layout = Current();
    float shift = mScrollLines * layout.GetFontSize() * scale;
    // Lines were wrapped at mWidth but are centred in the rectangle's own width, and whatever
    // sticks out is cut by the clip.
    DrawLines(layout, static_cast<float>(rect.left), rect.top - shift, rect.GetWidth(), alpha, scale, rect.top,
              rect.bottom);
    DrawList::SetClip(nullptr);
}
