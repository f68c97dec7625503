// The item a solved puzzle hands out: a CollectedItemEffect that fades in,
// waits for a click and flies into the inventory bar. The puzzle forwards its
// frame step, drawing (after its pieces), presses (after its own click rules)
// and every game message. Update is true in the frame the item reached the
// bar (the effect is gone then). On "save" and "quit", before the base handler
// saves the inventory, the puzzle calls PutInBarIfFlying: an item still in the
// air goes into the bar at once.
#pragma once

#include <memory>

#include "bwlib/geom.h"
#include "bwlib/str.h"
#include "modules/CollectedItemEffect.h"

class PuzzleReward {
public:
    // name, the picture shown and put on the item, the text under the item in
    // the bar, the item's inventory picture.
    void Show(const str& name, const str& imagePath, const str& text, const str& inventoryImgPath);
    bool Update(unsigned dt);
    void Draw();
    bool OnMouseDown(const TPoint& point);
    void OnGameMessage(const str& message);
    // True when an item in flight was put into the bar now.
    bool PutInBarIfFlying();
    void Clear() { effect.reset(); }

    bool IsShown() const { return effect != nullptr; }
    bool IsFlying() const { return effect && effect->IsFlying(); }
    const CollectedItemEffect* GetEffect() const { return effect.get(); }

private:
    std::unique_ptr<CollectedItemEffect> effect;
    str name, imagePath, text, inventoryImgPath;
};
