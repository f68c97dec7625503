// One name of the item panel's list: where it is laid out, its count text
// (" (N)" for objects that share a category) and its colour.
#pragma once

#include "bwlib/geom.h"
#include "bwlib/str.h"

struct HogItemLabel {
    float x = 0, y = 0;          // current position
    float baseX = 0, baseY = 0;  // laid-out position, where it is drawn
    str name;
    str countText;
    TColor colour = TColor(1, 1, 1, 1);
    unsigned width = 0;          // measured text width in pixels
    str imagePath;
};
