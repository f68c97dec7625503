// Windows: the window tree, modal windows, the window manager and window styles.
//
// A screen is a modal window made by a layout script (see DoModal below) holding
// windows created by registered type name. Handlers receive mouse points in game
// pixels (800 x 600, the screen's own coordinates). Windows are destroyed only
// after the callback that asked for it has returned, so a window may swap or close
// itself from inside its own handler.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bwlib/event.h"
#include "bwlib/geom.h"
#include "bwlib/platform.h"
#include "bwlib/str.h"

class TWindow;
class TModalWindow;

// A name made safe for one word of a "look" line: the blank and the marks the
// lines use between words (";", "@", ",", "=", ":") and "%" as %XX.
inline std::string BwLookWord(const std::string& name) {
    static const char kHex[] = "0123456789ABCDEF";
    std::string word;
    for (unsigned char c : name) {
        if (c <= ' ' || c == ';' || c == '@' || c == ',' || c == '=' || c == ':' || c == '%') {
            word += '%';
            word += kHex[c >> 4];
            word += kHex[c & 15];
        } else {
            word += static_cast<char>(c);
        }
    }
    return word;
}
class TScript;
class TWindowManager;
class Display;

// A window type's factory: a plain function returning a new window. The same
// identity serves as the class id for IsKindOf.
typedef TWindow* (*TWindowFactory)();
typedef TWindowFactory TClassId;

// The style keys a layout gives a window: numbers, texts, booleans and number
// lists (colours). Every getter falls back to its default when the key is
// missing or of an unusable kind.
class TWindowStyle {
public:
    TWindowStyle() {}

    void SetNumber(const str& key, double value);
    void SetString(const str& key, const str& value);
    void SetBool(const str& key, bool value);
    void SetList(const str& key, const std::vector<double>& values);
    bool Has(const str& key) const;

    // Numbers; a text holding a number counts as one. GetInt truncates toward zero.
    float GetNumber(const str& key, float def) const;
    int GetInt(const str& key, int def) const;
    // Texts; a number gives its shortest decimal form ("3", "0.5").
    str GetString(const str& key, const str& def = "") const;
    // Booleans; numbers count as true unless 0, the texts "true"/"false"/"1"/"0" too.
    bool GetBool(const str& key, bool def) const;
    // A list {r, g, b[, a]} of 0..1 values (clamped to 0..1), or a text
    // "rrggbb" / "rrggbbaa" (hex).
    TColor GetColor(const str& key, const TColor& def) const;

private:
    struct Value {
        enum Kind { kNumber, kString, kBool, kList } kind = kNumber;
        double number = 0;
        str text;
        bool flag = false;
        std::vector<double> list;
    };
    const Value* Find(const str& key) const;
    std::map<str, Value> mValues;
};

// A notice from a control to its ancestors (see TWindow::SendWindowMessage).
class TMessage {
public:
    enum Type { kSliderChanged = 9, kButtonPressed = 10 };

    TMessage(int type, TWindow* source);
    int GetType() const { return mType; }
    TWindow* GetSource() const { return mSource; }
    // The sending window's name.
    const str& GetName() const { return mName; }

private:
    int mType;
    TWindow* mSource;
    str mName;
};

class TWindow {
public:
    // Window flags. Windows start enabled and visible.
    enum Flags { kEnabled = 0x100, kVisible = 0x200 };

    TWindow();
    virtual ~TWindow();
    TWindow(const TWindow&) = delete;
    TWindow& operator=(const TWindow&) = delete;

    // The factory of a plain window, and the class id every window answers to.
    static TWindow* Create();
    static TClassId ClassId() { return &TWindow::Create; }

    // ---- Overridable handlers, in the framework's order ----
    virtual str GetTypeName() const { return "TWindow"; }
    // True for the class ids of this class and its bases.
    virtual bool IsKindOf(TClassId id) const;
    // Called after the window was given a parent.
    virtual void OnNewParent() {}
    // Called once, after the layout set the name, rectangle and flags and before
    // the children are made. The base does nothing a subclass depends on.
    virtual void Init(TWindowStyle& style);
    // Called after every child of the window was made and initialised.
    virtual void PostChildrenInit(TWindowStyle& style);
    // Drawing, parents before children; PostDraw runs after the children drew.
    virtual void Draw() {}
    virtual void PostDraw() {}
    // Adds a child (ownership passes to this window); onTop false puts it below the
    // other children.
    virtual void AdoptChild(TWindow* child, bool onTop = true);
    // Removes a child without deleting it (ownership returns to the caller).
    virtual void OrphanChild(TWindow* child);
    // This window's modal window is the top one again after the modal above closed.
    virtual void OnParentModalPopped() {}
    virtual void SetScroll(float x, float y);
    // Messages from descendants; true when handled (the message stops here).
    virtual bool OnMessage(TMessage* message);
    // Runs every period of StartWindowAnimation on the window animation clock.
    // The result is informational; StopWindowAnimation ends the task.
    virtual bool OnTaskAnimate() { return false; }
    // Mouse handlers: true when handled; false passes the event to the parent.
    virtual bool OnMouseDown(const TPoint& point);
    virtual bool OnExtendedMouseEvent(const TPoint& point, TPlatform::ExtendedMouseEvents event);
    virtual bool OnMouseUp(const TPoint& point);
    virtual bool OnMouseMove(const TPoint& point);
    // The pointer left this window (it was under the pointer before the last move).
    virtual void OnMouseLeave() {}
    // Whether a click may give this window the keyboard focus.
    virtual bool CanAcceptFocus() { return false; }
    // Keys go to the focused window; false passes them to the parent.
    virtual bool OnChar(char c);
    virtual bool OnUTF8Char(str text);
    virtual bool OnKeyDown(char key, unsigned flags);
    virtual bool OnKeyUp(char key);
    // After each mouse move, to the window under the pointer (and its parents
    // until one answers true).
    virtual bool OnMouseHover(const TPoint& point);
    virtual void OnSetFocus(TWindow* previous) { (void)previous; }
    virtual void OnKillFocus(TWindow* next) { (void)next; }

    // What the window shows, in a line a play script can read back ("look");
    // empty for a window with nothing to tell.
    virtual std::string Describe() const { return ""; }

    // ---- Names and the tree ----
    const str& GetName() const { return mName; }
    void SetName(const str& name) { mName = name; }
    TWindow* GetParent() const { return mParent; }
    const std::vector<TWindow*>& GetChildren() const { return mChildren; }
    // The first window of that name below this one: the children in order, then
    // their descendants, child by child. depth -1 searches every level, 1 only the children, 2 children and
    // grandchildren, and so on. Windows of other modal windows are never searched.
    TWindow* GetChildWindow(const str& name, int depth = -1) const;
    // The nearest enclosing modal window (for a modal window: the one below it);
    // null for the screen root.
    TModalWindow* FindParentModal() const;
    bool IsModal() const { return mIsModal; }

    // ---- Place and size: relative to the parent; the screen rect is absolute ----
    TRect GetWindowRect() const { return mRect; }
    void SetWindowRect(const TRect& rect) { mRect = rect; }
    TRect GetClientRect() const { return TRect(0, 0, mRect.GetWidth(), mRect.GetHeight()); }
    TRect GetScreenRect() const;
    int GetWidth() const { return mRect.GetWidth(); }
    int GetHeight() const { return mRect.GetHeight(); }
    TVec2 GetScroll() const { return mScroll; }

    // ---- Flags ----
    unsigned GetFlags() const { return mFlags; }
    void SetFlags(unsigned flags) { mFlags = flags; }
    bool IsEnabled() const { return (mFlags & kEnabled) != 0; }
    bool IsVisible() const { return (mFlags & kVisible) != 0; }

    // ---- Animation on the window animation clock ----
    // OnTaskAnimate every periodMs (0: every frame, about every 16 ms). A second
    // call replaces the first. The flags are accepted for the framework's call
    // shape and change nothing.
    void StartWindowAnimation(int periodMs, bool a = true, bool b = true, bool c = false);
    void StopWindowAnimation();
    bool IsAnimating() const { return mAnimPeriod >= 0; }
    // The window animation clock in milliseconds (the platform's one clock).
    unsigned GetWindowAnim() const;

    // ---- Lifetime and screen ----
    // Detaches every child now and deletes them once the running callback returns.
    void DestroyAllChildren();
    // Detaches this window now and deletes it (and its children) later.
    void Destroy();
    void InvalidateScreen();
    // Offers the message to the parent, then its parent, until one handles it.
    bool SendWindowMessage(TMessage* message);
    // False once the window was detached for destruction.
    bool IsAttached() const { return mAttached; }

protected:
    // Draws this window and its visible children (used by the window manager).
    friend class TWindowManager;
    void DrawTree();

private:
    str mName;
    TWindow* mParent;
    std::vector<TWindow*> mChildren;
    TRect mRect;
    TVec2 mScroll;
    unsigned mFlags;
    int mAnimPeriod;       // -1: not animating
    unsigned mAnimNext;    // clock time of the next OnTaskAnimate
    bool mAttached;

protected:
    bool mIsModal;
};

// A modal window: one screen or pop-up of the modal stack, made by a layout.
class TModalWindow : public TWindow {
public:
    TModalWindow();
    ~TModalWindow() override;
    static TWindow* Create();
    static TClassId ClassId() { return &TModalWindow::Create; }
    str GetTypeName() const override { return "TModalWindow"; }
    bool IsKindOf(TClassId id) const override;

    // The window that gets keys while no other window of this modal has the focus.
    void SetDefaultFocus(TWindow* window) { mDefaultFocus = window; }
    TWindow* GetDefaultFocus() const { return mDefaultFocus; }
    // The layout file this modal came from.
    const str& GetLayoutPath() const { return mLayoutPath; }
    void SetLayoutPath(const str& path) { mLayoutPath = path; }

private:
    friend class TWindowManager;
    TWindow* mDefaultFocus;
    str mLayoutPath;
};

// The one window manager: window types, the modal stack, input routing, the frame
// (animations and drawing) and the script host.
//
// Layout scripts describe one modal window and its children:
//   Modal { name = "mainmenu",
//     Window { type = "MainMenu", name = "menu", x = 0, y = 0, w = 800, h = 600,
//       Text { name = "welcome", x = 10, y = 10, w = 300, h = 30, text = "Hello" } } }
// Every key but the children becomes a style key. Window, Text, Button, Slider and
// TextEdit set `type` when it is missing. Lua globals for scripts: DoModal(path),
// SwapToModal(path), PopModal(), ExitGame().
class TWindowManager {
public:
    TWindowManager();
    ~TWindowManager();
    TWindowManager(const TWindowManager&) = delete;
    TWindowManager& operator=(const TWindowManager&) = delete;

    // The running window manager (the platform's), or null.
    static TWindowManager* GetInstance();

    // Registers (or replaces) a window type.
    void AddWindowType(const str& typeName, TWindowFactory factory);
    // A new window of a registered type, or null for an unknown type name.
    TWindow* CreateWindowOfType(const str& typeName) const;
    bool HasWindowType(const str& typeName) const;

    // The top of the modal stack; the screen root "_screen_" when nothing is open.
    TModalWindow* GetTopModalWindow() const;
    TModalWindow* GetScreenWindow() const { return mScreen; }
    int GetModalCount() const { return static_cast<int>(mModals.size()); }

    TScript* GetScript() const { return mScript.get(); }

    // Delivers an event: mouse (the left button, and kExtendedMouse to
    // OnExtendedMouseEvent) to the window under the point in the top modal, keys and
    // characters to the focused window. True when a window handled it.
    bool HandleEvent(TEvent& event);

    // Keyboard focus; null gives the top modal's default focus.
    void SetFocus(TWindow* window);
    TWindow* GetFocus() const;

    // ---- Modal stack (the Lua globals call these) ----
    // Runs the layout script: its Modal { } goes on top of the stack. Returns at once.
    bool DoModal(const str& layoutPath);
    // The same, but the new modal replaces the top one (which is destroyed later).
    bool SwapToModal(const str& layoutPath);
    // Closes the top modal window (never the screen root). False when none is open.
    bool PopModal();
    // Puts a ready modal on the stack (replacing the top one when swap is true).
    void PushModal(TModalWindow* modal, bool swap);
    // Builds a window of a registered type inside parent from a style: sets name,
    // rectangle and flags, adopts it, then Init. Null for an unknown type (reported).
    TWindow* CreateChild(TWindow* parent, const str& typeName, TWindowStyle& style);

    // ---- Frame ----
    void InvalidateScreen() { mInvalid = true; }
    bool IsScreenInvalid() const { return mInvalid; }
    // Runs every window animation due at `now` (clock ms).
    void RunAnimations(unsigned now);
    // Draws the modal stack, bottom first; unseen, the windows draw as always but
    // nothing reaches the display's picture.
    void DrawScreen(bool seen = true);

    // ---- Deferred destruction ----
    // Detaches the window now; deletes it when the outermost callback returns.
    void DestroyWindow(TWindow* window);
    // Deletes the detached windows (only when no callback is running).
    void FlushDestroyedWindows();
    // Brackets a callback into windows; destruction waits until the outermost ends.
    class CallbackGuard {
    public:
        explicit CallbackGuard(TWindowManager* wm);
        ~CallbackGuard();
    private:
        TWindowManager* mWm;
    };
    int GetCallbackDepth() const { return mCallbackDepth; }

    // The layout being run by DoModal/SwapToModal (used by the layout script API):
    // its path ("" outside a layout), and whether its first Modal { } replaces the
    // top modal (true once: later calls give false).
    str GetPendingLayoutPath() const;
    bool TakePendingSwap();

    // The window animation clock: the time of the frame being run (or last run).
    unsigned GetAnimClock() const { return mAnimClock; }
    // The display frames are drawn into (may be null: nothing is drawn).
    void SetDisplay(Display* display) { mDisplay = display; }

private:
    friend class TWindow;
    friend class TModalWindow;
    void Forget(TWindow* window);  // clears focus, hover and capture pointers into a subtree
    void Doom(TWindow* window);    // detached subtree: marked, forgotten, queued for deletion
    void DoomModal(TModalWindow* modal, bool notifyExposed);
    TWindow* FindTarget(TWindow* root, const TPoint& point) const;
    bool RunLayout(const str& layoutPath, bool swap);

    std::map<str, TWindowFactory> mTypes;
    std::unique_ptr<TScript> mScript;
    TModalWindow* mScreen;
    std::vector<TModalWindow*> mModals;  // bottom first, screen root excluded
    std::vector<TWindow*> mDoomed;
    TWindow* mFocus;
    TWindow* mHover;
    TWindow* mCapture;
    TPoint mMouse;
    bool mInvalid;
    int mCallbackDepth;
    unsigned mAnimClock;
    Display* mDisplay;
    struct PendingLayout { str path; bool swap; };
    std::vector<PendingLayout> mPending;
};
