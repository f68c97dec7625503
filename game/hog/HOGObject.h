// A picture of a hidden-object scene that the player finds by clicking it.
// When found it pops (half size, growing back to full in 500 ms at speed 0.5),
// then flies along a quadratic curve to its target point in 2 s trailing a
// spark effect; the level manager then strikes it off, scores it or puts it in
// the inventory. The pop's end message ("scaleIn" + name) is what starts the
// flight, so every object of that name flies.
//
// The composite classes (CompositeObject.h) are HOGObjects too.
#pragma once

#include <memory>

#include "bwlib/geom.h"
#include "bwlib/particles.h"
#include "bwlib/str.h"
#include "toolkit/VeImage.h"
#include "toolkit/VeTween.h"

class VeTexture;

class HOGObject : public VeImage {
public:
    HOGObject(VeTexture* texture, float x, float y, const str& name, int type, TVec2 flightTarget,
              const str& category, float alpha, bool centred, const str& inventoryReturnImgType,
              bool defaultParticlesEnable, bool isMovableToInventory, bool isLevelEndObj, bool isScarabObj);
    ~HOGObject() override;
    HOGObject(const HOGObject&) = delete;
    HOGObject& operator=(const HOGObject&) = delete;

    // True in the frame in which the flight ends.
    bool Update(unsigned dt, float speed);
    bool UpdateFlight(unsigned dt, float speed);
    void OnMessage(const str& message);
    void StartFoundTween();
    void StartFoundTransition();
    void EnableDefaultParticles();
    void SetFlightTarget(float x, float y) { flightTarget = TVec2(x, y); }
    void SetHinted(bool on) { hinted = on; }
    void SetActive(bool on) { active = on; }
    void Draw() override;

    int GetType() const { return type; }
    const str& GetCategory() const { return category; }
    const str& GetInventoryImagePath() const { return inventoryImagePath; }
    const str& GetInventoryReturnImgType() const { return inventoryReturnImgType; }
    bool IsMovableToInventory() const { return isMovableToInventory; }
    bool IsLevelEndObj() const { return isLevelEndObj; }
    bool IsScarabObj() const { return isScarabObj; }
    bool IsFlightStarted() const { return flightStarted; }
    bool IsFlying() const { return flying; }
    // The pop is running: the object cannot be clicked again.
    bool IsPopping() const { return scaleInTween.IsActive(); }
    float GetFlightProgress() const { return flightProgress; }
    TVec2 GetFlightStart() const { return flightStart; }
    TVec2 GetFlightControl() const { return flightControl; }
    TVec2 GetFlightTarget() const { return flightTarget; }
    bool IsHinted() const { return hinted; }
    bool IsActive() const { return active; }
    bool HasDefaultParticles() const { return defaultParticles != nullptr; }
    const str& GetScaleInMsg() const { return scaleInMsg; }

protected:
    int type;
    str category;
    str inventoryImagePath;
    str inventoryReturnImgType;
    bool isMovableToInventory;
    bool isLevelEndObj;
    bool isScarabObj;
    bool flightStarted = false;
    bool flying = false;
    float flightProgress = 0;
    TVec2 flightStart;
    TVec2 flightControl;
    TVec2 flightTarget;
    std::unique_ptr<TLuaParticleSystem> transitionParticles;
    std::unique_ptr<TLuaParticleSystem> defaultParticles;
    VeTween scaleInTween, scaleOutTween;
    str scaleInMsg, scaleOutMsg;
    bool hinted = false;
    bool active = true;
};
