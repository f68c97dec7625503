// The look shared by a family of buttons and check boxes: the four state
// pictures, the two sounds and the label's font. A new style is all empty.
#pragma once

#include "bwlib/str.h"

struct ButtonStyle {
    // Normal, over, pressed and disabled picture paths (asset-cache keys).
    str image[4];
    str rolloverSound;
    str clickSound;
    str fontPath;
    int fontSize = 0;
    int r = 0, g = 0, b = 0;  // 0-255
    int labelYOffset = 0;     // pixels
};
