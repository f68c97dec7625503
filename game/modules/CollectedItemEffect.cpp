/*
 * Runs a reward through three stages: a fade-in, a wait for the click, and a one-second flight
 * into the inventory bar. Start begins the fade, and the "scrollFadeIn" message coming back
 * through OnGameMessage opens the picture to clicks. OnMouseDown then sets flying, and from there
 * Update moves the picture, hands the item to InventoryBar and returns true once.
 */
#include "modules/CollectedItemEffect.h"

#include <algorithm>

#include "bwlib/sound.h"
#include "modules/InventoryBar.h"
#include "toolkit/Render2dScope.h"
#include "toolkit/VeAssetMgr.h"
#include "toolkit/VeImage.h"
#include "toolkit/VeLoadableAsset.h"

CollectedItemEffect::CollectedItemEffect(const str& name_, const str& imagePath_, const str& scrollText_,
                                         const str& inventoryImgPath_)
    : name(name_), imagePath(imagePath_), scrollText(scrollText_), inventoryImgPath(inventoryImgPath_),
      particles(nullptr)
{
    VeAssetMgr* assets = VeAssetMgr::GetInstance();
    if (VeTexture* cached = assets->GetTexture(imagePath))
        image = new VeImage(cached, 395, 260, name, 1.0f, true, 0);
    else
        image = new VeImage(imagePath, 395, 260, name, 1.0f, true, 0);
    if (VeSound* sound = assets->GetSound("HiddenObject/Audio/Sfx/keyfound.ogg"))
        foundSound = sound->GetSound();
    else
        foundSound = TSound::Get("HiddenObject/Audio/Sfx/keyfound.ogg", true, 1000);
    // Comes last because Start reads the flight's starting point from the picture.
    Start();
}

CollectedItemEffect::~CollectedItemEffect()
{
    delete image;
}

void CollectedItemEffect::Start()
{
    fadeIn.Start(false);
    flightT = 0;
    flightMs = 0;
    flying = false;
    from = image ? image->GetPosition() : TVec2(395, 260);
    to = TVec2(400, 500);
    particles.Init("TLuaParticleEffects/hogHint.lua");
    // The sparkle stays off until the fade-in message arrives.
    particles.DoLuaString("gActive = false;");
}

bool CollectedItemEffect::Update(unsigned dt)
{
    if (!image) return false;
    fadeIn.Update(image, 0.0f, 1.0f, VeTween::kAlpha, "scrollFadeIn", dt);
    fadeOut.Update(image, 1.0f, 0.0f, VeTween::kAlpha, "scrollFadeOut", dt);
    if (flying) {
        // The clamp makes the exact comparison with 1 reliable. With 16 ms frames the 63rd step
        // brings flightMs to 1008, and the next Update sees 1.008 cut to 1 and delivers the item.
        const float t = std::min(flightT, 1.0f);
        if (t == 1.0f) {
            flying = false;
            // The name also serves as the item's category. An empty inventory picture makes the
            // bar use imagePath instead.
            InventoryBar::GetInstance()->AddItem(imagePath, name, name, inventoryImgPath, "", scrollText);
            return true;
        }
        image->SetPosition(from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t);
        // Counted in whole milliseconds, so the flight lasts one second at any frame rate.
        flightMs += dt;
        flightT = static_cast<float>(flightMs) / 1000.0f;
    }
    particles.Update(static_cast<int>(dt));
    return false;
}

void CollectedItemEffect::OnGameMessage(const str& message)
{
    if (message == "scrollFadeIn") {
        ready = true;
        particles.DoLuaString("gActive = true;");
    }
}

bool CollectedItemEffect::OnMouseDown(const TPoint& point)
{
    // Presses during the flight are refused, so the fade-out and the sound start once per flight.
    if (!image || !ready || flying || !image->HitTest(point.x, point.y, 150)) return false;
    fadeOut.Start(false);
    if (foundSound) foundSound->Play(false);
    flying = true;
    particles.DoLuaString("gActive = false;");
    return true;
}

void CollectedItemEffect::Draw()
{
    Render2dScope pass;
    if (image) image->Draw();
    particles.Draw(TVec3(400, 300, 0));
}
