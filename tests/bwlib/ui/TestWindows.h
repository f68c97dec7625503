// Window classes the ui tests register under their own type names.
#pragma once

#include <string>
#include <vector>

#include "bwlib/window.h"

// Every probe writes what happens to it here, as "name:what".
extern std::vector<std::string> gProbeLog;
// Probes constructed and not yet destroyed. The fixture clears the log between tests but not this
// count.
extern int gProbeAlive;

class Probe : public TWindow {
public:
    Probe() { ++gProbeAlive; }
    // The name is still readable here because the TWindow base is destroyed after this body.
    ~Probe() override { --gProbeAlive; Log("destroyed"); }
    static TWindow* Create() { return new Probe(); }
    // The address of Create doubles as the class id; other ids go to the base, so a probe also
    // counts as a TWindow.
    bool IsKindOf(TClassId id) const override { return id == &Probe::Create || TWindow::IsKindOf(id); }

    // Needs a modal on the stack, since the top one's name is logged. The fallbacks -1 and "none"
    // show that a style was absent.
    void Init(TWindowStyle& style) override {
        speed = style.GetNumber("speed", -1);
        title = style.GetString("title", "none").std();
        Log("init top=" + TWindowManager::GetInstance()->GetTopModalWindow()->GetName().std());
    }
    void PostChildrenInit(TWindowStyle&) override {
        Log("post children=" + std::to_string(GetChildren().size()));
    }
    // Stores one clock reading per tick, so neighbouring entries give the step: 16 for a 16 ms
    // animation.
    bool OnTaskAnimate() override {
        ++ticks;
        tickTimes.push_back(GetWindowAnim());
        return true;
    }
    // Logged before the answer, so a refused press still leaves its entry: with takesMouse false
    // on "inner", both "inner:down 115,115" and its parent's line appear.
    bool OnMouseDown(const TPoint& p) override { Log("down " + Pt(p)); return takesMouse; }
    bool OnMouseUp(const TPoint& p) override { Log("up " + Pt(p)); return takesMouse; }
    bool OnExtendedMouseEvent(const TPoint& p, TPlatform::ExtendedMouseEvents e) override {
        Log("extended " + std::to_string(static_cast<int>(e)) + " " + Pt(p));
        return takesMouse;
    }
    bool OnKeyDown(char key, unsigned flags) override {
        // The cast keeps bytes above 127 positive: 0xC3 logs as 195, not -61 where char is signed.
        Log("key " + std::to_string(static_cast<unsigned char>(key)) + " " + std::to_string(flags));
        return takesKeys;
    }
    bool OnChar(char c) override { Log(std::string("char ") + c); return takesKeys; }
    void OnParentModalPopped() override { Log("exposed"); }
    bool OnMouseHover(const TPoint& p) override { Log("hover " + Pt(p)); return true; }
    void OnMouseLeave() override { Log("leave"); }

    void Log(const std::string& what) { gProbeLog.push_back(GetName().std() + ":" + what); }
    static std::string Pt(const TPoint& p) { return std::to_string(p.x) + "," + std::to_string(p.y); }

    float speed = 0;
    std::string title;
    bool takesMouse = true;
    bool takesKeys = true;
    int ticks = 0;
    std::vector<unsigned> tickTimes;
};

// Swaps its own screen away from inside its frame callback, then keeps using
// itself: the destruction must wait until the callback has returned.
class SelfSwap : public TWindow {
public:
    // The flag is static, so it can still be read once the window is gone.
    ~SelfSwap() override { *destroyedFlag() = true; }
    static TWindow* Create() { return new SelfSwap(); }
    static bool* destroyedFlag() { static bool flag = false; return &flag; }
    static bool* swapNow() { static bool flag = false; return &flag; }
    bool OnTaskAnimate() override {
        // Cleared before the swap, so one request swaps once.
        if (*swapNow()) {
            *swapNow() = false;
            TWindowManager::GetInstance()->SwapToModal("popup.lua");
            // True only if the destructor has not run during the swap. The results are copied to
            // statics because these members die with the window.
            aliveAfterSwap = !*destroyedFlag();
            counter += 1;  // touches this window after the swap
            lastTopAfterSwap = TWindowManager::GetInstance()->GetTopModalWindow()->GetName().std();
            *lastTopSeen() = lastTopAfterSwap;
            *aliveSeen() = aliveAfterSwap;
        }
        return true;
    }
    void Init(TWindowStyle&) override { StartWindowAnimation(16, true, true, false); }
    static std::string* lastTopSeen() { static std::string s; return &s; }
    static bool* aliveSeen() { static bool b = false; return &b; }
    bool aliveAfterSwap = false;
    int counter = 0;
    std::string lastTopAfterSwap;
};

// Records the messages its descendants send.
class Listener : public TWindow {
public:
    static TWindow* Create() { return new Listener(); }
    // Takes slider changes only; false leaves any other message unhandled.
    bool OnMessage(TMessage* m) override {
        if (m->GetType() != TMessage::kSliderChanged) return false;
        messages.push_back(m->GetName().std());
        return true;
    }
    std::vector<std::string> messages;
};

// Call before loading a layout that uses these types, as unknown type names are skipped.
void RegisterTestWindows(TWindowManager* wm);
