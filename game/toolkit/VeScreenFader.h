// Darkens or clears the whole screen. "screenFadeIn_" + name means the screen
// has just become black; "screenFadeOut" + name that it is clear again.
#pragma once

#include "bwlib/str.h"
#include "toolkit/VeImage.h"
#include "toolkit/VeTween.h"

class VeScreenFader {
public:
    enum Mode { kToBlack = 0, kFromBlack = 1 };

    explicit VeScreenFader(const str& name);

    // Mode 1 is fully black at once, mode 0 fully clear.
    void Start(int mode);
    void Update(unsigned step);
    void Draw();
    bool IsFading() const { return tween.IsActive(); }
    void Clear();

    const str& GetFadeInMsg() const { return fadeInMsg; }
    const str& GetFadeOutMsg() const { return fadeOutMsg; }

private:
    str fadeInMsg;
    str fadeOutMsg;
    VeImage fader;
    VeTween tween;
    int mode = kToBlack;
};
