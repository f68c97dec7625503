// The three start-up screens: the publisher's logo, the developer's logo and the
// game's title. Each fades in from black and, after 3000 ms or a click once the
// fade is over, runs its next step exactly once: the next logo's layout, or the
// scripts' StartGame() after the title.
#pragma once

#include <memory>

#include "bwlib/window.h"
#include "toolkit/VeImage.h"
#include "toolkit/VeScreenFader.h"

class LogoWindow : public TWindow {
public:
    static constexpr int kDelayMs = 3000;

    ~LogoWindow() override;

    void Init(TWindowStyle& style) override;
    void Draw() override;
    bool OnTaskAnimate() override;
    bool OnMouseDown(const TPoint& point) override;

    // Bound to SendGameMessage while a logo shows: every message is ignored.
    void OnGameMessage(str name);

    int GetTimer() const { return timer; }
    const VeScreenFader* GetFader() const { return fader.get(); }

protected:
    LogoWindow(const str& imagePath, const str& faderName, const str& nextStep);

private:
    void RunNextStep();

    VeImage image;
    unsigned step = 0;
    unsigned previousTime = 0;
    std::unique_ptr<VeScreenFader> fader;
    int timer = -1;  // -1 before Init and once the next step has run
    str faderName;
    str nextStep;
};

class PublisherLogo : public LogoWindow {
public:
    PublisherLogo();
    static TWindow* Create();
    static TClassId GetFactory() { return &PublisherLogo::Create; }
    str GetTypeName() const override { return "PublisherLogo"; }
    bool IsKindOf(TClassId id) const override;
};

class DeveloperLogo : public LogoWindow {
public:
    DeveloperLogo();
    static TWindow* Create();
    static TClassId GetFactory() { return &DeveloperLogo::Create; }
    str GetTypeName() const override { return "DeveloperLogo"; }
    bool IsKindOf(TClassId id) const override;
};

class TitleLogo : public LogoWindow {
public:
    TitleLogo();
    static TWindow* Create();
    static TClassId GetFactory() { return &TitleLogo::Create; }
    str GetTypeName() const override { return "TitleLogo"; }
    bool IsKindOf(TClassId id) const override;
};
