// The intro story before a new game. It plays "Splash/story.swf" (its movie
// stand-in) and ends after the movie's running time or at the third click;
// then StartNewGame resets the player's progress and opens the loading screen
// for chapter 1.
#pragma once

#include <memory>

#include "bwlib/flash.h"
#include "bwlib/window.h"

class StoryPlayer : public TWindow {
public:
    static constexpr int kRunningTimeMs = 175416;

    StoryPlayer();
    ~StoryPlayer() override;
    static TWindow* Create();
    static TClassId GetFactory() { return &StoryPlayer::Create; }
    str GetTypeName() const override { return "StoryPlayer"; }
    bool IsKindOf(TClassId id) const override;

    void Init(TWindowStyle& style) override;
    void Draw() override;
    bool OnTaskAnimate() override;
    bool OnMouseDown(const TPoint& point) override;

    void OnGameMessage(str name);
    void StartNewGame();
    void SwapToModal(const str& path);

    int GetElapsed() const { return elapsed; }
    int GetClicksLeft() const { return clicksLeft; }
    const TFlashHost* GetMovie() const { return movie.get(); }

private:
    unsigned step = 0;
    unsigned previousTime = 0;
    std::unique_ptr<TFlashHost> movie;
    int elapsed = -1;
    int clicksLeft = 3;
};
