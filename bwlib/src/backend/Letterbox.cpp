/*
 * Fits a 4:3 picture into an output of any shape and maps window positions back through the same
 * rectangle.
 */
#include "backend/Letterbox.h"

#include <algorithm>

namespace Letterbox {

TRect PictureRect(int width, int height) {
    if (width <= 0 || height <= 0) return TRect(0, 0, kGameWidth, kGameHeight);
    // Cross-multiplying compares the shapes without fractions. For 1920 x 1080, 1152000 > 864000,
    // so the height limits: w is 1440, left is 240 and the picture spans 240 to 1680.
    if (static_cast<long long>(width) * kGameHeight > static_cast<long long>(height) * kGameWidth) {
        int w = static_cast<int>(static_cast<long long>(height) * kGameWidth / kGameHeight);
        int left = (width - w) / 2;
        return TRect(left, 0, left + w, height);
    }
    int h = static_cast<int>(static_cast<long long>(width) * kGameHeight / kGameWidth);
    int top = (height - h) / 2;
    return TRect(0, top, width, top + h);
}

TPoint WindowToGame(int x, int y, int windowWidth, int windowHeight) {
    TRect r = PictureRect(windowWidth, windowHeight);
    long long gx = static_cast<long long>(x - r.left) * kGameWidth / std::max(1, r.GetWidth());
    long long gy = static_cast<long long>(y - r.top) * kGameHeight / std::max(1, r.GetHeight());
    if (x < r.left) gx = 0;  // left of the picture (integer division rounds towards 0)
    if (y < r.top) gy = 0;
    // Positions on the right or bottom bar exceed the range: x 1800 in that window gives 866, cut
    // to 799.
    return TPoint(static_cast<int>(std::max(0LL, std::min<long long>(kGameWidth - 1, gx))),
                  static_cast<int>(std::max(0LL, std::min<long long>(kGameHeight - 1, gy))));
}

}  // namespace Letterbox
