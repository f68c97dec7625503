/*
 * Runs one torch as a small state machine in which the lit flag moves at once and the pictures
 * follow. Toggle or InitLight starts the lighting animation, and the message that bears its name
 * makes OnGameMessage swap it for the looping fire and reflection. So a torch already counts as
 * burning while it is still catching fire, and its owner must pass on both frame time and game
 * messages.
 */
#include "puzzles/walllamp/WallLamp.h"

#include "core/GameScript.h"
#include "puzzles/frame/PuzzleWindow.h"

WallLamp::WallLamp(int index_, const str& holderPath, const str& collisionPath, const str& litSoundPath,
                   const str& extinguishSoundPath, float x, float y, const WallLampAnimEntry& lit_,
                   const WallLampAnimEntry& fire, const WallLampAnimEntry& reflection,
                   const WallLampAnimEntry& extinguish)
    : index(index_)
{
    holderImage.InitFromPath(holderPath, x, y, "", 1.0f, true, 0);
    collisionImage.InitFromPath(collisionPath, x, y, "", 1.0f, true, 0);
    // The index keeps the names apart: torch 3 waits for "fireLitAnim_3", so another torch's
    // message can't start its fire.
    const str n = str::format("_%d", index);
    litAnim.Load(lit_.animPath, "fireLitAnim" + n, x + lit_.offsetX, y + lit_.offsetY, false, false, 1.0f, 0);
    fireAnim.Load(fire.animPath, "fireAnim" + n, x + fire.offsetX, y + fire.offsetY, false, true, 1.0f, 0);
    reflectionAnim.Load(reflection.animPath, "fireReflectionAnim" + n, x + reflection.offsetX,
                        y + reflection.offsetY, false, true, 1.0f, 0);
    extinguishAnim.Load(extinguish.animPath, "fireExtinguishAnim" + n, x + extinguish.offsetX,
                        y + extinguish.offsetY, false, false, 1.0f, 0);
    litSound = PuzzleSound(litSoundPath);
    extinguishSound = PuzzleSound(extinguishSoundPath);
}

void WallLamp::Toggle()
{
    // litAnim is stopped along with the fire because the torch may be put out before its lighting
    // has finished.
    if (lit) {
        lit = false;
        litAnim.Stop();
        fireAnim.Stop();
        reflectionAnim.Stop();
        extinguishAnim.Stop();
        extinguishAnim.Play();
        PlaySound(extinguishSound);
    } else {
        lit = true;
        extinguishAnim.Stop();
        litAnim.Stop();
        litAnim.Play();
        PlaySound(litSound);
    }
}

void WallLamp::InitLight()
{
    litAnim.Stop();
    litAnim.Play();
    // This flips the flag instead of setting it, so the torch must be out beforehand; the message
    // sent next lets the puzzle light the following start torch.
    lit = !lit;
    RunGameLua("SendGameMessage('initLampLit');");
}

void WallLamp::Off()
{
    litAnim.Stop();
    fireAnim.Stop();
    reflectionAnim.Stop();
    extinguishAnim.Stop();
    lit = false;
}

void WallLamp::OnGameMessage(const str& message)
{
    if (message != litAnim.GetName()) return;
    litAnim.Stop();
    fireAnim.Play();
    reflectionAnim.Play();
}

void WallLamp::Update(unsigned dt)
{
    litAnim.Update(dt);
    fireAnim.Update(dt);
    reflectionAnim.Update(dt);
    extinguishAnim.Update(dt);
}

void WallLamp::DrawFlames()
{
    reflectionAnim.Draw();
    litAnim.Draw();
    fireAnim.Draw();
    extinguishAnim.Draw();
}

void WallLamp::Draw()
{
    DrawFlames();
    DrawHolder();
}
