// The window on top of the modal stack: the screen or dialog the player sees
// and whose name the game's rules and saved states key on.
#pragma once

#include "bwlib/str.h"

class TWindow;

// The top modal window; null while no window manager (or no window) is up.
TWindow* TopModalWindow();

// Its name; "" while there is none.
str TopModalName();
