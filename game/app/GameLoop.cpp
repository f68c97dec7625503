// The tail of Main: the event loop with its game-wide rules, and the two exit
// paths with the tear-down.
#include "bwlib/controls.h"
#include "bwlib/platform.h"
#include "bwlib/render.h"
#include "bwlib/window.h"
#include "app/GameMain.h"
#include "core/GameScript.h"
#include "core/GameString.h"
#include "core/HighScoreTable.h"
#include "core/TopModal.h"
#include "core/UserManager.h"
#include "modules/InventoryBar.h"
#include "modules/RockInventory.h"
#include "toolkit/VeAssetMgr.h"
#include "toolkit/VeCursorMgr.h"
#include "toolkit/VeDialogMgr.h"

namespace {

// Top modal windows that losing the focus never pauses.
const char* const kNoPauseWindows[] = {
    "mainmenu",          "LoadingBarWindow",  "DisplaySplash",     "mustentername",
    "MapScreenChapter1", "MapScreenChapter2", "MapScreenChapter3", "MapScreenChapter4",
    "MapScreenChapter5", "ChatBubbleDialog",  "gameOverDialog",    "pausemenu",
    "SaveInfoDialog",    "PublisherLogoWindow", "TitleLogoWindow", "DeveloperLogoWindow",
};

bool IsNoPauseWindow(const str& name)
{
    for (const char* n : kNoPauseWindows)
        if (name == n) return true;
    return false;
}

// Ctrl+V in the name dialog: the paste gave the edit a text, so its OK button
// may be pressed, unless the edit still shows the prompt.
void EnableOkAfterPaste()
{
    TWindow* top = TopModalWindow();
    if (!top) return;
    TWindow* ok = top->GetChildWindow("enterok", -1);
    if (!ok) return;
    TWindow* edit = top->GetChildWindow("nameedit", -1);
    if (edit && edit->IsKindOf(TText::ClassId()) &&
        static_cast<TText*>(edit)->GetText() == GameString("enternameprompt"))
        return;
    ok->SetFlags(ok->GetFlags() | 0x100);
}

bool IsDialogOpen()
{
    VeDialogMgr* dialogs = VeDialogMgr::GetInstance();
    return dialogs && !dialogs->IsEmpty();
}

}  // namespace

void RunEventLoop(TPlatform* platform)
{
    TEvent event;
    while (true) {
        if (!platform->GetEvent(event)) {
            // The platform has nothing more to give: end as on a quit.
            event = TEvent(TEvent::kQuit);
        }
        if (!HandleLoopEvent(platform, event)) return;
    }
}

bool HandleLoopEvent(TPlatform* platform, TEvent& event)
{
    if (event.mType == TEvent::kQuit) {
        RunQuitPath();
        return false;
    }

    // 1. The cursor over the pause and chat-bubble windows.
    const str top = TopModalName();
    if (top == "pausemenu" || top == "ChatBubbleDialog") VeCursorMgr::ShowCursor(true);

    // 2. Close request.
    if (event.mType == TEvent::kCloseRequest) {
        RunClosePath();
        return false;
    }

    // 3. Focus.
    if (event.mType == TEvent::kActivate) {
        if (event.mCode == 0) {
            OnFocusLost();
        } else if (event.mCode == 1) {
            if (TWindowManager* wm = platform->GetWindowManager()) wm->InvalidateScreen();
            if (TopModalName() == "creditswindow") RunGameLua("ResumeScrolling();");
        }
    }

    // 4. Ctrl+V.
    if (event.mType == TEvent::kKeyDown && (event.mCode == 'V' || event.mCode == 'v') &&
        (event.mModifiers & TEvent::kControl) != 0)
        EnableOkAfterPaste();

    // 5. Display mode changed.
    if (event.mType == TEvent::kDisplayChange) {
        if (UserManager* users = UserManager::GetInstance()) users->SyncFullscreenState();
        const str now = TopModalName();
        if (now != "mustentername" && now != "DisplaySplash") SendGameMessage("changeRender");
    }

    // 6. The renderer's HUD call, once more when it answers false.
    if (!TRenderer::ToggleHUD()) TRenderer::ToggleHUD();

    // 7. On to the windows.
    if (TWindowManager* wm = platform->GetWindowManager()) wm->HandleEvent(event);
    return true;
}

void OnFocusLost()
{
    const str top = TopModalName();
    if (top == "creditswindow") {
        RunGameLua("StopScrolling();");
        return;
    }
    if (IsNoPauseWindow(top)) return;
    if (IsDialogOpen()) return;
    SendGameMessage("pause");
}

TWindow* FindRootWindow()
{
    TWindow* candidate = TopModalWindow();
    if (!candidate) return nullptr;
    for (TWindow* parent = candidate->FindParentModal();
         parent && parent->GetName() != "_screen_" && !parent->GetName().empty();
         parent = parent->FindParentModal())
        candidate = parent;
    return candidate;
}

void RunClosePath()
{
    const str top = TopModalName();
    if (top == "FlashContainer") {
        // A movie is playing: only the high scores are written and the profiles closed.
        HighScoreTable::GetInstance().Save();
        UserManager::DestroyInstance();
        return;
    }
    if (top == "optionsmenu") RunGameLua("OnClose();");
    TWindow* root = FindRootWindow();
    if (!root || root->GetName() != "mustentername") SendGameMessage("quit");
    TearDownGame();
}

// The framework's quit (the menu's Quit, SIGTERM, SIGINT, the end of a play
// script) ends the game as the window close does: the module in play gets its
// "quit" and saves. No layout names its window "thegame", so waiting for that
// name would lose the scene and the inventory since the last switch.
void RunQuitPath()
{
    RunClosePath();
}

void TearDownGame()
{
    // 1. The rock inventory.
    RockInventory::GetInstance()->DeleteAllRocks();
    RockInventory::Destroy();
    // 2. The asset cache.
    VeAssetMgr::Destroy();
    // 3. The inventory bar, then the dialog stack.
    InventoryBar::DestroyInstance();
    VeDialogMgr::Destroy();
    // 4. Profiles nobody can use.
    DeleteInvalidProfiles();
    // 5. High scores.
    HighScoreTable::GetInstance().Save();
    // 6. Profiles.
    UserManager::DestroyInstance();
}

void DeleteInvalidProfiles()
{
    // All at once, in one commit: a damaged store with many empty profiles
    // must not make the exit slow.
    if (UserManager* users = UserManager::GetInstance()) users->DeleteInvalidUsers(true);
}
