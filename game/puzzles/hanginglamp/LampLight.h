// The light a solved hanging-lamp level turns on in the scene: it fades in
// within half a second once started and then stays.
#pragma once

#include "bwlib/str.h"
#include "toolkit/VeImage.h"
#include "toolkit/VeTween.h"

class LampLight {
public:
    LampLight(int index, const str& path, float x, float y);
    void Start() { tween.Start(false); }
    void Update(unsigned dt);
    void Draw() { image.Draw(); }
    void OnGameMessage(const str& message) { (void)message; }
    float GetAlpha() const { return image.GetAlpha(); }

private:
    int index;
    VeImage image;
    VeTween tween;
    str messageName;
};
