/*
 * Builds a platform around a headless display and plays the part of the game's event loop. Boot
 * swaps in the test's home folder and data roots, and the destructor puts back the roots it found.
 * Input helpers go straight to Send, while events queued by the game wait for DeliverQueued, which
 * Advance calls around every frame. After a lone input call, anything it queued therefore stays
 * pending until the next Advance.
 */
#include "Harness.h"

#include <cstdlib>
#include <filesystem>
#include <iostream>

#include "backend/Display.h"
#include "core/Utf8.h"
#include "bwlib/files.h"
#include "bwlib/platform.h"
#include "bwlib/script.h"
#include "bwlib/sound.h"
#include "bwlib/window.h"

std::vector<std::string> BwHarness::DefaultDataRoots() {
    // The framework's own default, as it was before any harness changed it.
    static const std::vector<std::string> roots = BwDataRoots();
    return roots;
}

std::string BwHarness::MakeTempHome() {
    std::string pattern = (std::filesystem::temp_directory_path() / "dunehold-test-XXXXXX").string();
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    // mkdtemp rewrites the six X's in place, hence the writable, null-terminated copy, and it
    // creates the folder itself. An empty result means it failed.
    if (!mkdtemp(buffer.data())) return std::string();
    return std::string(buffer.data());
}

BwHarness::BwHarness() {
    Boot(DefaultDataRoots(), "");
}

BwHarness::BwHarness(const std::vector<std::string>& dataRoots, const std::string& home) {
    Boot(dataRoots, home);
}

void BwHarness::Boot(const std::vector<std::string>& dataRoots, const std::string& home) {
    if (TPlatform::GetInstance())
        std::cerr << "Harness: another platform is still running; tear it down first" << std::endl;
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    // Called for its side effect: the first call fixes the static copy of the roots, which must
    // happen before BwSetDataRoots below replaces them.
    DefaultDataRoots();
    mPreviousRoots = BwDataRoots();
    mHome = home;
    if (mHome.empty()) {
        mHome = MakeTempHome();
        mOwnsHome = true;
    }
    setenv("DUNEHOLD_HOME", mHome.c_str(), 1);
    BwSetHomeDir(mHome);
    BwSetDataRoots(dataRoots);
    BwSoundInit(true);
    std::unique_ptr<Display> display = CreateHeadlessDisplay();
    bool open = display && display->Open(800, 600, false);
    if (!open) std::cerr << "Harness: the headless display did not open" << std::endl;
    // The move empties display, so the result of Open was taken beforehand. The platform is built
    // even when opening failed, and the accessors count on it being there.
    mPlatform.reset(new TPlatform(std::move(display), true));
    mPlatform->MarkDisplayOpen(open);
}

BwHarness::~BwHarness() {
    // The platform goes first, while the sound, home folder and data roots it was running with are
    // still in place.
    mPlatform.reset();
    BwSoundShutdown();
    BwSetHomeDir("");
    BwSetDataRoots(mPreviousRoots);
    if (mOwnsHome && !mHome.empty()) {
        std::error_code ignored;
        std::filesystem::remove_all(mHome, ignored);
    }
}

TWindowManager* BwHarness::Manager() const {
    return mPlatform->GetWindowManager();
}

TScript* BwHarness::Script() const {
    return Manager()->GetScript();
}

bool BwHarness::RunLua(const str& text) {
    // A named local, so that the guard lasts until the script has returned.
    TWindowManager::CallbackGuard guard(Manager());
    return Script()->DoLuaString(text, -1, 0);
}

bool BwHarness::RunScript(const str& path) {
    TWindowManager::CallbackGuard guard(Manager());
    return Script()->RunScript(path);
}

void BwHarness::Send(const TEvent& event) {
    TEvent e = event;
    // A handler replaces the default routing completely: even a quit event sets mQuit only if the
    // handler returns false.
    if (mHandler) {
        if (!mHandler(e)) mQuit = true;
        return;
    }
    if (e.mType == TEvent::kQuit || e.mType == TEvent::kCloseRequest) {
        mQuit = true;
        return;
    }
    Manager()->HandleEvent(e);
}

void BwHarness::DeliverQueued() {
    TEvent e;
    while (mPlatform->PopEvent(e)) Send(e);
    Manager()->FlushDestroyedWindows();
}

void BwHarness::Advance(unsigned ms) {
    unsigned end = mPlatform->Timer() + ms;
    DeliverQueued();
    // The signed difference keeps the order right when the unsigned clock wraps: with end at 16
    // and the next frame at 0xFFFFFFF8 it is 24, so the frame runs. A frame due exactly at end
    // runs too. From 0 with frames at 16, 32 and 48, Advance(50) runs three and then sets the
    // clock to 50. Keep ms below 2^31, or the difference turns negative and no frame runs.
    while (static_cast<int>(end - mPlatform->GetNextFrameTime()) >= 0) {
        mPlatform->AdvanceClockTo(mPlatform->GetNextFrameTime());
        mPlatform->RunFrame();
        DeliverQueued();
    }
    mPlatform->AdvanceClockTo(end);
    DeliverQueued();
}

unsigned BwHarness::Now() const {
    return mPlatform->Timer();
}

namespace {

TEvent Mouse(int type, int x, int y) {
    TEvent e(type);
    e.mPoint = TPoint(x, y);
    return e;
}

}  // namespace

void BwHarness::MouseMove(int x, int y) {
    Send(Mouse(TEvent::kMouseMove, x, y));
}

void BwHarness::MouseDown(int x, int y) {
    Send(Mouse(TEvent::kMouseDown, x, y));
}

void BwHarness::MouseUp(int x, int y) {
    Send(Mouse(TEvent::kMouseUp, x, y));
}

void BwHarness::Click(int x, int y) {
    MouseMove(x, y);
    MouseDown(x, y);
    // Lets frames run while the button is held, so the press can be seen before the release.
    Advance(50);
    MouseUp(x, y);
}

void BwHarness::RightClick(int x, int y) {
    MouseMove(x, y);
    TEvent e = Mouse(TEvent::kExtendedMouse, x, y);
    e.mCode = TPlatform::kRightMouseDown;
    Send(e);
    Advance(50);
    e.mCode = TPlatform::kRightMouseUp;
    Send(e);
}

void BwHarness::Key(int code, unsigned modifiers) {
    Send(TEvent(TEvent::kKeyDown, code, modifiers));
    // Codes 32 to 126 send their character between down and up: 'a' gives down 97, char 97, up 97.
    // Code 13, or any key with Control, gives only down and up.
    if (code >= 32 && code < 127 && !(modifiers & TEvent::kControl)) Send(TEvent(TEvent::kChar, code));
    Send(TEvent(TEvent::kKeyUp, code, modifiers));
}

void BwHarness::Ctrl(char c) {
    // Through unsigned char, so a char above 127 does not become a negative code.
    Key(static_cast<unsigned char>(c), TEvent::kControl);
}

void BwHarness::Type(const str& text) {
    for (int code : Utf8::Decode(text.std())) {
        if (code < 0x80) Key(code);
        else Send(TEvent(TEvent::kChar, code));  // typed through an input method: no key of its own
        Advance(50);
    }
}

void BwHarness::FocusLost() {
    Send(TEvent(TEvent::kActivate, 0));
}

void BwHarness::FocusGained() {
    Send(TEvent(TEvent::kActivate, 1));
}

TModalWindow* BwHarness::Top() const {
    return Manager()->GetTopModalWindow();
}

str BwHarness::TopName() const {
    return Top()->GetName();
}

TWindow* BwHarness::Find(const str& name) const {
    return Top()->GetChildWindow(name, -1);
}

bool BwHarness::ReadPixel(int x, int y, unsigned& argb) {
    mPlatform->Redraw();
    Display* display = mPlatform->GetDisplay();
    return display && display->ReadPixel(x, y, argb);
}

unsigned BwHarness::Pixel(int x, int y) {
    // Starts at 0, so a failed read that writes nothing looks like transparent black; call
    // ReadPixel to tell them apart.
    unsigned argb = 0;
    ReadPixel(x, y, argb);
    return argb;
}

bool BwHarness::Screenshot(const std::string& path) {
    mPlatform->Redraw();
    Display* display = mPlatform->GetDisplay();
    return display && display->SaveScreenshot(path);  // the display makes the folders
}

unsigned BwHarness::DrawnFrames() const {
    return mPlatform->GetDrawnFrames();
}

void BwHarness::SetClipboard(const str& text) {
    if (Display* display = mPlatform->GetDisplay()) display->SetClipboardText(text.std());
}
