// The window types that layout scripts create by name, registered at start-up.
#pragma once

#include "bwlib/window.h"

struct WindowType {
    const char* name;
    TWindowFactory factory;  // null while the class is not part of the game yet
};

// The table in registration order (68 names).
const WindowType* GetWindowTypes(int& count);

// TWindowManager::AddWindowType for every entry that has a class, in table order.
void RegisterWindowTypes(TWindowManager* wm);
