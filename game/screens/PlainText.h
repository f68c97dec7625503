// Player names shown on screen are plain text: the game's text markup must
// never see a tag in them.
#pragma once

#include "bwlib/str.h"

// The text with an invisible word joiner after every "<", so nothing in it
// parses as a markup tag while it still reads the same on screen.
str PlainText(const str& text);
