#include "bwlib/window.h"

TModalWindow::TModalWindow() : mDefaultFocus(nullptr) {
    mIsModal = true;
    SetWindowRect(TRect(0, 0, 800, 600));
}

TModalWindow::~TModalWindow() {
    // Off the stack while this is still a modal window.
    if (TWindowManager* wm = TWindowManager::GetInstance()) wm->Forget(this);
}

TWindow* TModalWindow::Create() {
    return new TModalWindow();
}

bool TModalWindow::IsKindOf(TClassId id) const {
    return id == TModalWindow::ClassId() || TWindow::IsKindOf(id);
}
