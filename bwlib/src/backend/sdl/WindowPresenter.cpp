/*
 * Blends an 800 x 600 picture into a window's pixel buffer and collects the rectangles it wrote.
 * Present first has Layout rebuild the column and row tables if the window size changed, then
 * Reach turns picture ranges into window ranges through those tables, and Write fills each
 * resulting rectangle from the same tables. A call without whole leaves the bars alone, so a
 * window of a new size needs a whole call first. The returned list is a member that the next
 * Present clears.
 */
#include "backend/sdl/WindowPresenter.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "backend/Letterbox.h"

namespace {

const int kGameW = Letterbox::kGameWidth;
const int kGameH = Letterbox::kGameHeight;

inline uint32_t* Row(const WindowPresenter::Pixels& p, int y) { return p.pixels + static_cast<size_t>(y) * p.pitch; }

// x and y mixed, w/256 of y; two colour channels at a time.
inline uint32_t Mix(uint32_t x, uint32_t y, uint32_t w) {
    // The weights add up to 256, so no channel exceeds 255 * 256 and none carries into its
    // neighbour. The fraction is cut off: 0 and 255 at w = 128 give 127. The top byte comes out as
    // 0, and Write sets it again.
    const uint32_t v = 256 - w;
    const uint32_t rb = (((x & 0xFF00FFu) * v + (y & 0xFF00FFu) * w) >> 8) & 0xFF00FFu;
    const uint32_t g = (((x & 0xFF00u) * v + (y & 0xFF00u) * w) >> 8) & 0xFF00u;
    return rb | g;
}

WindowPresenter::Rect Intersect(const WindowPresenter::Rect& a, const WindowPresenter::Rect& b) {
    WindowPresenter::Rect out;
    out.x = std::max(a.x, b.x);
    out.y = std::max(a.y, b.y);
    out.w = std::min(a.x + a.w, b.x + b.w) - out.x;
    out.h = std::min(a.y + a.h, b.y + b.h) - out.y;
    // Rectangles that do not meet give a negative size here; they become the all-zero rectangle.
    if (out.w <= 0 || out.h <= 0) out = WindowPresenter::Rect();
    return out;
}

}  // namespace

void WindowPresenter::Layout(int windowW, int windowH) {
    if (windowW == mWindowW && windowH == mWindowH) return;
    mWindowW = windowW;
    mWindowH = windowH;
    TRect box = Letterbox::PictureRect(windowW, windowH);
    mBox = Rect{box.left, box.top, box.GetWidth(), box.GetHeight()};
    // Window pixel centres mapped back to picture coordinates, as a stretch of the
    // whole picture over the box.
    auto taps = [](int out, int in) {
        std::vector<Tap> t(static_cast<size_t>(std::max(0, out)));
        for (int i = 0; i < out; ++i) {
            // At 1600 window columns, column 1 maps to 1.5 * 800 / 1600 - 0.5 = 0.25, which is
            // first 0 with weight 64. Column 0 maps to -0.25, left of the first centre, and is
            // held at picture column 0 with weight 0.
            double at = (i + 0.5) * in / out - 0.5;
            int first = static_cast<int>(std::floor(at));
            int weight = static_cast<int>(std::lround((at - first) * 256));
            if (first < 0) first = 0, weight = 0;
            if (first >= in - 1) first = in - 1, weight = 0;
            // A fraction that rounds up to 256 is the next column unmixed. The check above leaves
            // first below in - 1 here, so the step stays in the picture.
            if (weight == 256) ++first, weight = 0;
            t[static_cast<size_t>(i)] = Tap{first, std::min(first + 1, in - 1), weight};
        }
        return t;
    };
    mColumns = taps(mBox.w, kGameW);
    mRows = taps(mBox.h, kGameH);
}

void WindowPresenter::Reach(const std::vector<Tap>& taps, int a, int b, int& from, int& to) {
    // Both picture columns of a tap grow with the window column: the pixels that
    // read the range are one run.
    const int n = static_cast<int>(taps.size());
    // With 1600 window columns, a change of picture column 10 alone gives from = 19 and to = 23.
    // In a strong reduction a picture column may be read by no tap; then to equals from and
    // Present drops the empty rectangle.
    from = 0;
    while (from < n && taps[static_cast<size_t>(from)].second < a) ++from;
    to = from;
    while (to < n && taps[static_cast<size_t>(to)].first < b) ++to;
}

// The window pixels of at (inside the box) from the picture.
void WindowPresenter::Write(const Pixels& picture, const Pixels& out, const Rect& at) {
    const int bx = mBox.x, by = mBox.y;
    if (mBox.w == kGameW && mBox.h == kGameH) {
        for (int y = at.y; y < at.y + at.h; ++y)
            std::memcpy(Row(out, y) + at.x, Row(picture, y - by) + (at.x - bx), static_cast<size_t>(at.w) * 4);
        return;
    }
    // Picture columns these window columns read, mixed between two rows once per
    // row, then between two columns per window pixel.
    const Tap* columns = mColumns.data() + (at.x - bx);
    // The taps ascend, so the first and last one bound all the picture columns needed. This
    // requires at to be non-empty and inside mBox.
    const int c0 = columns[0].first, c1 = columns[at.w - 1].second + 1;
    if (mMixed.size() < static_cast<size_t>(kGameW)) mMixed.resize(kGameW);
    // Indexed by picture column, not from c0, so the taps apply unchanged.
    uint32_t* mixed = mMixed.data();
    for (int y = at.y; y < at.y + at.h; ++y) {
        const Tap& r = mRows[static_cast<size_t>(y - by)];
        const uint32_t* top = Row(picture, r.first);
        const uint32_t* bottom = Row(picture, r.second);
        if (r.weight == 0) {
            std::memcpy(mixed + c0, top + c0, static_cast<size_t>(c1 - c0) * 4);
        } else {
            for (int x = c0; x < c1; ++x) mixed[x] = Mix(top[x], bottom[x], static_cast<uint32_t>(r.weight));
        }
        uint32_t* row = Row(out, y) + at.x;
        for (int i = 0; i < at.w; ++i) {
            const Tap& c = columns[i];
            row[i] = 0xFF000000u | (c.weight == 0 ? mixed[c.first]
                                                  : Mix(mixed[c.first], mixed[c.second], static_cast<uint32_t>(c.weight)));
        }
    }
}

const std::vector<WindowPresenter::Rect>& WindowPresenter::Present(const Pixels& picture, const Pixels& window,
                                                                   const std::vector<Rect>& changed, bool whole) {
    mRects.clear();
    if (!picture.pixels || !window.pixels || window.width <= 0 || window.height <= 0) return mRects;
    Layout(window.width, window.height);
    const Rect all = {0, 0, window.width, window.height};
    if (whole) {
        mRects.push_back(all);
    } else {
        for (const Rect& c : changed) {
            if (c.w <= 0 || c.h <= 0) continue;
            Rect at;
            if (mBox.w == kGameW && mBox.h == kGameH) {
                at = Rect{c.x + mBox.x, c.y + mBox.y, c.w, c.h};
            } else {
                int x0, x1, y0, y1;
                Reach(mColumns, c.x, c.x + c.w, x0, x1);
                Reach(mRows, c.y, c.y + c.h, y0, y1);
                at = Rect{mBox.x + x0, mBox.y + y0, x1 - x0, y1 - y0};
            }
            // Clips a changed rectangle that sticks out of the picture, which the unscaled branch
            // does not do itself; Write relies on it.
            at = Intersect(at, mBox);
            if (at.w > 0 && at.h > 0) mRects.push_back(at);
        }
        for (const Rect& at : mRects) Write(picture, window, at);
        return mRects;
    }
    // The bars, then the picture.
    const Rect bars[4] = {{0, 0, all.w, mBox.y},
                          {0, mBox.y + mBox.h, all.w, all.h - mBox.y - mBox.h},
                          {0, mBox.y, mBox.x, mBox.h},
                          {mBox.x + mBox.w, mBox.y, all.w - mBox.x - mBox.w, mBox.h}};
    for (const Rect& bar : bars)
        if (bar.w > 0 && bar.h > 0)
            for (int y = bar.y; y < bar.y + bar.h; ++y) std::fill_n(Row(window, y) + bar.x, bar.w, 0xFF000000u);
    if (mBox.w > 0 && mBox.h > 0) Write(picture, window, mBox);
    return mRects;
}
