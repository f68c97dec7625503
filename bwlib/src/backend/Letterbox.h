// Where the 800 x 600 game picture sits in a window or screen of another size
// (scaled to fit, black bars on two sides), and the way back from a window
// position to game pixels. Nothing else converts mouse positions.
#pragma once

#include "bwlib/geom.h"

namespace Letterbox {

const int kGameWidth = 800;
const int kGameHeight = 600;

// The picture's rectangle in an output of width x height.
TRect PictureRect(int width, int height);

// A window position to game pixels, clamped to 0..799 / 0..599.
TPoint WindowToGame(int x, int y, int windowWidth, int windowHeight);

}  // namespace Letterbox
