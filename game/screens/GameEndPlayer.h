// The ending story: it marks the game completed, plays "Splash/EndStory.swf"
// (its movie stand-in) for its running time, which clicks cannot shorten, and
// returns to the main menu.
#pragma once

#include "bwlib/flash.h"
#include "bwlib/window.h"

class GameEndPlayer : public TWindow {
public:
    static constexpr int kRunningTimeMs = 123316;

    GameEndPlayer();
    ~GameEndPlayer() override;
    static TWindow* Create();
    static TClassId GetFactory() { return &GameEndPlayer::Create; }
    str GetTypeName() const override { return "GameEndPlayer"; }
    bool IsKindOf(TClassId id) const override;

    void Init(TWindowStyle& style) override;
    void Draw() override;
    bool OnTaskAnimate() override;
    bool OnMouseDown(const TPoint& point) override;

    void OnGameMessage(str name);
    void SwapToModal(const str& path);

    int GetElapsed() const { return elapsed; }
    const TFlashHost& GetMovie() const { return movie; }

private:
    unsigned step = 0;
    unsigned previousTime = 0;
    TFlashHost movie;
    int elapsed = -1;
};
