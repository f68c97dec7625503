#include "modules/NavigationMgr.h"

#include "modules/ModuleRegistry.h"
#include "toolkit/VeAssetMgr.h"
#include "toolkit/VeCursorMgr.h"

void NavigationMgr::GoToModule(const str& targetModuleName, VeScreenFader& fader) {
    if (disabled) {
        VeCursorMgr::ShowCursor(true);
        return;
    }
    if (targetModuleName.empty()) return;
    VeCursorMgr::ShowCursor(false);
    ModuleRegistry::GetInstance().SetLuaGameName(targetModuleName);
    ModuleRegistry::GetInstance().SwitchTo(targetModuleName, fader);
    if (targetModuleName == "LoadingBarWindow") VeAssetMgr::GetInstance()->NextChapter();
}

void NavigationMgr::OnGameMessage(const str& message) {
    if (message == "chatBubbleActive" || message == "gameOverDialogActivate") {
        disabled = true;
    } else if (message == "dialogPopOut" || message == "ZoomingWindowInactive" || message == "reset" ||
               message == "gameOverDialogNo") {
        disabled = false;
    }
}
