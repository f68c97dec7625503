// When the next frame of a window on the real clock is due. The game's windows
// run every frame and ask for a redraw every frame, even while their picture
// stands still (a menu waiting for a click), and each frame woken for costs the
// machine more than drawing it. So once the picture has not changed for a while,
// frames come less often, still on the frame period's grid, until a frame
// changes the picture again or input arrives; then every frame runs again.
#pragma once

class FramePacer {
public:
    // Unchanged frames in a row after which the frames slow down (about half a second).
    static constexpr unsigned kStillFrames = 30;
    // The time between frames while the picture stands still.
    static constexpr unsigned kStillFrameMs = 64;

    // After the frame that ran at frameMs: whether it changed the picture, and
    // the time the next frame would be due at the full rate. Returns when it is due.
    unsigned NextFrame(unsigned frameMs, bool changed, unsigned dueMs);
    // Input arrived: every frame runs again. True when the frames had slowed down
    // (the next one is then due at once).
    bool Wake();
    bool IsStill() const { return mUnchanged >= kStillFrames; }

private:
    unsigned mUnchanged = 0;
};
