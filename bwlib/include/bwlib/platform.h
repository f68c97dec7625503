// The platform: configuration, the one clock, the event loop that also runs the
// frames, the display and the process entry BrightwellExec.
//
// Time: one clock source, real in a window, virtual when headless under --play
// or the test harness. GetEvent runs due window animations (every 16 ms) and the
// redraw while it waits, so the game's loop only pulls events.
#pragma once

#include <deque>
#include <map>
#include <memory>
#include <boost/shared_ptr.hpp>

#include "bwlib/event.h"
#include "bwlib/geom.h"
#include "bwlib/str.h"

class FramePacer;
class Display;
class TStringTable;
class TTask;
class TTexture;
class TWindowManager;
class TPlayScript;

class TPlatform {
public:
    // Configuration keys of the framework.
    static const char* const kGameName;
    static const char* const kEncryptionKey;
    static const char* const kBWGameHandle;
    static const char* const kBWGameModeName;   // + "1", "2" (built with "%s%d")
    static const char* const kBWGameMedalName;  // + "1", "2"

    // Mouse events beyond the left button (OnExtendedMouseEvent).
    enum ExtendedMouseEvents { kRightMouseDown = 0, kRightMouseUp, kMouseWheelUp, kMouseWheelDown, kDoubleClick };

    // The frame period of window animations and redraws, in ms.
    static constexpr unsigned kFrameMs = 16;

    // Takes the display (it may be null: then nothing is shown or read back).
    // virtualClock: time advances only through AdvanceTime/the play script.
    TPlatform(std::unique_ptr<Display> display, bool virtualClock);
    ~TPlatform();
    TPlatform(const TPlatform&) = delete;
    TPlatform& operator=(const TPlatform&) = delete;

    // The running platform, or null before it exists and after it ended.
    static TPlatform* GetInstance();

    // ---- Configuration ----
    void SetConfig(const str& key, const str& value);
    str GetConfig(const str& key, const str& def = "") const;
    TStringTable* GetStringTable();

    // ---- Clock ----
    // Milliseconds since the platform started, monotonic.
    unsigned Timer() const;
    bool HasVirtualClock() const { return mVirtualClock; }
    // Virtual clock only: moves the clock forward to ms (never back).
    void AdvanceClockTo(unsigned ms);
    // The clock time at which the next frame is due.
    unsigned GetNextFrameTime() const { return mNextFrame; }

    // ---- Events ----
    // The next event. While none is waiting it runs the due frames and returns an
    // idle event (type 20) after each frame, so the caller's loop keeps turning.
    bool GetEvent(TEvent& event);
    // Queues an event for GetEvent (signals, the play script, the harness).
    void PostEvent(const TEvent& event);
    bool HasPendingEvents() const { return !mQueue.empty(); }
    // Takes the next queued event (display input included) without running frames;
    // false when none waits.
    bool PopEvent(TEvent& event);
    TWindowManager* GetWindowManager() { return mWindowManager.get(); }

    // ---- Frames ----
    // Runs the frames due now (at most a few after a stall) and redraws when the
    // screen is invalid.
    void RunFrame();
    // Most frames run to catch up after a stall; the rest of the stall is skipped.
    static constexpr int kMaxCatchUpFrames = 4;
    // Draws the screen now (screenshots and pixel reads see the current state).
    void Redraw();
    // On demand, frames still run in full (the windows draw too) but reach the
    // picture only when asked (Redraw): a headless replay needs no picture
    // between its screenshots. Off by default; a headless play script turns it on.
    void SetDrawOnDemand(bool onDemand) { mDrawOnDemand = onDemand; }
    bool IsDrawOnDemand() const { return mDrawOnDemand; }
    // Frames that changed the picture, as the display counts them.
    unsigned GetDrawnFrames() const;

    // ---- Display ----
    void SetWindowTitle(const str& title);
    // The game always draws width x height = 800 x 600; the flag picks full screen.
    bool SetDisplay(int width, int height, bool fullscreen);
    bool IsFullscreen() const;
    // True on success; a display change event (19) follows a change.
    bool SetFullscreen(bool on);
    // A null texture keeps the system cursor. The flag is accepted for the
    // framework's call shape.
    void SetCursor(const boost::shared_ptr<TTexture>& texture, int hotX, int hotY, bool flag = true);
    void SetCursor(const boost::shared_ptr<TTexture>& texture, const TPoint& hotSpot, bool flag = true);
    void ShowCursor(bool show);
    bool IsHeadless() const;
    Display* GetDisplay() { return mDisplay.get(); }
    // For whoever opened the display before handing it over.
    void MarkDisplayOpen(bool open) { mDisplayOpen = open; }

    // Listeners told when the display rebuilt its textures.
    void AdoptTextureRefreshListener(TTask* listener);
    void OrphanTextureRefreshListener(TTask* listener);

    // ---- Play script and process end ----
    void SetPlayScript(std::unique_ptr<TPlayScript> play);
    TPlayScript* GetPlayScript() { return mPlay.get(); }
    // The process exit code BrightwellExec returns (0 unless the play script failed).
    int GetExitCode() const { return mExitCode; }
    void SetExitCode(int code) { mExitCode = code; }

private:
    void RunDueFrames(unsigned now);
    void Wait(unsigned untilMs);
    void PollDisplay();
    void CheckSignals();
    bool EnsureDisplayOpen();
    // Frames slow down while a window's picture stands still (real clock only:
    // a virtual clock's frames stay where a replay expects them).
    bool IsPaced() const;

    std::unique_ptr<Display> mDisplay;
    bool mDisplayOpen;
    bool mVirtualClock;
    unsigned mVirtualNow;
    unsigned long long mStartUs;
    unsigned mNextFrame;
    std::map<str, str> mConfig;
    std::unique_ptr<TStringTable> mStringTable;
    std::unique_ptr<TWindowManager> mWindowManager;
    std::deque<TEvent> mQueue;
    std::unique_ptr<TPlayScript> mPlay;
    int mExitCode;
    bool mDrawOnDemand = false;
    bool mFocused = true;  // an unfocused window draws nothing
    std::unique_ptr<FramePacer> mPacer;
};

// The game's application main: called with the platform and the command line
// that is left after the framework's own options.
typedef void (*TMainFunction)(TPlatform* platform, const str& commandLine);
typedef int (*TMainFunctionInt)(TPlatform* platform, const str& commandLine);

// The process entry of the framework. Options: --data DIR (data root, may repeat:
// later ones are searched after), --home DIR, --headless, --play FILE. It sets up
// the paths, opens the display (a window, or the headless surface), makes the
// platform and calls main. Returns the process exit code: 0, 2 for a bad play
// script or option (before anything runs), 3 when a play script's expect failed.
// A code other than 0 also ends the process with that code once everything is
// shut down, so it reaches the shell even if the caller drops it.
int BrightwellExec(int argc, char** argv, TMainFunction main, bool flag = false);
int BrightwellExec(int argc, char** argv, TMainFunctionInt main, bool flag = false);

// SIGTERM and SIGINT post a quit event (type 4) to the running platform.
void BwInstallQuitSignals();
