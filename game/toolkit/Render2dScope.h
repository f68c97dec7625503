// One 2D pass of a window's Draw. A pass that did not begin (because an outer
// one is open) is never ended, and no pass is ended twice.
#pragma once

class Render2dScope {
public:
    Render2dScope();
    ~Render2dScope() { End(); }
    Render2dScope(const Render2dScope&) = delete;
    Render2dScope& operator=(const Render2dScope&) = delete;

    void End();
    bool IsActive() const { return active; }

private:
    bool active = false;
};
