// The small markup of game texts: <b>...</b> and <font color='rrggbbaa' size='n'>
// ...</font>. The parser never reads past the end; anything that is not a whole,
// well-formed tag (an unknown tag, a missing ">", a bad colour, a closing tag with
// nothing open) stays in the text as it was written.
#pragma once

#include <string>
#include <vector>

#include "bwlib/geom.h"

struct TTextRun {
    std::string text;
    bool bold = false;
    bool hasColor = false;
    TColor color;
    int size = 0;  // 0: the text's own size
};

std::vector<TTextRun> ParseTextMarkup(const std::string& text);
