/*
 * Keeps the open dialogs in a vector whose last element gets the input and the updates. Removal
 * takes two steps: BeginPop or CloseAll records a request, and the next Update carries it out
 * before it updates the top dialog. A dialog can therefore ask to go from inside its own handler
 * and still exist when that handler returns.
 */
#include "toolkit/VeDialogMgr.h"

#include <algorithm>

#include "toolkit/VeCursorMgr.h"
#include "toolkit/VeDialog.h"
#include "toolkit/VeScriptHost.h"

static VeDialogMgr* sInstance = nullptr;

VeDialogMgr* VeDialogMgr::GetInstance()
{
    if (!sInstance) sInstance = new VeDialogMgr();
    return sInstance;
}

void VeDialogMgr::Destroy()
{
    delete sInstance;
    sInstance = nullptr;
}

VeDialogMgr::~VeDialogMgr()
{
    std::vector<VeDialog*> doomed;
    // Emptied before the deletes, so a dialog's destructor that asks about the stack finds no
    // deleted entries on it.
    doomed.swap(stack);
    for (VeDialog* dialog : doomed) delete dialog;
}

bool VeDialogMgr::IsOnStack(const VeDialog* dialog) const
{
    return std::find(stack.begin(), stack.end(), dialog) != stack.end();
}

void VeDialogMgr::Push(VeDialog* dialog)
{
    // A dialog listed twice would be deleted twice, so a repeated push changes nothing, not even
    // the order.
    if (!dialog || IsOnStack(dialog)) return;
    VeCursorMgr::ShowCursor(true);
    stack.push_back(dialog);
    dialog->PopIn();
}

void VeDialogMgr::BeginPop(VeDialog* dialog)
{
    if (!dialog) dialog = GetTop();
    if (dialog && IsOnStack(dialog)) pendingPop = dialog;
}

void VeDialogMgr::Update(int* dt)
{
    if (pendingPop) {
        // Removed by identity: a dialog pushed since the pop was asked for stays.
        VeDialog* popped = pendingPop;
        // Cleared before the message and the delete, so a request made during either is kept for
        // the next Update.
        pendingPop = nullptr;
        auto it = std::find(stack.begin(), stack.end(), popped);
        if (it != stack.end()) {
            stack.erase(it);
            if (stack.empty()) VeScriptHost::SendGameMessage("allDialogsPoppedOut");
            delete popped;
        }
    }
    if (closeAll) {
        closeAll = false;
        std::vector<VeDialog*> doomed;
        doomed.swap(stack);
        for (VeDialog* dialog : doomed) {
            // Forgets a request for a dialog deleted here; otherwise a new dialog at the same
            // address could be removed in its place.
            if (dialog == pendingPop) pendingPop = nullptr;
            delete dialog;
        }
    }
    if (!stack.empty()) stack.back()->Update(dt);
}

void VeDialogMgr::Draw()
{
    for (size_t i = 0; i < stack.size(); ++i) stack[i]->Draw();
}

bool VeDialogMgr::OnKeyDown(int key)
{
    return !stack.empty() && stack.back()->OnKeyDown(key);
}

bool VeDialogMgr::OnMouseDown(TPoint point)
{
    return !stack.empty() && stack.back()->OnMouseDown(point);
}

bool VeDialogMgr::OnMouseMove(TPoint point)
{
    return !stack.empty() && stack.back()->OnMouseMove(point);
}

bool VeDialogMgr::OnMouseHover(TPoint point)
{
    return !stack.empty() && stack.back()->OnMouseHover(point);
}

bool VeDialogMgr::OnMouseUp(TPoint point)
{
    return !stack.empty() && stack.back()->OnMouseUp(point);
}

void VeDialogMgr::BroadcastMessage(const str& message)
{
    // Loops over a copy, because a handler that pushes a dialog can make the vector reallocate.
    std::vector<VeDialog*> open = stack;
    for (VeDialog* dialog : open) dialog->OnGameMessage(message);
}
