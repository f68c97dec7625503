// One page of a chat bubble: its text (shown as written), the speaker's portrait
// (empty for none) and the portrait's offset from the bubble's centre.
#pragma once

#include "bwlib/geom.h"
#include "bwlib/str.h"

struct ChatPage {
    str text;
    str characterImgPath;
    TVec2 position;
};
