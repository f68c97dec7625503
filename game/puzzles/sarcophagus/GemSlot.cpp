/*
 * Holds one gem from the moment it is dropped until it locks or goes back to the bar. OfferItem
 * takes the item off the cursor and works out the turn it needs, Turn adds up the clicks, and Lock
 * ends both paths with a sound and dust. Going back to the bar means describing the gem to the bar
 * anew and deleting the slot's own object.
 */
#include "puzzles/sarcophagus/GemSlot.h"

#include "bwlib/sound.h"
#include "modules/InventoryBar.h"
#include "modules/LunInventoryItem.h"
#include "toolkit/VeCursorMgr.h"

namespace {
// Turns are summed in floats: a gem counts as turned far enough within this
// much of its angle, so every angle locks in its two, three or four clicks.
const float kTurnTolerance = 0.01f;

// An empty path gives a null sound, which PlayIfAny skips, so a slot works without sounds.
boost::shared_ptr<TSound> SlotSound(const str& path)
{
    return path.empty() ? boost::shared_ptr<TSound>() : TSound::Get(path, true, 1000);
}

void PlayIfAny(const boost::shared_ptr<TSound>& sound)
{
    if (sound) sound->Play(false);
}

// Passes on just the item's description; the item itself stays with the caller, who must still
// delete it.
void BackToBar(LunInventoryItem* item)
{
    InventoryBar::GetInstance()->AddItem(item->GetAltImagePath(), item->GetName(), item->GetHogObjCategory(),
                                         item->GetImagePath(), item->GetInventoryCatType(), item->GetLabelText());
}
}  // namespace

GemSlot::GemSlot(const str& name, const str& type_, const str& imagePath, TVec2 position_, float requiredTurn_,
                 const str& placingSoundPath, const str& rotationSoundPath, const str& correctSoundPath)
    : requiredTurn(requiredTurn_), type(type_), position(position_)
{
    InitFromPath(imagePath, position.x, position.y, name, 1.0f, true, 0);
    // Gems are set by pixel overlap with the slot picture: it needs its mask.
    BuildAlphaMask();
    dust.Init("TLuaParticleEffects/gemDust.lua");
    // The dust stays off until Lock switches it on.
    dust.DoLuaString("gActive = false;");
    placingSound = SlotSound(placingSoundPath);
    rotationSound = SlotSound(rotationSoundPath);
    correctSound = SlotSound(correctSoundPath);
}

GemSlot::~GemSlot()
{
    delete gem;
}

bool GemSlot::OfferItem(LunInventoryItem* item)
{
    if (!item || occupied) return false;
    if (item->GetHogObjCategory() != type || !item->PixelCollides(*this)) return false;

    VeCursorMgr::GetInstance()->ClearObject();
    item->MoveTo(position.x, position.y);
    gem = item;
    occupied = true;

    const float c = item->GetAngle() * 180.0f / 3.1415927f;
    // The angle is converted from radians to degrees, and the gem is turned on through the full
    // circle: lying at 30 with 0 required, it needs 330. A sum of 360 is a whole turn back to the
    // same angle and counts as none below.
    neededTurn = c > 0 ? requiredTurn + (360.0f - c) : requiredTurn;
    turned = 0;
    const float needed = (neededTurn == 0.0f || neededTurn == 360.0f) ? 0.0f : neededTurn;
    if (needed > turned + kTurnTolerance) {
        PlayIfAny(placingSound);
        return false;
    }
    Lock();
    return true;
}

void GemSlot::Lock()
{
    locked = true;
    PlayIfAny(correctSound);
    dust.DoLuaString("gActive = true;");
}

bool GemSlot::GemHit(const TPoint& point) const
{
    return gem && gem->HitTest(point.x, point.y, 150);
}

void GemSlot::Turn(float step, const TPoint& point)
{
    if (locked || !GemHit(point)) return;
    PlayIfAny(rotationSound);
    if (neededTurn > turned + kTurnTolerance) {
        gem->Rotate(step);
        turned += step;
        if (neededTurn <= turned + kTurnTolerance) Lock();
    }
}

LunInventoryItem* GemSlot::ReturnGemToCursor()
{
    if (!gem) return nullptr;
    // Position and name are read first because ReturnGemToBar deletes the gem.
    const TVec2 at = gem->GetPosition();
    const str name = gem->GetName();
    ReturnGemToBar();
    LunInventoryItem* copy = InventoryBar::GetInstance()->TakeItem(name);
    if (copy) copy->MoveTo(at.x, at.y);
    return copy;
}

void GemSlot::ReturnGemToBar()
{
    if (gem) {
        BackToBar(gem);
        delete gem;
        gem = nullptr;
    }
    // Emptied for good, so a second save or quit finds nothing to return.
    turned = neededTurn = 0;
    occupied = locked = false;
}

void GemSlot::DrawSlot()
{
    if (!gem) return;
    // Once locked, the slot's own picture stands in for the item's.
    if (locked)
        Draw();
    else
        gem->Draw();
    dust.Draw(TVec3(position.x, position.y, 0));
}
