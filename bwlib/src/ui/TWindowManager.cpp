// The window manager: window types, the modal stack over the screen root, input
// routing, the frame and deferred destruction.
#include "bwlib/window.h"

#include <algorithm>
#include <iostream>

#include "backend/Display.h"
#include "core/Utf8.h"
#include "bwlib/controls.h"
#include "bwlib/flash.h"
#include "bwlib/script.h"
#include "script/LayoutApi.h"

namespace {

TWindowManager* gInstance = nullptr;

// True when w is window or lies below it in the same modal window.
bool IsInside(const TWindow* w, const TWindow* window) {
    for (const TWindow* p = w; p; p = p->IsModal() ? nullptr : p->GetParent())
        if (p == window) return true;
    return false;
}

// Lists a parent before its children. Modals stacked above w are not included, as they are in no
// child list.
void CollectSubtree(TWindow* w, std::vector<TWindow*>& out) {
    out.push_back(w);
    for (TWindow* child : w->GetChildren()) CollectSubtree(child, out);
}

}  // namespace

TWindowManager::CallbackGuard::CallbackGuard(TWindowManager* wm) : mWm(wm) {
    ++mWm->mCallbackDepth;
}

TWindowManager::CallbackGuard::~CallbackGuard() {
    // Guards nest, and only the outermost one flushes. If an event handler opens a modal, the
    // depth goes 1, 2, 1, and the deletions wait for the event to finish.
    if (--mWm->mCallbackDepth == 0) mWm->FlushDestroyedWindows();
}

TWindowManager::TWindowManager()
    : mScript(new TScript()), mScreen(nullptr), mFocus(nullptr), mHover(nullptr), mCapture(nullptr),
      mInvalid(true), mCallbackDepth(0), mAnimClock(0), mDisplay(nullptr) {
    // The first manager becomes the instance. It is set before the screen window is built, since
    // window code reaches the manager through GetInstance.
    if (!gInstance) gInstance = this;
    mScreen = new TModalWindow();
    mScreen->SetName("_screen_");
    AddWindowType("Window", &TWindow::Create);
    AddWindowType("Text", &TText::Create);
    AddWindowType("Button", &TButton::Create);
    AddWindowType("Slider", &TSlider::Create);
    AddWindowType("TextEdit", &TTextEdit::Create);
    BwInstallLayoutApi(mScript.get(), this);
    // Windows destroyed by Lua outside any callback cannot be deleted while the script runs; this
    // hook deletes them once the outermost run has returned.
    mScript->SetOutermostReturnHook([this]() { FlushDestroyedWindows(); });
}

TWindowManager::~TWindowManager() {
    ++mCallbackDepth;  // nothing may flush while the stack is taken down
    while (!mModals.empty()) {
        TModalWindow* top = mModals.back();
        // Each modal leaves the stack before its deletion, so code run by its destructor does not
        // find it as the top window.
        mModals.pop_back();
        delete top;
    }
    // A destructor may destroy more windows; keep going until none is left.
    while (!mDoomed.empty()) {
        std::vector<TWindow*> doomed;
        // The swap gives this round a list of its own, so destructors can add to mDoomed during
        // the loop.
        doomed.swap(mDoomed);
        for (TWindow* w : doomed) delete w;
    }
    TModalWindow* screen = mScreen;
    // Cleared before the deletion because the root's destructor calls Forget, which reads mScreen
    // when it is set.
    mScreen = nullptr;
    delete screen;
    mFocus = mHover = mCapture = nullptr;
    // The windows are gone; the script state goes last so their destructors could
    // still rebind globals.
    mScript->SetOutermostReturnHook(nullptr);
    mScript.reset();
    if (gInstance == this) gInstance = nullptr;
}

TWindowManager* TWindowManager::GetInstance() {
    return gInstance;
}

void TWindowManager::AddWindowType(const str& typeName, TWindowFactory factory) {
    // A later registration under the same name replaces the earlier one, built-in types included.
    // A null factory is ignored.
    if (factory) mTypes[typeName] = factory;
}

TWindow* TWindowManager::CreateWindowOfType(const str& typeName) const {
    auto it = mTypes.find(typeName);
    return it == mTypes.end() ? nullptr : it->second();
}

bool TWindowManager::HasWindowType(const str& typeName) const {
    return mTypes.count(typeName) != 0;
}

TModalWindow* TWindowManager::GetTopModalWindow() const {
    // Falls back to the screen root, so while the manager lives callers such as GetFocus can use
    // the result without a null check.
    return mModals.empty() ? mScreen : mModals.back();
}

// ---------------------------------------------------------------- modal stack

bool TWindowManager::DoModal(const str& layoutPath) {
    return RunLayout(layoutPath, false);
}

bool TWindowManager::SwapToModal(const str& layoutPath) {
    return RunLayout(layoutPath, true);
}

bool TWindowManager::RunLayout(const str& layoutPath, bool swap) {
    // Keeps windows destroyed by the layout script in memory until the run and its bookkeeping are
    // over.
    CallbackGuard guard(this);
    PendingLayout pending;
    pending.path = layoutPath;
    pending.swap = swap;
    // A stack, because a layout may open another one while it runs; the back entry is the
    // innermost. The entry is popped whether or not the script succeeded.
    mPending.push_back(pending);
    bool ok = mScript->RunScript(layoutPath);
    mPending.pop_back();
    return ok;
}

str TWindowManager::GetPendingLayoutPath() const {
    return mPending.empty() ? str() : mPending.back().path;
}

bool TWindowManager::TakePendingSwap() {
    if (mPending.empty() || !mPending.back().swap) return false;
    // The request can be taken once per layout run: the first caller gets true, later ones false.
    // So one run replaces at most one modal this way.
    mPending.back().swap = false;
    return true;
}

void TWindowManager::PushModal(TModalWindow* modal, bool swap) {
    if (!modal) return;
    // A swap is not a pop: the modal below is not told it is on top again.
    if (swap && !mModals.empty()) DoomModal(mModals.back(), false);
    // Read after the swap, so the new modal's parent is the window that remains below and not the
    // doomed one.
    TModalWindow* below = GetTopModalWindow();
    modal->mParent = below;
    mModals.push_back(modal);
    // With no explicit focus, GetFocus answers with the new modal's default focus, or with the
    // modal itself. No focus handler is called here.
    mFocus = nullptr;
    InvalidateScreen();
    if (mCallbackDepth == 0) FlushDestroyedWindows();
}

bool TWindowManager::PopModal() {
    if (mModals.empty()) return false;
    // Goes through DestroyWindow, so the exposed modal is notified and the deletion waits if a
    // callback is running. The screen root is not on the stack and cannot be popped.
    DestroyWindow(mModals.back());
    return true;
}

TWindow* TWindowManager::CreateChild(TWindow* parent, const str& typeName, TWindowStyle& style) {
    TWindow* w = CreateWindowOfType(typeName);
    if (!w) {
        std::cerr << "Layout: unknown window type \"" << typeName << "\" (window \""
                  << style.GetString("name", "") << "\" skipped)" << std::endl;
        return nullptr;
    }
    w->SetName(style.GetString("name", ""));
    int x = BwClampCoord(style.GetInt("x", 0)), y = BwClampCoord(style.GetInt("y", 0));
    // A missing size is taken from the parent, or from 800 by 600 without one. A negative size
    // becomes 0: x 10 and w -5 give a rectangle from 10 to 10.
    int width = BwClampCoord(style.GetInt("w", parent ? parent->GetWidth() : 800));
    int height = BwClampCoord(style.GetInt("h", parent ? parent->GetHeight() : 600));
    w->SetWindowRect(TRect(x, y, x + std::max(width, 0), y + std::max(height, 0)));
    unsigned flags = w->GetFlags();
    // A flag changes only when its key is present, so a type that sets other defaults in its
    // constructor keeps them.
    if (style.Has("enabled")) flags = style.GetBool("enabled", true) ? (flags | TWindow::kEnabled) : (flags & ~TWindow::kEnabled);
    if (style.Has("visible")) flags = style.GetBool("visible", true) ? (flags | TWindow::kVisible) : (flags & ~TWindow::kVisible);
    w->SetFlags(flags);
    // Adopted before Init, because Init may look upward: TTextEdit::Init searches for its parent
    // modal to offer itself as default focus.
    if (parent) parent->AdoptChild(w, true);
    w->Init(style);
    return w;
}

// ---------------------------------------------------------------- destruction

void TWindowManager::Doom(TWindow* window) {
    std::vector<TWindow*> all;
    // The whole subtree is marked as detached at once, though nothing is deleted yet. Handlers and
    // loops that still hold a pointer to one of these windows test mAttached and skip it.
    CollectSubtree(window, all);
    for (TWindow* w : all) w->mAttached = false;
    Forget(window);
    // Only the root of the subtree is queued; its destructor deletes the children. Queuing them
    // too would delete them twice.
    mDoomed.push_back(window);
    InvalidateScreen();
}

void TWindowManager::DoomModal(TModalWindow* modal, bool notifyExposed) {
    auto it = std::find(mModals.begin(), mModals.end(), modal);
    if (it == mModals.end()) return;
    // The modals above it go with it: they sit on top of it.
    std::vector<TModalWindow*> doomed(it, mModals.end());
    // With A, B and C on the stack, dooming B takes B and C off and leaves A exposed. They leave
    // the stack before Doom runs, and the topmost is doomed first.
    mModals.erase(it, mModals.end());
    for (auto d = doomed.rbegin(); d != doomed.rend(); ++d) Doom(*d);
    mFocus = nullptr;
    if (!notifyExposed) return;
    // The windows of the modal that is on top again hear about it.
    CallbackGuard guard(this);
    // Collected up front because a handler may change the tree. The guard keeps the memory of
    // windows destroyed on the way, so their mAttached can still be read.
    std::vector<TWindow*> exposed;
    CollectSubtree(GetTopModalWindow(), exposed);
    for (TWindow* w : exposed)
        if (w->mAttached) w->OnParentModalPopped();
}

void TWindowManager::DestroyWindow(TWindow* window) {
    // A repeated request for the same window does nothing, and the screen root cannot be destroyed
    // this way.
    if (!window || !window->mAttached || window == mScreen) return;
    // A modal that was never pushed is not on the stack and takes the other branch, which leaves
    // its parent link alone as no list holds it.
    if (window->mIsModal && std::find(mModals.begin(), mModals.end(), window) != mModals.end()) {
        DoomModal(static_cast<TModalWindow*>(window), true);
    } else {
        if (window->mParent && !window->mIsModal) {
            auto& siblings = window->mParent->mChildren;
            siblings.erase(std::remove(siblings.begin(), siblings.end(), window), siblings.end());
            window->mParent = nullptr;
        }
        Doom(window);
    }
    if (mCallbackDepth == 0) FlushDestroyedWindows();
}

void TWindowManager::FlushDestroyedWindows() {
    // Nothing goes while a handler or a Lua run is still on the stack.
    if (mCallbackDepth != 0 || (mScript && mScript->GetRunDepth() != 0)) return;
    // A destructor may destroy more windows; keep going until none is left.
    ++mCallbackDepth;
    // The raised depth makes a DestroyWindow call from a destructor only queue its window instead
    // of starting a nested flush; the next round picks it up.
    while (!mDoomed.empty()) {
        std::vector<TWindow*> doomed;
        doomed.swap(mDoomed);
        for (TWindow* w : doomed) {
            w->mParent = nullptr;  // already out of every list
            delete w;
        }
    }
    --mCallbackDepth;
}

void TWindowManager::Forget(TWindow* window) {
    // Clears a pointer when it lies anywhere in the subtree of the window, not only on the window
    // itself. This relies on the parent links still being in place.
    if (mFocus && IsInside(mFocus, window)) mFocus = nullptr;
    if (mHover && IsInside(mHover, window)) mHover = nullptr;
    if (mCapture && IsInside(mCapture, window)) mCapture = nullptr;
    if (mScreen && mScreen->mDefaultFocus && IsInside(mScreen->mDefaultFocus, window)) mScreen->mDefaultFocus = nullptr;
    for (TModalWindow* m : mModals)
        if (m->mDefaultFocus && IsInside(m->mDefaultFocus, window)) m->mDefaultFocus = nullptr;
    // Covers a modal that is deleted directly, without DestroyWindow. For a doomed one there is
    // nothing left to find.
    auto it = std::find(mModals.begin(), mModals.end(), window);
    if (it != mModals.end()) mModals.erase(it);
}

// ---------------------------------------------------------------- focus and input

void TWindowManager::SetFocus(TWindow* window) {
    // Focusing a detached window clears the focus instead.
    if (window && !window->mAttached) window = nullptr;
    if (window == mFocus) return;
    TWindow* old = mFocus;
    // Set before the handlers run, so that they see the new state when they ask for the focus.
    mFocus = window;
    CallbackGuard guard(this);
    if (old && old->mAttached) old->OnKillFocus(window);
    // OnKillFocus may have destroyed the window or moved the focus elsewhere; in both cases it
    // must not be told that it has the focus.
    if (window && window->mAttached && mFocus == window) window->OnSetFocus(old);
}

TWindow* TWindowManager::GetFocus() const {
    TModalWindow* top = GetTopModalWindow();
    // Focus counts only inside the top modal. Otherwise the answer is that modal's default focus
    // and then the modal itself, so keys never reach a window beneath.
    if (mFocus && mFocus->mAttached && IsInside(mFocus, top)) return mFocus;
    if (top->mDefaultFocus && top->mDefaultFocus->mAttached) return top->mDefaultFocus;
    return top;
}

TWindow* TWindowManager::FindTarget(TWindow* root, const TPoint& point) const {
    // A hidden or disabled window is skipped with all its children, so a click on it lands on the
    // parent. Parts of a child outside its parent's rectangle cannot be hit either.
    if (!root->IsVisible() || !root->IsEnabled()) return nullptr;
    if (!root->GetScreenRect().Contains(point)) return nullptr;
    const std::vector<TWindow*>& children = root->GetChildren();
    // Runs from last to first, as the last child is drawn on top. Testing before the decrement
    // keeps the unsigned index from going below zero.
    for (size_t i = children.size(); i-- > 0;)
        if (TWindow* hit = FindTarget(children[i], point)) return hit;
    return root;
}

namespace {

// Offers an event to w, then its parents up to its modal window, until one
// handles it. Returns the window that did, or null.
template <typename Handler>
TWindow* Bubble(TWindow* w, Handler handler) {
    for (TWindow* p = w; p; p = p->IsModal() ? nullptr : p->GetParent()) {
        // An earlier handler may have destroyed the next window in the chain; the event then ends
        // unhandled. Callers must hold a CallbackGuard, so that p is still readable after its own
        // handler ran.
        if (!p->IsAttached()) return nullptr;
        if (handler(p)) return p;
    }
    return nullptr;
}

}  // namespace

bool TWindowManager::HandleEvent(TEvent& event) {
    CallbackGuard guard(this);
    // Read once: a modal opened by a handler does not receive the rest of this event.
    TModalWindow* top = GetTopModalWindow();
    const TPoint point = event.mPoint;
    switch (event.mType) {
        case TEvent::kMouseMove: {
            mMouse = point;
            TWindow* target = FindTarget(top, point);
            if (target != mHover) {
                TWindow* old = mHover;
                // Updated before OnMouseLeave, which may run any code, including code that
                // destroys the new target.
                mHover = target;
                if (old && old->mAttached) old->OnMouseLeave();
            }
            // While a button is held, moves go to the capturing window even when the pointer has
            // left it. The hover call below still goes to the window under the pointer.
            TWindow* moveTo = (mCapture && mCapture->mAttached) ? mCapture : target;
            bool handled = Bubble(moveTo, [&](TWindow* w) { return w->OnMouseMove(point); }) != nullptr;
            if (target && target->mAttached) Bubble(target, [&](TWindow* w) { return w->OnMouseHover(point); });
            return handled;
        }
        case TEvent::kMouseDown: {
            mMouse = point;
            TWindow* target = FindTarget(top, point);
            // The nearest window up the chain that accepts focus gets it. If none does, the
            // explicit focus is cleared and the default focus applies.
            TWindow* focusable = Bubble(target, [](TWindow* w) { return w->CanAcceptFocus(); });
            SetFocus(focusable);
            if (!target || !target->mAttached) return false;
            TWindow* taker = Bubble(target, [&](TWindow* w) { return w->OnMouseDown(point); });
            // Even a press nobody handled captures the window under it, so the release is first
            // offered where the press began.
            mCapture = taker ? taker : target;
            return taker != nullptr;
        }
        case TEvent::kMouseUp: {
            mMouse = point;
            // If the press opened a modal, the capturing window lies below it, and the release
            // goes to what is under the pointer in the new modal.
            TWindow* w = (mCapture && mCapture->mAttached && IsInside(mCapture, top)) ? mCapture : FindTarget(top, point);
            // Released before the handlers run, and also when nobody handles the event.
            mCapture = nullptr;
            return Bubble(w, [&](TWindow* x) { return x->OnMouseUp(point); }) != nullptr;
        }
        case TEvent::kExtendedMouse: {
            // To the window under the point, then its parents, like a press.
            if (event.mCode < TPlatform::kRightMouseDown || event.mCode > TPlatform::kDoubleClick) return false;
            mMouse = point;
            const TPlatform::ExtendedMouseEvents what = static_cast<TPlatform::ExtendedMouseEvents>(event.mCode);
            TWindow* target = FindTarget(top, point);
            return Bubble(target, [&](TWindow* w) { return w->OnExtendedMouseEvent(point, what); }) != nullptr;
        }
        case TEvent::kKeyDown: {
            // Keys above 0xFF reach OnKeyDown as their low byte (Left 1 ... End 6).
            char key = static_cast<char>(event.mCode & 0xFF);
            // Starts at the focus and climbs to its modal, so a key that the focused control
            // leaves alone can still serve its dialog.
            return Bubble(GetFocus(), [&](TWindow* w) { return w->OnKeyDown(key, event.mModifiers); }) != nullptr;
        }
        case TEvent::kKeyUp: {
            char key = static_cast<char>(event.mCode & 0xFF);
            return Bubble(GetFocus(), [&](TWindow* w) { return w->OnKeyUp(key); }) != nullptr;
        }
        case TEvent::kChar: {
            // ASCII reaches OnChar; any other character OnUTF8Char, as its UTF-8 bytes.
            if (event.mCode < 0x80) {
                char c = static_cast<char>(event.mCode);
                return Bubble(GetFocus(), [&](TWindow* w) { return w->OnChar(c); }) != nullptr;
            }
            str text(Utf8::Encode(event.mCode));
            // A code that yields no bytes is dropped without asking any window.
            if (text.empty()) return false;
            return Bubble(GetFocus(), [&](TWindow* w) { return w->OnUTF8Char(text); }) != nullptr;
        }
        case TEvent::kActivate:
        case TEvent::kDisplayChange:
            InvalidateScreen();
            return false;
        default:
            return false;
    }
}

// ---------------------------------------------------------------- frame

namespace {

void CollectAnimated(TWindow* w, std::vector<TWindow*>& out) {
    if (w->IsAnimating()) out.push_back(w);
    for (TWindow* child : w->GetChildren()) CollectAnimated(child, out);
}

}  // namespace

void TWindowManager::RunAnimations(unsigned now) {
    CallbackGuard guard(this);
    // Set before the handlers, so an animation started by one of them counts its period from this
    // frame.
    mAnimClock = now;
    // The windows are gathered first because handlers may add or remove windows and modals while
    // the ticks run.
    std::vector<TWindow*> due;
    CollectAnimated(mScreen, due);
    for (TModalWindow* m : mModals) CollectAnimated(m, due);
    for (TWindow* w : due) {
        // A window detached by an earlier handler of this frame is skipped (its
        // deletion waits until this frame is done).
        if (!w->mAttached || w->mAnimPeriod < 0) continue;
        // The signed difference survives the wrap of the clock: with now at 5 and the tick due at
        // 0xFFFFFFF0, it is 21, so the tick is due.
        if (static_cast<int>(now - w->mAnimNext) < 0) continue;
        unsigned period = static_cast<unsigned>(w->mAnimPeriod);
        // Counts on from the planned time to keep the rhythm: planned 1000, period 100 and now
        // 1030 give 1100. At 1350 that would still be in the past, so the next tick becomes 1450.
        w->mAnimNext = period == 0 ? now : w->mAnimNext + period;
        // After a stall the task resumes from now instead of running every missed tick.
        if (static_cast<int>(now - w->mAnimNext) >= 0) w->mAnimNext = now + (period ? period : 0);
        // Called after rescheduling, so a start or stop made by the handler is not overwritten.
        w->OnTaskAnimate();
    }
}

void TWindowManager::DrawScreen(bool seen) {
    CallbackGuard guard(this);
    // Cleared before drawing, so that a redraw asked for by a Draw is kept for the next frame.
    mInvalid = false;
    if (mDisplay) mDisplay->BeginFrame(seen);
    mScreen->DrawTree();
    // Modals are drawn from bottom to top over the screen root. The size is read again each round,
    // since a Draw may shorten the stack.
    for (size_t i = 0; i < mModals.size(); ++i) mModals[i]->DrawTree();
    // Running movies draw themselves over the windows.
    TFlashHost::FrameAll(mAnimClock);
    if (mDisplay) mDisplay->EndFrame();
}
