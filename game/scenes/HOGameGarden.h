// The window of every hidden-object scene, created by scripts as the window
// type "GameWindow" for the modules of type HOG. The hidden-object play is the
// module's level manager (HogLevelMgr with its item panel); this window adds
// the panel's help and inventory buttons, the sliding inventory bar, the help
// bubble that fits the scene's progress, the level-end bubble 2 s after the
// level is done, and the Lua global "OnKeyDown(key, flags)".
//
// The level-end bubble is the module's name + "_levelEnd"; when it closes the
// exits come back (they are taken away while the level-end object flies). The
// exits also come back when that bubble is missing or already seen. Make it
// bubbleUsage="once". Help bubbles: name + "_help" (still playing),
// name + "_helpIntObj" (done, an interactive object waits), name +
// "_helpComplete" (done). Do not define "helpText".
//
// A hidden-object module's layout script, e.g.
// "Modules/Chapter1/CampTentHOG/Script/CampTentHOG.lua" (the modal window is
// named after the module; tests/data/hog/Modules/Chapter1/GardenHOG holds a
// working example):
//
//   Modal { name = "CampTentHOG",
//     Window { type = "GameWindow", name = "CampTentHOG", x = 0, y = 0, w = 800, h = 600 } }
#pragma once

#include "scenes/ModuleContainer.h"
#include "toolkit/ButtonStyle.h"

class HOGameGarden : public ModuleContainer {
public:
    HOGameGarden();
    ~HOGameGarden() override;

    static TWindow* Create();
    static TWindowFactory GetFactory() { return &HOGameGarden::Create; }

    str GetTypeName() const override { return "HOGameGarden"; }
    bool IsKindOf(TClassId id) const override;
    void Init(TWindowStyle& style) override;
    void Draw() override;
    bool OnTaskAnimate() override;
    bool OnMouseDown(const TPoint& point) override;
    bool OnMouseUp(const TPoint& point) override;
    bool OnMouseMove(const TPoint& point) override;
    bool OnMouseHover(const TPoint& point) override;
    bool OnKeyDown(char key, unsigned flags) override;
    void OnGameMessage(str message) override;

    bool IsListShown() const { return listShown; }
    int GetLevelEndTimer() const { return levelEndTimer; }

private:
    // The level-end bubble; without it (missing or seen) the exits come back
    // at once. Exits open when no interactive object waits.
    void ShowLevelEndBubble();

    bool listShown = true;
    bool fadeInDone = false;
    bool focusSet = false;
    int levelEndTimer = -1;
    // "hogLevelEnd" came in this visit: only then does the bubble's end make
    // the interactive objects active again.
    bool levelEndThisVisit = false;
    ButtonStyle buttonStyle;
};
