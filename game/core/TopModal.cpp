/*
 * Looks up the front modal window and its name, tolerating a missing window manager.
 */
#include "core/TopModal.h"

#include "bwlib/window.h"

TWindow* TopModalWindow()
{
    TWindowManager* wm = TWindowManager::GetInstance();
    return wm ? wm->GetTopModalWindow() : nullptr;
}

str TopModalName()
{
    TWindow* top = TopModalWindow();
    return top ? top->GetName() : str();
}
