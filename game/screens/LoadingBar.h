// The loading screen between the menu and the game and between chapters. It
// fades in over a closed stone door with an animated logo, loads the chapter's
// assets one per frame through the asset cache, then lets a light fade in while
// the door slides up, and hands over to the chapter's first screen. Clicks are
// swallowed.
#pragma once

#include <memory>

#include "bwlib/window.h"
#include "toolkit/VeAnim.h"
#include "toolkit/VeImage.h"
#include "toolkit/VeMoveEffect.h"
#include "toolkit/VeScreenFader.h"
#include "toolkit/VeTween.h"

class LoadingBar : public TWindow {
public:
    enum DoorImage { kDoor, kDown, kLeft1, kRight1, kLeft3, kRight3, kLeft2, kRight2, kDoorCount };

    LoadingBar();
    ~LoadingBar() override;
    static TWindow* Create();
    static TClassId GetFactory() { return &LoadingBar::Create; }
    str GetTypeName() const override { return "LoadingBar"; }
    bool IsKindOf(TClassId id) const override;

    void Init(TWindowStyle& style) override;
    void Draw() override;
    bool OnTaskAnimate() override;
    bool OnMouseDown(const TPoint& point) override;

    void OnGameMessage(str name);

    bool IsLoadingStarted() const { return loadingStarted; }
    bool IsLoadingFinished() const { return loadingFinished; }
    const VeImage& GetDoor(int i) const { return doors[i]; }
    const VeImage& GetLight() const { return light; }
    const VeAnim& GetLogo() const { return logo; }

private:
    VeAnim logo;
    VeMoveEffect doorMove;
    str doorMoveMessage;
    unsigned step = 0;
    unsigned previousTime = 0;
    std::unique_ptr<VeScreenFader> fader;
    bool loadingStarted = false;
    bool loadingFinished = false;
    bool leaveNow = false;
    bool canHandOver = false;  // a module to open was found
    VeImage doors[kDoorCount];
    VeImage light;
    VeTween lightTween;
};
