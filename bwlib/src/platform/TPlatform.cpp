// The platform: configuration, the clock, the event queue and the frame pump.
#include "bwlib/platform.h"

#include <chrono>
#include <csignal>
#include <thread>

#include "backend/Display.h"
#include "bwlib/stringtable.h"
#include "bwlib/texture.h"
#include "bwlib/window.h"
#include "platform/FramePacer.h"
#include "platform/TPlayScript.h"

const char* const TPlatform::kGameName = "GameName";
// The name under which the key is filed in mConfig, not the key itself: the constructor stores the
// build's value under it, and SetConfig with the same name replaces that value.
const char* const TPlatform::kEncryptionKey = "EncryptionKey";
const char* const TPlatform::kBWGameHandle = "BWGameHandle";
const char* const TPlatform::kBWGameModeName = "BWGameModeName";
const char* const TPlatform::kBWGameMedalName = "BWGameMedalName";

namespace {

// The first platform constructed. It is cleared only by that platform's own destructor, so
// GetInstance returns null before and after its life.
TPlatform* gPlatform = nullptr;
volatile std::sig_atomic_t gQuitSignal = 0;

// A signal can land in the middle of any code, even while the queue is being changed, so the
// handler only sets a flag of the type a handler may write. CheckSignals turns it into an event
// later.
void OnQuitSignal(int) {
    gQuitSignal = 1;
}

// The steady clock does not jump when the system time is set, so differences between two readings
// are real elapsed time.
unsigned long long NowUs() {
    return static_cast<unsigned long long>(
        std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now().time_since_epoch())
            .count());
}

}  // namespace

void BwInstallQuitSignals() {
    struct sigaction action = {};
    action.sa_handler = OnQuitSignal;
    sigemptyset(&action.sa_mask);
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
}

// Timer counts from here, and the first frame is due one period later. The display is held but not
// taken as open: events are polled only after MarkDisplayOpen, or once Redraw or SetDisplay has
// opened it.
TPlatform::TPlatform(std::unique_ptr<Display> display, bool virtualClock)
    : mDisplay(std::move(display)), mDisplayOpen(false), mVirtualClock(virtualClock), mVirtualNow(0),
      mStartUs(NowUs()), mNextFrame(kFrameMs), mStringTable(new TStringTable()), mExitCode(0), mPacer(new FramePacer()) {
    if (!gPlatform) gPlatform = this;
#ifdef DUNEHOLD_ENCRYPTION_KEY
    // A build setting; the game sets it again from its own configuration.
    mConfig[kEncryptionKey] = DUNEHOLD_ENCRYPTION_KEY;
#endif
    mWindowManager.reset(new TWindowManager());
    // The manager gets a bare pointer while mDisplay keeps the ownership, which is why the
    // destructor drops the manager first and the display last.
    mWindowManager->SetDisplay(mDisplay.get());
}

TPlatform::~TPlatform() {
    mPlay.reset();
    // Windows go while the platform still exists (their destructors may ask for it).
    mWindowManager.reset();
    mStringTable.reset();
    if (gPlatform == this) gPlatform = nullptr;
    mDisplay.reset();
}

TPlatform* TPlatform::GetInstance() {
    return gPlatform;
}

// ---------------------------------------------------------------- configuration

void TPlatform::SetConfig(const str& key, const str& value) {
    mConfig[key] = value;
}

// A missing key gives def back without storing it, so a later call may pass another default.
str TPlatform::GetConfig(const str& key, const str& def) const {
    auto it = mConfig.find(key);
    return it == mConfig.end() ? def : it->second;
}

TStringTable* TPlatform::GetStringTable() {
    return mStringTable.get();
}

// ---------------------------------------------------------------- clock

unsigned TPlatform::Timer() const {
    if (mVirtualClock) return mVirtualNow;
    // The milliseconds wrap after about 49.7 days with a 32-bit unsigned. Times are therefore
    // compared by the sign of their difference: at now 5 a frame due at 4294967290 gives 11, so it
    // counts as due, where a plain comparison would say it is not.
    return static_cast<unsigned>((NowUs() - mStartUs) / 1000ULL);
}

// Moves the virtual clock forward only; an earlier time, or the real clock, leaves everything as
// it is.
void TPlatform::AdvanceClockTo(unsigned ms) {
    if (mVirtualClock && static_cast<int>(ms - mVirtualNow) > 0) mVirtualNow = ms;
}

// May return before untilMs when an event arrives, so callers must look at the queue and the clock
// again, as GetEvent's loop does.
void TPlatform::Wait(unsigned untilMs) {
    unsigned now = Timer();
    if (static_cast<int>(untilMs - now) <= 0) return;
    if (mVirtualClock) {
        // No real time passes: the virtual clock jumps to the end of the wait, so a script's long
        // waits cost only the frames run on the way.
        mVirtualNow = untilMs;
        return;
    }
    // A window waits for its input as well: an event ends the wait at once.
    if (mDisplay && mDisplayOpen && mDisplay->WaitEvents(mQueue, untilMs - now)) return;
    std::this_thread::sleep_for(std::chrono::milliseconds(untilMs - now));
}

// ---------------------------------------------------------------- events

void TPlatform::PostEvent(const TEvent& event) {
    mQueue.push_back(event);
}

void TPlatform::CheckSignals() {
    if (gQuitSignal) {
        // Several signals before this check become a single kQuit.
        gQuitSignal = 0;
        mQueue.push_back(TEvent(TEvent::kQuit));
    }
}

void TPlatform::PollDisplay() {
    if (mDisplay && mDisplayOpen) mDisplay->PollEvents(mQueue);
}

// The display is asked only when the queue is empty, so events already queued are delivered first,
// in order. On false the caller's event is left untouched.
bool TPlatform::PopEvent(TEvent& event) {
    CheckSignals();
    if (mQueue.empty()) PollDisplay();
    if (mQueue.empty()) return false;
    event = mQueue.front();
    mQueue.pop_front();
    if (event.mType == TEvent::kActivate) mFocused = event.mCode != 0;
    // Input while the frames had slowed down: the next frame runs now.
    if (IsPaced() && mPacer->Wake()) {
        const unsigned now = Timer();
        // The due time is only ever pulled earlier. With the next frame at 564 and input taken at
        // 520 it becomes 520, and GetEvent runs it once the queue is empty.
        if (static_cast<int>(mNextFrame - now) > 0) mNextFrame = now;
    }
    return true;
}

// Each round tries waiting events, then due frames, then the play script, and only then waits. It
// returns true on every path; kIdle tells the caller that frames have run.
bool TPlatform::GetEvent(TEvent& event) {
    for (;;) {
        if (mWindowManager) mWindowManager->FlushDestroyedWindows();
        if (PopEvent(event)) return true;
        unsigned now = Timer();
        if (static_cast<int>(now - mNextFrame) >= 0) {
            RunDueFrames(now);
            event = TEvent(TEvent::kIdle);
            return true;
        }
        if (mPlay && !mPlay->IsFinished()) {
            unsigned until = mPlay->Step(*this);
            // The script may have posted an event or ended: go round again to deliver it before
            // any waiting.
            if (!mQueue.empty() || mPlay->IsFinished()) continue;
            // Wait for whichever comes first. If the script waits until 1000 and a frame is due at
            // 40, the wait ends at 40, the frame runs, and the script is asked again later.
            Wait(static_cast<int>(until - mNextFrame) < 0 ? until : mNextFrame);
            continue;
        }
        Wait(mNextFrame);
    }
}

// ---------------------------------------------------------------- frames

bool TPlatform::EnsureDisplayOpen() {
    if (!mDisplay) return false;
    if (!mDisplayOpen) mDisplayOpen = mDisplay->Open(800, 600, false);
    return mDisplayOpen;
}

void TPlatform::RunDueFrames(unsigned now) {
    // After a long stall only the last few frames run, at their real times; the
    // rest are dropped, not replayed.
    const unsigned window = (kMaxCatchUpFrames - 1) * kFrameMs;
    // If the period were 20 ms and the limit 5 frames, the window would be 80: at now 1000 with a
    // frame due at 100, mNextFrame becomes 920 and frames run at 920, 940, 960, 980 and 1000.
    if (static_cast<int>(now - mNextFrame) > static_cast<int>(window)) mNextFrame = now - window;
    int frames = 0;
    unsigned ran = mNextFrame;
    while (static_cast<int>(now - mNextFrame) >= 0 && frames < kMaxCatchUpFrames) {
        ran = mNextFrame;
        mWindowManager->RunAnimations(mNextFrame);
        mNextFrame += kFrameMs;
        ++frames;
    }
    if (static_cast<int>(now - mNextFrame) >= 0) mNextFrame = now + kFrameMs;
    // Taken before drawing; a different count afterwards is how the pacer learns that the picture
    // changed.
    const unsigned drawn = GetDrawnFrames();
    if (mWindowManager->IsScreenInvalid()) {
        // A window in the background (paused by the game) keeps its last picture,
        // and a replay needs none between its screenshots: their frames still run
        // every Draw, so whatever the windows do while drawing happens as in a
        // shown frame, but nothing reaches the picture.
        const bool hidden = !mFocused && !IsHeadless();
        if (mDrawOnDemand || hidden) mWindowManager->DrawScreen(false);
        else Redraw();
    }
    // The pacer gets the time of the last frame run. After 30 unchanged frames, one that ran at
    // 1000 puts the next at 1064 instead of one period later.
    if (IsPaced()) mNextFrame = mPacer->NextFrame(ran, GetDrawnFrames() != drawn, mNextFrame);
}

// Only an open, visible window on the real clock slows down. On the virtual clock the frame times
// must not depend on what was drawn.
bool TPlatform::IsPaced() const {
    return !mVirtualClock && mDisplay && mDisplayOpen && !mDisplay->IsHeadless();
}

void TPlatform::RunFrame() {
    RunDueFrames(Timer());
}

void TPlatform::Redraw() {
    EnsureDisplayOpen();
    mWindowManager->DrawScreen();
}

unsigned TPlatform::GetDrawnFrames() const {
    return mDisplay ? mDisplay->GetDrawnFrames() : 0;
}

// ---------------------------------------------------------------- display

void TPlatform::SetWindowTitle(const str& title) {
    if (mDisplay) mDisplay->SetTitle(title.std());
}

bool TPlatform::SetDisplay(int width, int height, bool fullscreen) {
    (void)width;
    (void)height;  // the game picture is always 800 x 600
    if (!mDisplay) return false;
    // A closed display counts as windowed, so opening it straight into fullscreen posts
    // kDisplayChange and opening it in a window does not.
    bool before = mDisplayOpen && mDisplay->IsFullscreen();
    bool ok = mDisplayOpen ? mDisplay->SetFullscreen(fullscreen) : (mDisplayOpen = mDisplay->Open(800, 600, fullscreen));
    if (ok && mDisplay->IsFullscreen() != before) PostEvent(TEvent(TEvent::kDisplayChange));
    mWindowManager->InvalidateScreen();
    return ok;
}

bool TPlatform::IsFullscreen() const {
    return mDisplay && mDisplayOpen && mDisplay->IsFullscreen();
}

bool TPlatform::SetFullscreen(bool on) {
    if (!mDisplay) return false;
    // Nothing to switch yet: SetDisplay opens the display in the wanted mode.
    if (!mDisplayOpen) return SetDisplay(800, 600, on);
    bool before = mDisplay->IsFullscreen();
    bool ok = mDisplay->SetFullscreen(on);
    if (ok && mDisplay->IsFullscreen() != before) PostEvent(TEvent(TEvent::kDisplayChange));
    mWindowManager->InvalidateScreen();
    return ok;
}

void TPlatform::SetCursor(const boost::shared_ptr<TTexture>& texture, int hotX, int hotY, bool flag) {
    (void)flag;
    if (mDisplay) mDisplay->SetCursor(texture, hotX, hotY);
}

void TPlatform::SetCursor(const boost::shared_ptr<TTexture>& texture, const TPoint& hotSpot, bool flag) {
    SetCursor(texture, hotSpot.x, hotSpot.y, flag);
}

void TPlatform::ShowCursor(bool show) {
    if (mDisplay) mDisplay->ShowCursor(show);
}

bool TPlatform::IsHeadless() const {
    // No display counts as headless, so RunDueFrames does not treat such a platform as a hidden
    // window when focus is lost.
    return !mDisplay || mDisplay->IsHeadless();
}

void TPlatform::AdoptTextureRefreshListener(TTask* listener) {
    TTexture::AdoptTextureRefreshListener(listener);
}

void TPlatform::OrphanTextureRefreshListener(TTask* listener) {
    TTexture::OrphanTextureRefreshListener(listener);
}

void TPlatform::SetPlayScript(std::unique_ptr<TPlayScript> play) {
    // Takes over the script, which GetEvent steps from its next call on. Null means a run without
    // one.
    mPlay = std::move(play);
}
