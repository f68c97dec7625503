/*
 * Owns the pictures and the name label of one map place. The glow pulses through messages: a tween
 * is updated under a name, and when that name comes back through OnGameMessage the opposite tween
 * starts. Without StartGlow there is no glow picture and Update does nothing.
 */
#include "scenes/MapEntry.h"

#include "bwlib/text.h"
#include "toolkit/VeAssetMgr.h"
#include "toolkit/VeImage.h"
#include "toolkit/VeLoadableAsset.h"

namespace {

// The chapter preloads the map's pictures; a chapter list that lacks one still
// gets the picture from its file rather than nothing.
VeImage* CachedImage(const str& path, const TVec2& at)
{
    VeImage* image = new VeImage();
    if (VeTexture* cached = VeAssetMgr::GetInstance()->GetTexture(path))
        image->InitFromTexture(cached, at.x, at.y, "", 1.0f, true, 0);
    else
        image->InitFromPath(path, at.x, at.y, "", 1.0f, true, 0);
    return image;
}

}  // namespace

MapEntry::MapEntry(const str& moduleName_, const TVec2& position_, const str& targetGlowModuleName_,
                   const str& mapDisplayName, const str& glowImagePath_, const str& mazeIndicatorImgPath_,
                   const str& textFontPath)
    : moduleName(moduleName_),
      position(position_),
      targetGlowModuleName(targetGlowModuleName_),
      glowImagePath(glowImagePath_),
      mazeIndicatorImgPath(mazeIndicatorImgPath_)
{
    label = TTextGraphic::Create("", 148, 79, 0, textFontPath, 18, TColor(0, 0, 0, 1));
    label->SetText(mapDisplayName);
    // The name is centred under the place: its left edge from its width.
    const TRect bounds = label->GetTextBounds(1.0f);
    // A name 90 wide at x 300 starts at 300 - 45 = 255.
    const int w = bounds.right - bounds.left;
    labelPosition = TVec2(position.x - static_cast<float>(w) / 2.0f, position.y);
}

MapEntry::~MapEntry()
{
    delete glow;
    delete mazeIndicator;
    if (label) label->Destroy();
}

void MapEntry::StartGlow()
{
    // A second call replaces the picture, so the old one is freed first.
    delete glow;
    glow = CachedImage(glowImagePath, position);
    glowFadeIn.Start(false);
}

void MapEntry::ShowMazeIndicator()
{
    // An empty path means this place has no marker.
    if (mazeIndicatorImgPath.empty()) return;
    delete mazeIndicator;
    mazeIndicator = CachedImage(mazeIndicatorImgPath, position);
}

void MapEntry::Update(unsigned dt)
{
    if (!glow) return;
    glowFadeIn.Update(glow, 0.0f, 1.0f, VeTween::kAlpha, "glowFadeIn", dt);
    glowFadeOut.Update(glow, 1.0f, 0.0f, VeTween::kAlpha, "glowFadeOut", dt);
}

void MapEntry::OnGameMessage(const str& message)
{
    // The names are not specific to one place, so places without a glow react too; it has no
    // visible effect, since their Update returns before moving a tween.
    if (message == "glowFadeIn")
        glowFadeOut.Start(false);
    else if (message == "glowFadeOut")
        glowFadeIn.Start(false);
}

void MapEntry::Draw()
{
    if (glow) glow->Draw();
    if (mazeIndicator) mazeIndicator->Draw();
    label->Draw(labelPosition, 72, 1.0f, 0, 1.0f);
}
