// A puzzle timer: signed milliseconds, -1 while stopped. Started at 0, it adds
// the module's frame step (a step over 500 ms counts as 0) and runs its action
// once, in the frame its threshold is passed, stopping itself first.
#pragma once

struct PuzzleTimer {
    int ms = -1;

    void Start() { ms = 0; }
    void Stop() { ms = -1; }
    bool IsRunning() const { return ms >= 0; }

    // True once: in the frame the sum reaches (or, with moreThan, passes) the threshold.
    bool Advance(unsigned dt, int threshold, bool moreThan = false)
    {
        if (ms < 0) return false;
        ms += static_cast<int>(dt);
        if (moreThan ? ms <= threshold : ms < threshold) return false;
        ms = -1;
        return true;
    }
};
