// The headless test harness: boots the framework without a window on the
// virtual clock, drives it with input at game coordinates and reads back what
// is on screen. Tests use only this, never the backend.
//
//   BwHarness h;                                  // data/ + generated art, fresh home
//   h.RunLua("DoModal('HiddenObject/Script/mainmenu.lua')");
//   h.Advance(500);                               // 500 ms of game time, frames every 16 ms
//   h.Click(400, 300);
//   EXPECT_EQ(h.TopName(), "mainmenu");
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "bwlib/event.h"
#include "bwlib/str.h"

class TModalWindow;
class TPlatform;
class TScript;
class TWindow;
class TWindowManager;

// One harness at a time: the framework has one platform and one window manager.
class BwHarness {
public:
    // The game's own data roots: the source data, then the generated art.
    static std::vector<std::string> DefaultDataRoots();
    // A new empty folder under the system's temporary folder.
    static std::string MakeTempHome();

    // Boots on the default data with a fresh home folder (removed at tear-down).
    BwHarness();
    // Boots on these data roots (searched in order). An empty home makes a fresh
    // one that is removed at tear-down; a given home is kept, so a second harness
    // can boot on it later in the same test.
    explicit BwHarness(const std::vector<std::string>& dataRoots, const std::string& home = "");
    ~BwHarness();
    BwHarness(const BwHarness&) = delete;
    BwHarness& operator=(const BwHarness&) = delete;

    TPlatform* Platform() const { return mPlatform.get(); }
    TWindowManager* Manager() const;
    TScript* Script() const;
    const std::string& HomeDir() const { return mHome; }

    // Lua, run as a window's callback would (destruction waits until it returns).
    bool RunLua(const str& text);
    bool RunScript(const str& path);

    // Runs the game for ms of virtual time: frames every 16 ms, queued events
    // (from scripts, signals and the input calls below) delivered on the way.
    void Advance(unsigned ms);
    unsigned Now() const;

    // Input at game coordinates, delivered at once.
    void MouseMove(int x, int y);
    void MouseDown(int x, int y);
    void MouseUp(int x, int y);
    // Move, press, 50 ms, release.
    void Click(int x, int y);
    // The same with the right button (OnExtendedMouseEvent: right down, then right up).
    void RightClick(int x, int y);
    // A key press and release (TEvent key codes or a character); a printable key
    // also types its character.
    void Key(int code, unsigned modifiers = 0);
    // A key with Control held: Ctrl('v') pastes.
    void Ctrl(char c);
    // Types a text (UTF-8), one character every 50 ms.
    void Type(const str& text);
    void FocusLost();
    void FocusGained();
    // Delivers any event now through the event handler.
    void Send(const TEvent& event);

    // Who receives events: by default the window manager; a game test can put its
    // own loop step here. The handler returns false when the program would end.
    void SetEventHandler(const std::function<bool(TEvent&)>& handler) { mHandler = handler; }
    // True once a quit or close request (types 4, 3) arrived, or the handler said stop.
    bool QuitRequested() const { return mQuit; }

    // The top modal window and windows by name under it.
    TModalWindow* Top() const;
    str TopName() const;
    TWindow* Find(const str& name) const;

    // The current frame (drawn first): one pixel 0xAARRGGBB, or a PNG file.
    bool ReadPixel(int x, int y, unsigned& argb);
    unsigned Pixel(int x, int y);
    bool Screenshot(const std::string& path);
    // Frames that changed the picture so far (the display's count): a screen
    // on which nothing changes is not drawn again.
    unsigned DrawnFrames() const;

    // The clipboard Ctrl+V pastes from.
    void SetClipboard(const str& text);

private:
    void Boot(const std::vector<std::string>& dataRoots, const std::string& home);
    void DeliverQueued();

    std::unique_ptr<TPlatform> mPlatform;
    std::string mHome;
    std::vector<std::string> mPreviousRoots;
    bool mOwnsHome = false;
    bool mQuit = false;
    std::function<bool(TEvent&)> mHandler;
};
