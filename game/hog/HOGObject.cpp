/*
 * Carries one clickable picture from its found pop through a curved flight to its end point.
 * StartFoundTween starts the grow tween, whose end message comes back through OnMessage and starts
 * the flight; from then on Update hands the frame to UpdateFlight, which reports the arrival once.
 * Two particle effects follow the same stages: the sparkle lasts until the flight starts, the
 * trail from then until arrival. The owner has to call Update each frame and pass messages on, or
 * the object stays where it is.
 */
#include "hog/HOGObject.h"

#include <algorithm>

#include "hog/ParticleEffect.h"
#include "toolkit/NumericFunctions.h"

namespace {
const char* const kSparkleScript = "TLuaParticleEffects/DefaultPfx.lua";
const char* const kTrailScript = "TLuaParticleEffects/obj_transition.lua";
}  // namespace

HOGObject::HOGObject(VeTexture* texture, float x, float y, const str& name_, int type_, TVec2 target,
                     const str& category_, float alpha, bool centred, const str& returnImgType,
                     bool defaultParticlesEnable, bool movable, bool levelEnd, bool scarab)
    : type(type_), category(category_), inventoryReturnImgType(returnImgType), isMovableToInventory(movable),
      isLevelEndObj(levelEnd), isScarabObj(scarab)
{
    // Has to come first, because the category branch below reads the path of the base image.
    InitFromTexture(texture, x, y, name_, alpha, centred, 0);
    if (!category.empty()) {
        // The inventory picture lies beside the object's own, named after its category.
        const int slash = path.rfind('/');
        // A path "Scene/cup" with category "mug" gives "Scene/mug"; a path without a slash leaves
        // just the category.
        inventoryImagePath = (slash < 0 ? str() : path.substr(0, slash + 1)) + category;
    }
    flightStart = TVec2(x, y);
    flightTarget = target;
    // Halfway across, 5 px above the higher end: the curve rises a little first.
    flightControl = TVec2((x + target.x) / 2, std::min(y, target.y) - 5);
    scaleInMsg = "scaleIn" + name_;
    scaleOutMsg = "scaleOut" + name_;
    if (defaultParticlesEnable) EnableDefaultParticles();
    // A level-end object waits to be revealed; a scarab is always in play.
    if (isLevelEndObj) active = false;
    // Tested last, so an object that is both level-end and scarab ends up active.
    if (isScarabObj) active = true;
}

HOGObject::~HOGObject() {}

void HOGObject::StartFoundTween()
{
    scaleInTween.Start(false);
}

bool HOGObject::Update(unsigned dt, float speed)
{
    const unsigned step = static_cast<unsigned>(speed * 4 * dt);
    scaleOutTween.Update(this, 1.0f, 0.5f, VeTween::kScale, scaleOutMsg, step);
    scaleInTween.Update(this, 0.5f, 1.0f, VeTween::kScale, scaleInMsg, step);
    if (flightStarted) return UpdateFlight(dt, speed);
    if (defaultParticles) defaultParticles->Update(static_cast<int>(dt));
    return false;
}

void HOGObject::OnMessage(const str& message)
{
    if (message == scaleOutMsg) {
        scaleOutTween.Start(false);
    } else if (message == scaleInMsg) {
        flightStarted = true;
        StartFoundTransition();
    }
}

void HOGObject::StartFoundTransition()
{
    flying = true;
    transitionParticles = StartParticleEffect(kTrailScript);
    if (defaultParticles) {
        defaultParticles->DoLuaString("gActive = false;", -1, 0);
        defaultParticles.reset();
    }
}

bool HOGObject::UpdateFlight(unsigned dt, float speed)
{
    if (flying) {
        // The exact test below relies on the clamp: progress that overshoots, say 1.004, has to
        // come out as 1.
        const float p = ClampedLerp(0, 1, flightProgress);
        if (p == 1) {
            flying = false;
            if (transitionParticles) transitionParticles->DoLuaString("gActive = false;", -1, 0);
            transitionParticles.reset();
            return true;
        }
        // The position comes from the progress before this frame's step, so the
        // arrival frame leaves the object where the last step put it.
        const float q = 1 - p;
        SetPosition(q * q * flightStart.x + 2 * p * q * flightControl.x + p * p * flightTarget.x,
                    q * q * flightStart.y + 2 * p * q * flightControl.y + p * p * flightTarget.y);
        // At speed 0.5 a 20 ms frame adds 0.01, so the flight takes about 100 such frames.
        flightProgress += speed * dt / 1000.0f;
    }
    if (transitionParticles) transitionParticles->Update(static_cast<int>(dt));
    return false;
}

void HOGObject::EnableDefaultParticles()
{
    defaultParticles = StartParticleEffect(kSparkleScript);
}

void HOGObject::Draw()
{
    const TVec2 at = GetPosition();
    // Drawn before the picture, so the trail lies behind it, while the sparkle below is drawn over
    // it.
    if (flying && transitionParticles) transitionParticles->Draw(TVec3(at.x, at.y, 0));
    VeImage::Draw();
    if (defaultParticles) defaultParticles->Draw(TVec3(at.x, at.y, 0));
}
