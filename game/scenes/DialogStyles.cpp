/*
 * Fills in two complete ButtonStyle values and returns them by value, so a caller can change its
 * copy without affecting other dialogs.
 */
#include "scenes/DialogStyles.h"

namespace {
const char* const kFont = "HiddenObject/UI/Font/Requiem.mvec";
const char* const kClick = "HiddenObject/Audio/Sfx/buttonclick.ogg";
}

ButtonStyle PauseButtonStyle()
{
    // Slots 0 and 3 share one picture, and slots 1 and 2 share the other.
    ButtonStyle style;
    style.image[0] = "HiddenObject/UI/Button/pausebuttonnormal";
    style.image[1] = "HiddenObject/UI/Button/pausebuttonmouseover";
    style.image[2] = "HiddenObject/UI/Button/pausebuttonmouseover";
    style.image[3] = "HiddenObject/UI/Button/pausebuttonnormal";
    style.fontPath = kFont;
    style.fontSize = 16;
    style.clickSound = kClick;
    return style;
}

ButtonStyle DialogCheckStyle()
{
    // Only slot 0 has the first picture; slots 1 to 3 share the second.
    ButtonStyle style;
    style.image[0] = "HiddenObject/UI/Button/checkbox0";
    style.image[1] = "HiddenObject/UI/Button/checkbox1";
    style.image[2] = "HiddenObject/UI/Button/checkbox1";
    style.image[3] = "HiddenObject/UI/Button/checkbox1";
    style.fontPath = kFont;
    style.fontSize = 22;
    style.clickSound = kClick;
    return style;
}
