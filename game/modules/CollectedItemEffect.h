// A puzzle's reward: its picture fades in at the middle of the screen with a
// sparkle; a click sends it flying down to the inventory, fading out, and one
// second later it is in the inventory bar. The owning puzzle forwards frames,
// drawing, clicks and messages, and deletes it once Update reports arrival.
#pragma once

#include <boost/shared_ptr.hpp>

#include "bwlib/geom.h"
#include "bwlib/particles.h"
#include "bwlib/str.h"
#include "toolkit/VeTween.h"

class TSound;
class VeImage;

class CollectedItemEffect {
public:
    CollectedItemEffect(const str& name, const str& imagePath, const str& scrollText, const str& inventoryImgPath);
    ~CollectedItemEffect();
    CollectedItemEffect(const CollectedItemEffect&) = delete;
    CollectedItemEffect& operator=(const CollectedItemEffect&) = delete;

    void Start();
    // True in the frame in which the item reaches the inventory.
    bool Update(unsigned dt);
    void OnGameMessage(const str& message);
    bool OnMouseDown(const TPoint& point);
    void Draw();

    str GetName() const { return name; }
    str GetImagePath() const { return imagePath; }
    str GetInventoryImgPath() const { return inventoryImgPath; }
    bool IsReady() const { return ready; }
    bool IsFlying() const { return flying; }
    const VeImage* GetImage() const { return image; }

private:
    VeImage* image = nullptr;  // owned
    VeTween fadeIn;
    VeTween fadeOut;
    str name;
    str imagePath;
    str scrollText;
    str inventoryImgPath;
    bool ready = false;
    bool flying = false;
    float flightT = 0;
    unsigned flightMs = 0;
    TVec2 from;
    TVec2 to;
    TLuaParticleSystem particles;
    boost::shared_ptr<TSound> foundSound;
};
