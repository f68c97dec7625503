/*
 * Runs one tile's pictures, its timed slide, its expiry clock and its particle effects. Update
 * drives all of them and must be called every frame, because MoveTo, Unlock and StartBreak only
 * set up state for it to advance. Pictures follow the tile, while each effect stays at the point
 * saved when it began. Pictures and effects that a tile lacks are null pointers, which the loops
 * skip.
 */
#include "puzzles/hieroglyphtwo/HieroglyphicTile.h"

#include <algorithm>

#include "puzzles/frame/PuzzleWindow.h"
#include "toolkit/NumericFunctions.h"

namespace {
const float kExpiryMs = 20000.0f;

std::unique_ptr<TLuaParticleSystem> Effect(const char* script)
{
    std::unique_ptr<TLuaParticleSystem> effect(new TLuaParticleSystem());
    effect->Init(script);
    effect->DoLuaString("gActive = true;");
    return effect;
}
}  // namespace

HieroglyphicTile::HieroglyphicTile(int cellIndex, int picture, const str& imagePath, const str& lockImagePath,
                                   bool locked, bool bonus, TVec2 at)
    : cellIndex(cellIndex), picture(picture), imagePath(imagePath), lockImagePath(lockImagePath),
      image(new VeImage(imagePath, at.x, at.y, "tile", 1.0f, true, 0)), locked(locked), bonus(bonus),
      grayImage(new VeImage("Modules/Chapter3/HieroglyphicTwoPuzzleUsage1/Image/Tiles/gray", at.x, at.y, "gray", 0.0f,
                            true, 0))
{
    if (locked) lockImage.reset(new VeImage(lockImagePath, at.x, at.y, "lock", 1.0f, true, 0));
    if (bonus)
        bonusImage.reset(new VeImage("Modules/Chapter1/HieroglyphicTwoPuzzle/Image/Tiles/fading", at.x, at.y, "bonus",
                                     1.0f, true, 0));
}

void HieroglyphicTile::SetPosition(TVec2 at)
{
    // The loop variable hides the member picture, which is a number. The lock and bonus pictures
    // may be null.
    for (VeImage* picture : {image.get(), lockImage.get(), bonusImage.get(), grayImage.get()})
        if (picture) picture->SetPosition(at.x, at.y);
}

void HieroglyphicTile::MoveTo(TVec2 to, float speed)
{
    // The start is wherever the tile is now, so a new target in mid-slide causes no jump. The time
    // depends on speed alone: 0.8 takes 1250 ms over any distance.
    moveFrom = GetPosition();
    moveTo = to;
    moveT = 0;
    moveSpeed = speed;
    moving = true;
}

void HieroglyphicTile::Settle()
{
    if (!moving) return;
    SetPosition(moveTo);
    moving = false;
}

void HieroglyphicTile::Unlock()
{
    // The point is saved because the tile may slide on while the effect plays.
    unlockPoint = GetPosition();
    unlockBreak = Effect("TLuaParticleEffects/BrickBreak.lua");
    lockImage.reset();
    locked = false;
}

void HieroglyphicTile::StartBreak()
{
    // Must run before the tile is moved or given a new picture, or the effects would appear in the
    // wrong place.
    breakPoint = GetPosition();
    brickBreak = Effect("TLuaParticleEffects/BrickBreak.lua");
    gemDust = Effect("TLuaParticleEffects/gemDust.lua");
}

bool HieroglyphicTile::Update(unsigned dt)
{
    // The grey fade lasts 800 ms; its end message is nobody's.
    grayTween.Update(grayImage.get(), 0, 1, VeTween::kAlpha, "TopZoomIn", static_cast<unsigned>(dt * 1.25f));
    for (TLuaParticleSystem* effect : {brickBreak.get(), gemDust.get(), unlockBreak.get()})
        if (effect) effect->Update(static_cast<int>(dt));
    // The clock starts with the first update after arming, so the slide into the row counts
    // towards the 20 s. The expired flag makes the fade start only once.
    if (expiryArmed && !expired) {
        expiryClock += static_cast<float>(dt);
        if (expiryClock >= kExpiryMs) {
            grayImage->SetPosition(GetPosition().x, GetPosition().y);
            grayTween.Start(false);
            expired = true;
        }
    }
    if (!moving) return false;
    // The position uses moveT from before this frame's step, so the first update draws the start
    // point and arrival is reported one update after moveT reaches 1. At speed 0.8 and 50 ms a
    // frame, moveT grows by 0.04 each time.
    const float u = std::min(moveT, 1.0f);
    if (u >= 1.0f) {
        SetPosition(moveTo);
        moving = false;
        return true;
    }
    SetPosition(LerpVec2(moveFrom, moveTo, u));
    moveT += moveSpeed * dt / 1000.0f;
    return false;
}

void HieroglyphicTile::Draw()
{
    // The list order is the stacking order, with grey over everything else.
    for (VeImage* picture : {image.get(), lockImage.get(), bonusImage.get(), grayImage.get()})
        if (picture) picture->Draw();
    if (unlockBreak) unlockBreak->Draw(TVec3(unlockPoint.x, unlockPoint.y, 0));
}

void HieroglyphicTile::DrawBreak()
{
    // Kept apart from Draw so that the caller can draw the effects after all the tiles.
    if (brickBreak) brickBreak->Draw(TVec3(breakPoint.x, breakPoint.y, 0));
    if (gemDust) gemDust->Draw(TVec3(breakPoint.x, breakPoint.y, 0));
}

void HieroglyphicTile::PlayClick()
{
    PlaySound(PuzzleSound("HiddenObject/Audio/Sfx/wall_tile_click.ogg"));
}
