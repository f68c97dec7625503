#include "platform/FramePacer.h"

unsigned FramePacer::NextFrame(unsigned frameMs, bool changed, unsigned dueMs) {
    if (changed) mUnchanged = 0;
    else if (mUnchanged < kStillFrames) ++mUnchanged;
    if (!IsStill()) return dueMs;
    const unsigned still = frameMs + kStillFrameMs;
    // Never sooner than the full rate would have it (after a stall that is later).
    return static_cast<int>(still - dueMs) > 0 ? still : dueMs;
}

bool FramePacer::Wake() {
    const bool was = IsStill();
    mUnchanged = 0;
    return was;
}
