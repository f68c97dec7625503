/*
 * Fades one image's alpha with a tween: Start picks the mode and the starting alpha, Update steps
 * the tween with the matching range and end message, and Clear zeroes the alpha without stopping a
 * running tween.
 */
#include "toolkit/VeScreenFader.h"

#include "toolkit/VeAssetMgr.h"

static const char* const kFaderPath = "HiddenObject/Image/fader";

VeScreenFader::VeScreenFader(const str& name)
    : fadeInMsg("screenFadeIn_" + name), fadeOutMsg("screenFadeOut" + name)
{
    VeTexture* cached = VeAssetMgr::GetInstance()->GetTexture(kFaderPath);
    if (cached)
        fader.InitFromTexture(cached, 400, 300, "", 1.0f, true, 0);
    else
        fader.InitFromPath(kFaderPath, 400, 300, "", 1.0f, true, 0);
}

void VeScreenFader::Start(int mode_)
{
    mode = mode_;
    // Set at once, so a Draw before the first Update already shows the starting alpha.
    if (mode == kFromBlack) fader.SetAlpha(1.0f);
    if (mode == kToBlack) fader.SetAlpha(0.0f);
    tween.Start(false);
}

void VeScreenFader::Update(unsigned step)
{
    if (mode == kToBlack)
        tween.Update(&fader, 0.0f, 1.0f, VeTween::kAlpha, fadeInMsg, step);
    else if (mode == kFromBlack)
        tween.Update(&fader, 1.0f, 0.0f, VeTween::kAlpha, fadeOutMsg, step);
}

void VeScreenFader::Draw()
{
    fader.Draw();
}

void VeScreenFader::Clear()
{
    fader.SetAlpha(0.0f);
}
