// The display list of a module: background layers, animated scenery and the
// hidden objects, drawn first to last. Every module window holds one (a scene
// screen's items to pick up and scarabs are hidden objects too); in modules of
// type HOG it also owns the item panel, counts miss-clicks and ends the level.
//
// A find: a press takes the first active object under the point in list order
// (the lowest drawn), moves it to the top and pops it; the pop's end message
// starts its flight; on arrival the panel strikes it off, it may go to the
// inventory, its state becomes found and it scores 20 (10 after the hint
// button pointed at it; a scarab gives the scarab bonus instead). A piece flies
// to its slot and stays there; the last piece of a composite reveals the
// finished object, which the player then clicks like any other. When nothing
// findable is left, a waiting level-end object is revealed; once nothing is
// left at all, the module is completed and "hogLevelEnd" is sent.
//
// States are kept per object of the level file, in file order, whatever the
// drawing order has become; SaveState writes them into the module's record.
#pragma once

#include <map>
#include <memory>
#include <vector>

#include <boost/shared_ptr.hpp>

#include "bwlib/geom.h"
#include "bwlib/particles.h"
#include "bwlib/str.h"
#include "hog/PenaltyEffect.h"

class ChatBubbleMgr;
class HOGObject;
class HogItemPanel;
class HogLevelLoader;
class HudPanel;
class NavigationMgr;
class TSound;
class VeContainer;
class VeDisplayObject;
class VeImage;

class HogLevelMgr {
public:
    HogLevelMgr();
    ~HogLevelMgr();
    HogLevelMgr(const HogLevelMgr&) = delete;
    HogLevelMgr& operator=(const HogLevelMgr&) = delete;

    void Load(const str& moduleName);
    // True in the frame in which the level-end effect started.
    bool Update(unsigned dt, HudPanel* hud, NavigationMgr* navigation);
    void Draw();
    bool OnMouseDown(const TPoint& point, ChatBubbleMgr* bubbles, NavigationMgr* navigation);
    bool OnMouseUp(const TPoint& point);
    bool OnMouseMove(const TPoint& point);
    bool OnMouseHover(const TPoint& point);
    bool OnKeyDown(char key, unsigned flags);
    void OnGameMessage(const str& message);
    void SaveState();
    // The level as it stands into the module's record, objects still on their
    // way included as not yet found (a find's own commit).
    void RecordState();
    // Objects still popping or flying arrive at once, as found (before a save).
    void FinishPendingFinds();

    bool AnythingLeftToFind() const;
    HOGObject* FirstHogObject() const;
    bool AnyActiveScarab() const;
    // The objects a player can click now, for "look": "name:kind@x,y" each, at a
    // point of the object that no object before it in the list covers.
    std::string Describe() const;
    bool AnyFindableLeft() const;
    bool AnyMissClickTarget() const;
    bool HasPendingLevelEndObject() const;
    HOGObject* FirstLevelEndObject() const;

    // Read access for the window, the scene checks and tests.
    const std::vector<VeDisplayObject*>& GetDisplayList() const { return displayList; }
    const std::vector<VeDisplayObject*>& GetLoadedObjects() const { return loadedObjects; }
    const std::vector<int>& GetObjectStates() const { return objectStates; }
    // The plain pictures of the list (the background layers), in drawing order.
    std::vector<VeImage*> GetLayers() const;
    HogItemPanel* GetPanel() const { return panel.get(); }
    const HogLevelLoader* GetLoader() const { return loader.get(); }
    unsigned GetMisclicks() const { return misclicks; }
    bool IsHintRequested() const { return hintRequested; }
    TVec2 GetHintPos() const { return hintPos; }
    bool HasHintEffect() const { return hintEffect != nullptr; }
    // The hint's glow still gives off light (it fades out once its object is found).
    bool IsHintGlowing() const { return hintEffect && hintEffect->IsActive(); }
    bool IsHoverSparkling() const { return hoverEffect && hoverEffect->IsActive(); }
    const PenaltyEffect& GetPenaltyEffect() const { return penaltyEffect; }
    const std::map<int, str>& GetGroupColours() const { return groupColours; }

private:
    enum HintKind { kIdleHint, kButtonHint };

    void Clear();
    void OnMissClick(const TPoint& point);
    void ApplyPenalty(const TPoint& point);
    // Handles a found object's arrival; true when the frame's walk must stop.
    // Outside the frame (a save) there is no glow, HUD highlight or progress
    // check for pieces and composites.
    bool Arrive(size_t slot, HudPanel* hud, bool inFrame);
    void MarkFound(const VeDisplayObject* object);
    void AddFindScore(bool hinted);
    void CheckProgress();
    void PlayLevelEndEffect();
    void CheckLevelEnd();
    void RevealCompletedComposite();
    void RemoveCompositeParts(int id);
    bool HasOtherMatchingPiece(int id, const str& name, const str& category) const;
    void RestoreGroupColours();
    void RevealLevelEndObject();
    // False when nothing could be picked.
    bool PickHint(HintKind kind);
    void ShowBubble(const str& name, ChatBubbleMgr* bubbles);
    void RemoveSlot(size_t slot);
    // A find puts out the glows that point at the object found.
    void EndGlowsOn(const HOGObject* found);

    std::vector<VeDisplayObject*> loadedObjects;  // file order; compared, never dereferenced
    std::vector<VeDisplayObject*> displayList;    // owned; null for a removed object
    std::vector<int> objectStates;                // file order
    std::unique_ptr<HogLevelLoader> loader;
    std::unique_ptr<VeContainer> drawOrder;
    bool randomObjSelectionOnTime = false;
    bool mouseOverParticlesOnObj = false;
    std::map<int, str> groupColours;
    boost::shared_ptr<TSound> missClickSound, objectFoundSound, levelEndSound, hintSound, penaltySound,
        objectRevealSound;
    std::unique_ptr<TLuaParticleSystem> hintEffect, hoverEffect, levelEndEffect, sparkleEffect;
    TVec2 hintPos, hoverPos, levelEndPos, sparklePos;
    const HOGObject* hintTarget = nullptr;   // where the hint glow points; compared, never dereferenced
    const HOGObject* hoverTarget = nullptr;  // the same for the hover sparkle
    std::unique_ptr<HogItemPanel> panel;
    int idleTimer = -1;
    unsigned misclicks = 0;
    bool hintRequested = false;
    bool levelEndStarted = false;  // this frame's result
    PenaltyEffect penaltyEffect;
};
