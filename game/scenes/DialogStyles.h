// The looks the scene dialogs share: the pause menu's button and the
// "do not show again" check box.
#pragma once

#include "toolkit/ButtonStyle.h"

ButtonStyle PauseButtonStyle();
ButtonStyle DialogCheckStyle();
