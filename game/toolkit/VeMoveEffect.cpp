/*
 * Moves each image from its start to its target frame by frame and reports once when the whole
 * group has arrived. Start sets the delay timers running, and Update steps the items until the
 * last arrival sends the message. Items must be added before Start: a later one has no running
 * timer, stays put and holds the message back.
 */
#include "toolkit/VeMoveEffect.h"

#include "toolkit/NumericFunctions.h"
#include "toolkit/VeImage.h"
#include "toolkit/VeScriptHost.h"

bool MoveItem::Step(unsigned dt)
{
    if (delayTimer >= 0) {
        delayTimer += static_cast<int>(dt);
        if (delay <= delayTimer) {
            active = true;
            delayTimer = -1;
        }
    }
    if (!active) return false;
    float c = ClampedLerp(0.0f, 1.0f, t);
    if (c == 1.0f) {
        // The last frame lands on the target itself, not a frame's way short of it.
        if (image) image->SetPosition(to.x, to.y);
        active = false;
        arrived = true;
        return true;
    }
    if (image) {
        TVec2 p = LerpVec2(from, to, c);
        image->SetPosition(p.x, p.y);
    }
    // Advanced after the placing, so the first active frame shows the start point. A 16 ms frame
    // adds 0.012.
    t += 0.75f * dt / 1000.0f;
    return false;
}

VeMoveEffect::~VeMoveEffect()
{
    for (MoveItem* item : items) delete item;
}

void VeMoveEffect::AddItem(VeImage* image, TVec2 from, TVec2 to, float delayMs)
{
    items.push_back(new MoveItem(image, from, to, delayMs));
}

void VeMoveEffect::Start(const str& message)
{
    // The message doubles as the started mark.
    if (!doneMessage.empty()) return;
    for (MoveItem* item : items) {
        item->delayTimer = 0;
        item->active = false;
    }
    doneMessage = message;
}

void VeMoveEffect::Update(unsigned dt)
{
    if (done) return;
    for (MoveItem* item : items) {
        if (!item->Step(dt)) continue;
        bool allArrived = true;
        for (MoveItem* other : items) allArrived = allArrived && other->arrived;
        if (allArrived && !done) {
            VeScriptHost::SendGameMessage(doneMessage);
            done = true;
        }
    }
}
