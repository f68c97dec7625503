// The hidden-object level of a module. Every module window holds one; in this
// form it draws the level's background layers ("ObjectsList" > "Object" of
// type "BGLAYERS") and holds no object to find, so it always reports that
// nothing is left. The hidden-object play comes with its own level manager.
#pragma once

#include <vector>

#include "bwlib/geom.h"
#include "bwlib/str.h"

class ChatBubbleMgr;
class HudPanel;
class NavigationMgr;
class VeImage;

class HogLevelMgr {
public:
    HogLevelMgr() {}
    ~HogLevelMgr();
    HogLevelMgr(const HogLevelMgr&) = delete;
    HogLevelMgr& operator=(const HogLevelMgr&) = delete;

    // Reads the module's level file (its "information" in the registry).
    void Load(const str& moduleName);
    // True in the frame in which the level ended; never here.
    bool Update(unsigned dt, HudPanel* hud, NavigationMgr* navigation);
    void Draw();
    bool OnMouseDown(const TPoint& point, ChatBubbleMgr* bubbles, NavigationMgr* navigation);
    bool OnMouseUp(const TPoint& point);
    bool OnMouseMove(const TPoint& point);
    bool OnMouseHover(const TPoint& point);
    bool OnKeyDown(char key, unsigned flags);
    void OnGameMessage(const str& message);
    // The level's object states go into the saved screen record: none here.
    void SaveState();

    bool AnythingLeftToFind() const { return false; }
    bool AnyActiveScarab() const { return false; }

    const std::vector<VeImage*>& GetLayers() const { return layers; }

private:
    void Clear();

    std::vector<VeImage*> layers;  // owned, in file order
};
