/*
 * Moves a lid by comparing its y with base, the rest place, where a smaller y is higher. Select
 * sets active, Update then bobs the lid until Stop or Reset clears it, and SetBase moves lid,
 * animation and bob limits together. Reset keeps the x of base but takes initialY, which SetBase
 * leaves alone.
 */
#include "puzzles/claypottery/PotTop.h"

PotTop::PotTop(int number_, const str& picturePath, float x, float y) : number(number_), base(x, y), initialY(y)
{
    InitFromPath(picturePath, x, y, "", 1.0f, true, 0);
    anim.Load("HiddenObject/Anim/ClayPotteryAnim", "potTopAnim", x - GetTextureWidth() / 8,
              y - GetTextureHeight() / 4, true, true, 1.0f, 0);
    anim.Stop();
}

void PotTop::PlaceAnim(float x, float y)
{
    anim.SetPosition(x - GetTextureWidth() / 8, y - GetTextureHeight() / 4);
}

bool PotTop::Select(const TPoint& point)
{
    if (!HitTest(point.x, point.y, 150)) return false;
    hovering = false;
    active = true;
    return true;
}

// The first climb runs at 0.08 px per ms, and once hovering is set both directions use 0.01. In 16
// ms frames a lid resting at 200 climbs 1.28 px a frame to 171.84, then drifts between about 176
// and 172.
void PotTop::Update(unsigned dt)
{
    if (active) {
        TVec2 p = GetPosition();
        if (!rising) {
            if (p.y <= base.y - 24) {
                SetY(p.y + 0.01f * dt);
                PlaceAnim(base.x, base.y);
                anim.Play();
                hovering = true;
            } else {
                rising = true;
            }
        }
        if (rising) {
            p = GetPosition();
            if (p.y >= base.y - 28) {
                SetY(p.y - (hovering ? 0.01f : 0.08f) * dt);
                PlaceAnim(base.x, base.y);
                anim.Play();
            } else {
                rising = false;
            }
        }
    }
    anim.Update(dt);
}

void PotTop::Draw()
{
    anim.Draw();
    VeImage::Draw();
}

void PotTop::SetBase(float x, float y)
{
    SetPosition(x, y);
    PlaceAnim(x, y);
    base = TVec2(x, y);
}

void PotTop::Stop()
{
    anim.Stop();
    active = false;
}

void PotTop::Reset()
{
    anim.Stop();
    active = false;
    SetPosition(base.x, initialY);
}
