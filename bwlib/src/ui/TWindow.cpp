// The window tree. Windows are owned by their parent; a modal window is owned by
// the window manager's stack and keeps the modal below as its parent (it is not
// in that window's children, so searches and drawing stay inside one modal).
#include <algorithm>

#include "bwlib/window.h"

// A period of -1 means no animation, since 0 already means a tick on every frame. A window counts
// as attached from birth, even before it has a parent.
TWindow::TWindow()
    : mParent(nullptr), mRect(0, 0, 0, 0), mFlags(kEnabled | kVisible), mAnimPeriod(-1), mAnimNext(0),
      mAttached(true), mIsModal(false) {}

TWindow::~TWindow() {
    // Comes first because Forget finds focus, hover and capture inside this window by walking
    // parent links, which are cut further down.
    if (TWindowManager* wm = TWindowManager::GetInstance()) wm->Forget(this);
    // A modal's parent is the modal below, which does not list it as a child.
    if (mParent && !mIsModal) {
        auto& siblings = mParent->mChildren;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    }
    // What goes with this window is no longer attached, so a destructor below that
    // destroys a neighbour going too leaves it to this loop (deleted once).
    if (mAttached) {
        mAttached = false;
        // Walks the whole subtree with a stack of its own. The mark works because DestroyWindow
        // ignores unattached windows. A window doomed by the manager was marked there already.
        std::vector<TWindow*> below(mChildren);
        while (!below.empty()) {
            TWindow* w = below.back();
            below.pop_back();
            w->mAttached = false;
            below.insert(below.end(), w->mChildren.begin(), w->mChildren.end());
        }
    }
    std::vector<TWindow*> children;
    // The children are moved out and lose their parent link before deletion, so no child's
    // destructor edits a list that is being walked.
    children.swap(mChildren);
    for (TWindow* child : children) {
        child->mParent = nullptr;
        delete child;
    }
}

TWindow* TWindow::Create() {
    return new TWindow();
}

bool TWindow::IsKindOf(TClassId id) const {
    return id == TWindow::ClassId();
}

void TWindow::Init(TWindowStyle& style) {
    (void)style;
}

void TWindow::PostChildrenInit(TWindowStyle& style) {
    (void)style;
}

void TWindow::AdoptChild(TWindow* child, bool onTop) {
    if (!child || child == this) return;
    // Leaving the old list first keeps a window in one list only. It also makes adopting a present
    // child again a way to move it to the top or bottom.
    if (child->mParent && !child->mIsModal) {
        auto& old = child->mParent->mChildren;
        old.erase(std::remove(old.begin(), old.end(), child), old.end());
    }
    child->mParent = this;
    // The end of the list is the top: drawn last and hit-tested first.
    if (onTop) mChildren.push_back(child);
    else mChildren.insert(mChildren.begin(), child);
    child->OnNewParent();
}

void TWindow::OrphanChild(TWindow* child) {
    auto it = std::find(mChildren.begin(), mChildren.end(), child);
    if (it == mChildren.end()) return;
    mChildren.erase(it);
    // The child is neither deleted nor marked as detached; from here on the caller must see to its
    // deletion. Forget drops the manager's pointers into its subtree.
    child->mParent = nullptr;
    if (TWindowManager* wm = TWindowManager::GetInstance()) wm->Forget(child);
}

void TWindow::SetScroll(float x, float y) {
    mScroll = TVec2(x, y);
}

bool TWindow::OnMessage(TMessage* message) {
    (void)message;
    // False means not handled, so SendWindowMessage asks the next parent. The input handlers below
    // follow the same rule for the manager's bubbling.
    return false;
}

bool TWindow::OnMouseDown(const TPoint& point) {
    (void)point;
    return false;
}

bool TWindow::OnExtendedMouseEvent(const TPoint& point, TPlatform::ExtendedMouseEvents event) {
    (void)point;
    (void)event;
    return false;
}

bool TWindow::OnMouseUp(const TPoint& point) {
    (void)point;
    return false;
}

bool TWindow::OnMouseMove(const TPoint& point) {
    (void)point;
    return false;
}

bool TWindow::OnChar(char c) {
    (void)c;
    return false;
}

bool TWindow::OnUTF8Char(str text) {
    (void)text;
    return false;
}

bool TWindow::OnKeyDown(char key, unsigned flags) {
    (void)key;
    (void)flags;
    return false;
}

bool TWindow::OnKeyUp(char key) {
    (void)key;
    return false;
}

bool TWindow::OnMouseHover(const TPoint& point) {
    (void)point;
    return false;
}

TWindow* TWindow::GetChildWindow(const str& name, int depth) const {
    // Depth 1 searches the children only, 2 adds the grandchildren, and a negative depth has no
    // limit.
    if (depth == 0) return nullptr;
    // Direct children are compared before descending, so a child wins over a deeper window of the
    // same name under an earlier sibling.
    for (TWindow* child : mChildren)
        if (child->mName == name) return child;
    if (depth == 1) return nullptr;
    for (TWindow* child : mChildren)
        if (TWindow* found = child->GetChildWindow(name, depth < 0 ? -1 : depth - 1)) return found;
    return nullptr;
}

TModalWindow* TWindow::FindParentModal() const {
    // Starts at the parent, so a modal that asks gets the modal below it, not itself.
    for (TWindow* p = mParent; p; p = p->mParent)
        if (p->mIsModal) return static_cast<TModalWindow*>(p);
    return nullptr;
}

TRect TWindow::GetScreenRect() const {
    int x = 0, y = 0;
    // Adds offsets up to and including the modal window, but not the modal below. A child at (10,
    // 20) in a modal at (100, 50) starts at (110, 70). Scroll is not part of the sum.
    for (const TWindow* p = this; p; p = p->mIsModal ? nullptr : p->mParent) {
        x += p->mRect.left;
        y += p->mRect.top;
    }
    return TRect(x, y, x + mRect.GetWidth(), y + mRect.GetHeight());
}

void TWindow::StartWindowAnimation(int periodMs, bool a, bool b, bool c) {
    (void)a;
    (void)b;
    (void)c;
    // Zero or less means a tick on every animation run. The first tick is due one period after the
    // clock of the latest run: clock 1000 and period 250 give 1250.
    mAnimPeriod = periodMs > 0 ? periodMs : 0;
    mAnimNext = GetWindowAnim() + static_cast<unsigned>(mAnimPeriod);
}

void TWindow::StopWindowAnimation() {
    mAnimPeriod = -1;
}

unsigned TWindow::GetWindowAnim() const {
    TWindowManager* wm = TWindowManager::GetInstance();
    return wm ? wm->GetAnimClock() : 0;
}

void TWindow::DestroyAllChildren() {
    TWindowManager* wm = TWindowManager::GetInstance();
    // A copy, because destroying a child takes it out of mChildren.
    std::vector<TWindow*> children = mChildren;
    for (TWindow* child : children) {
        if (wm) wm->DestroyWindow(child);
        else delete child;
    }
}

// Inside a callback or a Lua run the manager puts the deletion off; otherwise the window is gone
// on return, so the caller must not touch it afterwards.
void TWindow::Destroy() {
    if (TWindowManager* wm = TWindowManager::GetInstance()) wm->DestroyWindow(this);
    else delete this;
}

void TWindow::InvalidateScreen() {
    if (TWindowManager* wm = TWindowManager::GetInstance()) wm->InvalidateScreen();
}

bool TWindow::SendWindowMessage(TMessage* message) {
    // The sender itself is not asked, and the search ends at its modal window. A message sent by a
    // modal therefore reaches nobody.
    for (TWindow* p = mIsModal ? nullptr : mParent; p; p = p->mIsModal ? nullptr : p->mParent)
        if (p->OnMessage(message)) return true;
    return false;
}

void TWindow::DrawTree() {
    if (!IsVisible()) return;
    // Parent first, then the children over it, then PostDraw over them all. An invisible window
    // hides its whole subtree.
    Draw();
    // Index loop: a Draw may detach windows (their deletion waits).
    for (size_t i = 0; i < mChildren.size(); ++i) mChildren[i]->DrawTree();
    PostDraw();
}
