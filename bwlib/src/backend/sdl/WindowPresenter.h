// Puts the finished 800 x 600 game picture into a window's pixels, scaled to fit
// with black bars (Letterbox), and tells which window pixels it wrote. A frame
// that changed a few rectangles of the picture rewrites only the window pixels
// those rectangles reach. Scaling is bilinear and maps every window pixel to the
// same picture pixels whichever rectangle is redrawn, so a part scaled alone
// equals the same part of the whole picture scaled.
#pragma once

#include <cstdint>
#include <vector>

class WindowPresenter {
public:
    // 32-bit pixels 0x..RRGGBB (pitch in pixels).
    struct Pixels {
        uint32_t* pixels = nullptr;
        int width = 0, height = 0, pitch = 0;
    };
    struct Rect {
        int x = 0, y = 0, w = 0, h = 0;
    };

    // Writes the picture rectangles changed (picture pixels), or with whole the
    // whole window with its bars, into the window. Returns the window rectangles
    // written.
    const std::vector<Rect>& Present(const Pixels& picture, const Pixels& window, const std::vector<Rect>& changed,
                                     bool whole);

private:
    // One window column (or row) of the picture: the two picture columns it mixes
    // and the weight 0..256 of the second.
    struct Tap {
        int first = 0, second = 0, weight = 0;
    };
    void Layout(int windowW, int windowH);
    // The window range [from, to) whose pixels read picture range [a, b).
    static void Reach(const std::vector<Tap>& taps, int a, int b, int& from, int& to);
    void Write(const Pixels& picture, const Pixels& window, const Rect& at);

    int mWindowW = -1, mWindowH = -1;
    Rect mBox;  // the picture's place in the window
    std::vector<Tap> mColumns, mRows;
    std::vector<uint32_t> mMixed;  // one row, mixed between two picture rows
    std::vector<Rect> mRects;
};
