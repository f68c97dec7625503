/*
 * Carries a pot's lid and moves it in timed legs. SwapLids exchanges the lids of two pots and
 * starts the first leg on both. Update then has to run on each pot until IsMoving is false,
 * because an arrival can start the next leg.
 */
#include "puzzles/claypottery/ClayPot.h"

#include "toolkit/NumericFunctions.h"

ClayPot::ClayPot(int number_, const str& picturePath, float x, float y) : number(number_)
{
    InitFromPath(picturePath, x, y, "", 1.0f, true, 0);
}

void ClayPot::SetLid(PotTop* newLid)
{
    lid.reset(newLid);
    selected = false;
}

bool ClayPot::OnMouseDown(const TPoint& point)
{
    if (!lid || !lid->Select(point)) return false;
    selected = true;
    return true;
}

void ClayPot::Deselect()
{
    landed = false;
    swapDone = false;
    if (lid) lid->Reset();
}

void ClayPot::TakeLid(std::unique_ptr<PotTop> newLid, TVec2 from, TVec2 to)
{
    lid = std::move(newLid);
    moveFrom = from;
    moveTo = to;
    moving = true;
    landed = false;
    selected = false;
    moveT = 0;
    if (lid) lid->Stop();
}

void ClayPot::SwapLids(ClayPot& other)
{
    if (!lid || !other.lid) return;
    const TVec2 pa = lid->GetPosition();
    const TVec2 pb = other.lid->GetPosition();
    // Held here because TakeLid overwrites the pointer and would destroy this lid.
    std::unique_ptr<PotTop> mine = std::move(lid);
    TakeLid(std::move(other.lid), pb, pa);
    other.TakeLid(std::move(mine), pa, pb);
}

bool ClayPot::Update(unsigned dt)
{
    if (lid && selected) lid->Update(dt);
    if (!moving || !lid) return false;

    const float c = ClampedLerp(0.0f, 1.0f, moveT);
    if (c != 1.0f) {
        lid->SetBase(LerpVec2(moveFrom, moveTo, c));
        // A leg takes about 417 ms: steps of 20 ms add 0.048 each, so moveT passes 1 after 21 and
        // the next call arrives.
        moveT += 1.2f * dt / 500.0f;
        return false;
    }
    lid->SetBase(moveTo);
    moving = false;
    const TVec2 at = lid->GetPosition();
    if (at.x == moveTo.x && at.y == moveTo.y && !landed) {
        // Down to the fixed landing height; there, one more leg holds the lid.
        moveFrom = moveTo;
        moveTo.y = 249;
        moving = true;
        swapDone = false;
        selected = false;
        moveT = 0;
        // True once the lid is down at 249. swapDone is set as the hold begins, while moving stays
        // true until it ends; landed then prevents another leg.
        if (at.y == moveTo.y) {
            swapDone = true;
            landed = true;
        }
    }
    return true;
}

void ClayPot::Draw()
{
    VeImage::Draw();
    if (lid) lid->Draw();
}
