#include "bwlib/window.h"

TModalWindow::TModalWindow() : mDefaultFocus(nullptr) {
    mIsModal = true;
    SetWindowRect(TRect(0, 0, 800, 600));
}

TWindow* TModalWindow::Create() {
    return new TModalWindow();
}

bool TModalWindow::IsKindOf(TClassId id) const {
    return id == TModalWindow::ClassId() || TWindow::IsKindOf(id);
}
