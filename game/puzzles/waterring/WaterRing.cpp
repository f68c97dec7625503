/*
 * Takes one ring through its stages by creating and dropping animations: the pointers that are set
 * decide what is updated and drawn. A timer ends the ring animation and starts the single ripple,
 * whose name then arrives as a message and starts the repeating one.
 */
#include "puzzles/waterring/WaterRing.h"

#include "bwlib/sound.h"
#include "puzzles/frame/PuzzleWindow.h"

WaterRing::WaterRing(int index_, str ringAnimPath_, str onceAnimPath_, str repeatAnimPath_, str clickableImagePath,
                     str soundPath, float x, float y)
    : index(index_), position(x, y), ringAnimPath(ringAnimPath_), onceAnimPath(onceAnimPath_),
      repeatAnimPath(repeatAnimPath_)
{
    clickImage.InitFromPath(clickableImagePath, x, y, "", 1.0f, true, 0);
    onceAnimName = str::format("uniformAnimOnce%d", index);
    ringAnimName = str::format("ringAnim%d", index);
    sound = PuzzleSound(soundPath);
}

// Shared by the first showing and the click. Only StartRingAnim sets the timer, so a ring brought
// back by a click keeps looping.
void WaterRing::NewRingAnim()
{
    ringAnim.reset(new VeAnim(ringAnimPath, ringAnimName, position.x, position.y, true, true, 1.0f, 0));
    PlaySound(sound);
}

void WaterRing::StartRingAnim()
{
    NewRingAnim();
    timer = 0;
}

bool WaterRing::Update(unsigned dt)
{
    if (timer >= 0) {
        timer += static_cast<int>(dt);
        // At 16 ms a frame the 188th update reaches 3008 and ends the showing; the -1 below stops
        // the count, so true is returned once per start.
        if (timer > 3000) {
            done = true;
            ringAnim.reset();
            onceAnim.reset(new VeAnim(onceAnimPath, onceAnimName, position.x, position.y, true, false, 1.0f, 0));
            timer = -1;
            return true;
        }
    }
    if (ringAnim) ringAnim->Update(dt);
    if (onceAnim) onceAnim->Update(dt);
    if (repeatAnim) repeatAnim->Update(dt);
    return false;
}

void WaterRing::OnGameMessage(const str& message)
{
    if (message == onceAnimName)
        repeatAnim.reset(new VeAnim(repeatAnimPath, "", position.x, position.y, true, true, 1.0f, 0));
}

bool WaterRing::HitTest(const TPoint& point) const
{
    // OnClick drops both ripples, so a ring that was clicked can't be hit a second time.
    return clickable && (onceAnim || repeatAnim) && clickImage.HitTest(point.x, point.y, 150);
}

void WaterRing::OnClick()
{
    clicked = true;
    onceAnim.reset();
    repeatAnim.reset();
    NewRingAnim();
}

void WaterRing::Draw()
{
    if (ringAnim) ringAnim->Draw();
    if (onceAnim) onceAnim->Draw();
    if (repeatAnim) repeatAnim->Draw();
}
