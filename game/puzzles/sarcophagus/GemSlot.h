// One gem slot of the sarcophagus lid: the picture of the set gem (drawn only
// once a gem sits there), the inventory item placed in it, the turn it still
// needs and the dust that rises when it locks. The slot owns a placed gem.
#pragma once

#include <boost/shared_ptr.hpp>

#include "bwlib/geom.h"
#include "bwlib/particles.h"
#include "bwlib/str.h"
#include "toolkit/VeImage.h"

class LunInventoryItem;
class TSound;

class GemSlot : public VeImage {
public:
    GemSlot(const str& name, const str& type, const str& imagePath, TVec2 position, float requiredTurn,
            const str& placingSound, const str& rotationSound, const str& correctSound);
    ~GemSlot() override;
    GemSlot(const GemSlot&) = delete;
    GemSlot& operator=(const GemSlot&) = delete;

    // True when the item was set here at its angle at once (the slot locks).
    // An item of the slot's type that touches it is placed in any case: the
    // cursor lets go of it and the slot owns it.
    bool OfferItem(LunInventoryItem* item);
    // One right click's turn by step degrees, when the point hits the gem.
    void Turn(float step, const TPoint& point);
    // The gem goes back into the bar and a fresh copy of it is handed out for
    // the cursor (the caller attaches and owns it); null when the slot is empty.
    LunInventoryItem* ReturnGemToCursor();
    // The gem goes back into the bar; the slot is empty again.
    void ReturnGemToBar();

    bool GemHit(const TPoint& point) const;
    void UpdateDust(unsigned dt) { dust.Update(static_cast<int>(dt)); }
    void DrawSlot();

    LunInventoryItem* GetGem() const { return gem; }
    float GetNeededTurn() const { return neededTurn; }
    float GetTurned() const { return turned; }
    const str& GetType() const { return type; }
    bool IsOccupied() const { return occupied; }
    bool IsLocked() const { return locked; }
    const TLuaParticleSystem& GetDust() const { return dust; }

private:
    void Lock();

    LunInventoryItem* gem = nullptr;
    float requiredTurn = 0;
    float neededTurn = 0;
    float turned = 0;
    str type;
    bool occupied = false;
    bool locked = false;
    TVec2 position;
    TLuaParticleSystem dust;
    boost::shared_ptr<TSound> placingSound;
    boost::shared_ptr<TSound> rotationSound;
    boost::shared_ptr<TSound> correctSound;
};
