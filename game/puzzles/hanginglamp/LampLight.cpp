/*
 * Keeps one picture invisible until its tween is started, then raises its alpha from 0 to 1.
 */
#include "puzzles/hanginglamp/LampLight.h"

LampLight::LampLight(int index_, const str& path, float x, float y) : index(index_)
{
    image.InitFromPath(path, x, y, "", 1.0f, true, 0);
    image.SetAlpha(0);
    messageName = str::format("%d", index);
}

void LampLight::Update(unsigned dt)
{
    tween.Update(&image, 0.0f, 1.0f, VeTween::kAlpha, messageName, 2 * dt);
}
