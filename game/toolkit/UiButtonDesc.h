// What a button or check box is built from.
#pragma once

#include "bwlib/geom.h"
#include "bwlib/str.h"

struct ButtonStyle;

struct UiButtonDesc {
    str name;
    TVec2 pos;              // the top-left corner
    str labelStringId;      // string-table key; empty: no label
    ButtonStyle* style = nullptr;  // not owned
    str modalName;          // a layout opened on release ...
    str message;            // ... or else this game message
    bool centred = false;   // passed to the pictures
    bool enabled = true;
    int angle = 0;          // degrees
    float labelOffsetX = 0, labelOffsetY = 0;
};
