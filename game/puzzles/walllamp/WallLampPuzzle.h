// The wall-lamp puzzle: a lights-out wall of torches. A click toggles a torch
// and its left, right, lower and upper neighbours; when none burns, smoke
// rises and a scroll fades in. Clicked, it flies to the inventory, the module
// is completed and 1.5 s later the player goes on to the module the level
// names. The start torches come from one of the level's start lists, picked
// at random each time the puzzle is set up; "reset" lights the same list.
//
// Keeps the in-scene HUD ("reset", "help"); its own message tests run before
// the base's. Saved: "_isGameOver" and "_isScrollClicked" under the module.
#pragma once

#include <memory>
#include <vector>

#include "bwlib/particles.h"
#include "puzzles/frame/PuzzleReward.h"
#include "puzzles/frame/PuzzleWindow.h"
#include "puzzles/walllamp/WallLampData.h"

class WallLamp;

class WallLampPuzzle : public PuzzleWindow {
    PUZZLE_WINDOW_CLASS(WallLampPuzzle)

public:
    WallLampPuzzle();
    ~WallLampPuzzle() override;

    void Init(TWindowStyle& style) override;
    void Draw() override;
    bool OnMessage(TMessage* message) override;
    bool OnTaskAnimate() override;
    bool OnMouseDown(const TPoint& point) override;
    void OnGameMessage(str message) override;
    void ReturnHeldItems() override;
    // The torches by their places, burning or dark; the scroll once it waits.
    std::string DescribeState() const override;

    const WallLampData& GetData() const { return data; }
    const std::vector<std::unique_ptr<WallLamp>>& GetLamps() const { return lamps; }
    const std::vector<int>& GetStartList() const { return startList; }
    bool IsGameOver() const { return isGameOver; }
    bool AcceptsClicks() const { return initIndex == -1 && !isGameOver; }
    const PuzzleReward& GetScroll() const { return scroll; }
    bool AllOut() const;

private:
    void BuildGrid();
    void StartPuzzle();
    void ToggleCross(int index);
    void Reset();
    void ShowScroll();

    WallLampData data;
    std::vector<std::unique_ptr<WallLamp>> lamps;
    std::vector<int> startList;
    int startCount = 0;
    int initIndex = 0;
    TLuaParticleSystem smoke;
    PuzzleReward scroll;
    bool isGameOver = false;
    bool isScrollClicked = false;
    // The flags are written back only when they were read.
    bool flagsRead = false;
    boost::shared_ptr<TSound> levelEndSound;
    float exitTimer = -1.0f;
};
