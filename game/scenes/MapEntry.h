// One place on a chapter map: its name under the place, and while it is the
// next place to go, a glow behind it that pulses from transparent to opaque and
// back (one second each way); the first place of a chapter may also show a
// marker.
#pragma once

#include "bwlib/geom.h"
#include "bwlib/str.h"
#include "toolkit/VeTween.h"

class TTextGraphic;
class VeImage;

class MapEntry {
public:
    MapEntry(const str& moduleName, const TVec2& position, const str& targetGlowModuleName,
             const str& mapDisplayName, const str& glowImagePath, const str& mazeIndicatorImgPath,
             const str& textFontPath);
    ~MapEntry();
    MapEntry(const MapEntry&) = delete;
    MapEntry& operator=(const MapEntry&) = delete;

    void StartGlow();
    void ShowMazeIndicator();
    void Update(unsigned dt);
    // The glow's two halves hand over to each other.
    void OnGameMessage(const str& message);
    void Draw();

    const str& GetModuleName() const { return moduleName; }
    const TVec2& GetPosition() const { return position; }
    const str& GetTargetGlowModuleName() const { return targetGlowModuleName; }
    const VeImage* GetGlow() const { return glow; }
    const VeImage* GetMazeIndicator() const { return mazeIndicator; }
    const TTextGraphic* GetLabel() const { return label; }
    const TVec2& GetLabelPosition() const { return labelPosition; }

private:
    str moduleName;
    TVec2 position;
    str targetGlowModuleName;
    str glowImagePath;
    str mazeIndicatorImgPath;
    VeImage* glow = nullptr;
    VeImage* mazeIndicator = nullptr;
    VeTween glowFadeIn;
    VeTween glowFadeOut;
    TTextGraphic* label = nullptr;
    TVec2 labelPosition;
};
