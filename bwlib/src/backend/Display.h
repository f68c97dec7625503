// The seam between the platform loop and whatever shows the picture: an SDL
// window, or the headless software surface. The platform owns one Display.
#pragma once

#include <deque>
#include <memory>
#include <boost/shared_ptr.hpp>
#include <string>

#include "bwlib/event.h"

class TTexture;

class Display {
public:
    virtual ~Display() {}

    // Game pixels are always 800 x 600; the backend scales to its window.
    virtual bool Open(int width, int height, bool fullscreen) = 0;
    virtual bool IsFullscreen() const = 0;
    virtual bool SetFullscreen(bool on) = 0;
    virtual void SetTitle(const std::string& title) = 0;
    virtual void ShowCursor(bool show) = 0;
    // A null texture keeps the system cursor.
    virtual void SetCursor(const boost::shared_ptr<TTexture>& texture, int hotX, int hotY) = 0;

    // Appends pending input as game events, mouse positions already mapped to
    // game pixels and clamped.
    virtual void PollEvents(std::deque<TEvent>& out) = 0;
    // Waits up to timeoutMs for input and appends what came (as PollEvents);
    // false when this display cannot wait (the caller sleeps instead).
    virtual bool WaitEvents(std::deque<TEvent>& out, unsigned timeoutMs) {
        (void)out;
        (void)timeoutMs;
        return false;
    }

    // One frame: everything drawn between the two lands in the game picture. A
    // frame that draws the same as the one before changes no pixel and is not
    // shown again; only those that changed something count as drawn. An unseen
    // frame is drawn by the windows but leaves the picture as it was.
    virtual void BeginFrame(bool seen = true) = 0;
    virtual void EndFrame() = 0;
    unsigned GetDrawnFrames() const { return mDrawnFrames; }
    // The pixels put on the screen so far: a window counts those of each changed
    // part it shows again (bars included when it shows itself whole).
    unsigned long long GetPresentedPixels() const { return mPresentedPixels; }
    // The next frame is drawn whole, changed or not (benchmarks measure that).
    virtual void DrawWholeNextFrame() = 0;

    // The last finished frame, 0xAARRGGBB, 800 x 600 (empty when nothing is drawn).
    virtual bool ReadPixel(int x, int y, unsigned& argb) const = 0;
    virtual bool SaveScreenshot(const std::string& path) const = 0;

    // Text edits paste from here (Ctrl+V); headless keeps a clipboard of its own.
    virtual std::string GetClipboardText() const = 0;
    virtual void SetClipboardText(const std::string& text) = 0;

    virtual bool IsHeadless() const = 0;

protected:
    unsigned mDrawnFrames = 0;
    unsigned long long mPresentedPixels = 0;
};

// Made by the backends: a real window, or the software surface (no window at all).
std::unique_ptr<Display> CreateWindowDisplay();
std::unique_ptr<Display> CreateHeadlessDisplay();
