// Flies a group of images from one point to another, each after its own
// delay, at 0.75 of the way per second; the done message follows the last
// arrival.
#pragma once

#include <vector>

#include "bwlib/geom.h"
#include "bwlib/str.h"

class VeImage;

class MoveItem {
public:
    MoveItem(VeImage* image, TVec2 from, TVec2 to, float delay) : image(image), from(from), to(to), delay(delay) {}

    // One frame; true in the frame the item arrives.
    bool Step(unsigned dt);

    VeImage* image;   // not owned
    TVec2 from, to;
    float delay;      // ms
    bool active = false;
    float t = 0;
    int delayTimer = -1;   // ms, -1 = not counting
    bool arrived = false;
};

class VeMoveEffect {
public:
    VeMoveEffect() {}
    ~VeMoveEffect();
    VeMoveEffect(const VeMoveEffect&) = delete;
    VeMoveEffect& operator=(const VeMoveEffect&) = delete;

    void AddItem(VeImage* image, TVec2 from, TVec2 to, float delayMs);
    // Only the first Start counts.
    void Start(const str& message);
    void Update(unsigned dt);
    bool IsDone() const { return done; }

private:
    std::vector<MoveItem*> items;
    str doneMessage;
    bool done = false;
};
