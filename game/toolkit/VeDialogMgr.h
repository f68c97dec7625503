// The one stack of open dialogs. It owns them: a dialog leaves the stack and
// is deleted at the update after it asked to go, never from inside its own
// handlers.
#pragma once

#include <vector>

#include "bwlib/geom.h"
#include "bwlib/str.h"

class VeDialog;

class VeDialogMgr {
public:
    static VeDialogMgr* GetInstance();
    // Deletes every dialog on the stack and the manager.
    static void Destroy();

    // Shows the system cursor, puts the dialog on top and pops it in.
    void Push(VeDialog* dialog);
    // The dialog (the top one when null) leaves at the next Update. A dialog
    // not on the stack, or an empty stack, changes nothing.
    void BeginPop(VeDialog* dialog = nullptr);
    // Every dialog goes at the next Update, without pop-out or message.
    void CloseAll() { closeAll = true; }

    // Removes the dialog that asked to go ("allDialogsPoppedOut" when that empties
    // the stack), honours CloseAll, then updates the top dialog only.
    void Update(int* dt);
    // Every dialog, bottom first.
    void Draw();

    // To the top dialog; false when the stack is empty.
    bool OnKeyDown(int key);
    bool OnMouseDown(TPoint point);
    bool OnMouseMove(TPoint point);
    bool OnMouseHover(TPoint point);
    bool OnMouseUp(TPoint point);

    // Every dialog open when the broadcast starts, bottom first.
    void BroadcastMessage(const str& message);

    bool IsEmpty() const { return stack.empty(); }
    int GetCount() const { return static_cast<int>(stack.size()); }
    VeDialog* GetTop() const { return stack.empty() ? nullptr : stack.back(); }
    const std::vector<VeDialog*>& GetStack() const { return stack; }

private:
    VeDialogMgr() {}
    ~VeDialogMgr();
    VeDialogMgr(const VeDialogMgr&) = delete;
    VeDialogMgr& operator=(const VeDialogMgr&) = delete;
    bool IsOnStack(const VeDialog* dialog) const;

    std::vector<VeDialog*> stack;   // bottom first
    VeDialog* pendingPop = nullptr;
    bool closeAll = false;
};
