// The hanging lamps, the last puzzle of the tomb maze: four levels on one
// grid of lamps. A click toggles a lamp and its four neighbours (as on the
// wall of torches); a level is solved when exactly its required lamps burn,
// which turns on one of four lights in the scene. The lever relights the
// level's start. Scrolls 1 to 4 picked from the bar are shown large until
// clicked away; no item is ever carried here. After the fourth level the
// inventory is used up and the player goes on to the next chapter's map.
// The puzzle saves nothing of its own: a new visit starts at the first level.
#pragma once

#include <memory>
#include <vector>

#include "bwlib/particles.h"
#include "puzzles/frame/PuzzleWindow.h"
#include "puzzles/hanginglamp/HangingLampData.h"
#include "toolkit/VeAnim.h"
#include "toolkit/VeBlinker.h"
#include "toolkit/VeTween.h"

class HangingLamp;
class LampLight;
class LunInventoryItem;

class HangingLampPuzzle : public PuzzleWindow {
    PUZZLE_WINDOW_CLASS(HangingLampPuzzle)

public:
    HangingLampPuzzle();
    ~HangingLampPuzzle() override;

    void Init(TWindowStyle& style) override;
    void Draw() override;
    bool OnMessage(TMessage* message) override;
    bool OnTaskAnimate() override;
    bool OnMouseDown(const TPoint& point) override;
    void OnGameMessage(str message) override;
    // The lamps by their places, burning or dark; the bowls on the wall, lit
    // or dark; the lever; the scroll shown large.
    std::string DescribeState() const override;

    static bool IsScroll(const str& name);

    const HangingLampData& GetData() const { return data; }
    const std::vector<std::unique_ptr<HangingLamp>>& GetLamps() const { return lamps; }
    const std::vector<std::unique_ptr<LampLight>>& GetLights() const { return lights; }
    const std::vector<int>& GetRequiredList() const { return requiredList; }
    int GetLevel() const { return level; }
    bool IsFinished() const { return finished; }
    bool AcceptsLampClicks() const { return initIndex == -1 && levelSolvedTimer < 0 && !finished; }
    const LunInventoryItem* GetZoomedItem() const { return zoomedItem; }
    // A scroll being read goes back into the bar before every save.
    void ReturnHeldItems() override;
    // Once the fourth level is done the player is on the way to the next
    // chapter: a save from then on resumes on its map.
    void WherePlayResumes(str& name, int& chapter) const override;
    const VeAnim& GetLever() const { return leverAnim; }
    bool IsSolved() const;

private:
    void BuildGrid();
    void BuildLights();
    void StartLevel(int n);
    void LightStartList();
    void NextLevel();
    void ToggleCross(int index);
    void AllOff();
    void PutZoomedItemBack();

    HangingLampData data;
    std::vector<std::unique_ptr<HangingLamp>> lamps;
    std::vector<int> startList, requiredList;
    int startCount = 0;
    int initIndex = -1;
    int level = -1;
    int levelSolvedTimer = -1;
    VeAnim leverAnim;
    std::vector<std::unique_ptr<LampLight>> lights;
    LunInventoryItem* zoomedItem = nullptr;  // owned while shown
    VeTween zoomIn, zoomOut;
    VeBlinker scrollBlinker;
    boost::shared_ptr<TSound> leverPullSound;
    boost::shared_ptr<TSound> levelEndSound;
    TLuaParticleSystem smoke;
    float exitTimer = -1.0f;
    // The fourth level is done: nothing more reacts until the module changes.
    bool finished = false;
};
