// Interactive objects: the places of a scene where the player uses an item (a
// lock that takes a key, a stand that takes a statue). Clicking one without an
// item shows its hint; dropping the right item on its opaque pixels uses the
// item up, scores, and after the object's delay shows its bubble, activates a
// scene button, reveals a module image and, in a scene screen, completes it.
#pragma once

#include <vector>

#include <boost/shared_ptr.hpp>

#include "bwlib/geom.h"
#include "bwlib/str.h"
#include "modules/SceneButtonMgr.h"

class ChatBubbleMgr;
class ModuleImgList;
class NavigationMgr;
class TLuaParticleSystem;
class TSound;
class TXmlNode;

class InteractiveObject : public SceneButton {
public:
    InteractiveObject() {}
    ~InteractiveObject() override {}

    str itemRequired;
    str targetChatBubbleNameOnClick;
    str targetChatBubbleOnObjPlaced;
    str targActivateButtonName;
    str targImageVisibleName;
    int bubbleTriggerDelay = 0;
};

class InteractiveObjectMgr {
public:
    InteractiveObjectMgr();
    ~InteractiveObjectMgr();
    InteractiveObjectMgr(const InteractiveObjectMgr&) = delete;
    InteractiveObjectMgr& operator=(const InteractiveObjectMgr&) = delete;

    // level > "interactiveObjects" > "object"; saved bits set the active flags
    // both ways.
    void Load(TXmlNode* level);
    void SaveState();
    // The delayed results of a placing.
    void Update(unsigned dt, SceneButtonMgr& buttons, ModuleImgList& images, NavigationMgr& navigation,
                ChatBubbleMgr& chatBubbles, const str& moduleName);
    // True when the carried item matched an object.
    bool OnMouseDown(const TPoint& point, str& activateOut, str& imageOut, ChatBubbleMgr& chatBubbles,
                     NavigationMgr& navigation);
    void Draw();
    void DrawParticles();
    void StartAllParticles();
    void ActivateAll();
    bool AnyActive() const;

    // A placing whose results still wait for the object's delay.
    bool IsPlacingPending() const { return delayTimer >= 0; }
    // The button and the image a pending placing will bring (empty when none).
    void GetPendingResults(str& button, str& image) const
    {
        const bool pending = delayTimer >= 0 && placedObject;
        button = pending ? activateName : str();
        image = pending ? imageName : str();
    }
    // Applies a pending placing's results now, so that a save or a second
    // placing never loses them. The bubble is shown only when showBubble is set.
    void ApplyPending(SceneButtonMgr& buttons, ModuleImgList& images, NavigationMgr& navigation,
                      ChatBubbleMgr& chatBubbles, const str& moduleName, bool showBubble);

    const std::vector<InteractiveObject*>& GetObjects() const { return objects; }
    TLuaParticleSystem* GetPlacedEffect() const { return placedEffect; }

private:
    std::vector<InteractiveObject*> objects;  // owned, in file order
    int delayTimer = -1;
    int delay = 0;
    InteractiveObject* placedObject = nullptr;
    str activateName;
    str imageName;
    TLuaParticleSystem* placedEffect = nullptr;  // owned
    boost::shared_ptr<TSound> useSound;
};
