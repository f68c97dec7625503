// The base window of every playable screen: scene screens, hidden-object
// scenes, puzzles and the chapter maps. It owns the managers its level file
// fills (scene buttons, interactive objects, module images, level-end
// activations, chat bubbles, exits), the hidden-object level, the in-scene HUD
// and the module's fader; it holds SendGameMessage, runs the frame, routes
// input in a fixed order, opens the pause dialog, hands inventory items to and
// from the cursor, and saves the module as the player goes.
//
// Subclasses: constructor = this constructor, then LoadModuleData with a local
// document and their own sections; Init, OnTaskAnimate, OnMouseUp/Move and
// OnGameMessage call the base first; Draw opens a 2D pass, PreDraw, back
// pictures, DrawObjects, own pictures, ModuleContainer::Draw.
#pragma once

#include <boost/shared_ptr.hpp>

#include "bwlib/str.h"
#include "bwlib/window.h"
#include "core/SaveGameData.h"
#include "hog/HogLevelMgr.h"
#include "modules/ChatBubbleMgr.h"
#include "modules/InteractiveObjectMgr.h"
#include "modules/LevelEndActivationList.h"
#include "modules/ModuleImgList.h"
#include "modules/NavigationMgr.h"
#include "modules/SceneButtonMgr.h"
#include "toolkit/VeScreenFader.h"

class HudPanel;
class LunInventoryItem;
class PauseDialog;
class TSound;
class TXmlNode;

class ModuleContainer : public TWindow {
public:
    ModuleContainer();
    ~ModuleContainer() override;

    str GetTypeName() const override { return "ModuleContainer"; }
    void Init(TWindowStyle& style) override;
    void Draw() override;
    bool OnMessage(TMessage* message) override;
    bool OnTaskAnimate() override;
    bool OnMouseDown(const TPoint& point) override;
    bool OnMouseUp(const TPoint& point) override;
    bool OnMouseMove(const TPoint& point) override;
    bool OnMouseHover(const TPoint& point) override;
    bool OnKeyDown(char key, unsigned flags) override;
    // What the scene shows, for "look": the module, the top dialog, the bar's
    // items, what the cursor carries, the scarabs and the score, the objects of a
    // hidden-object level, then what DescribeState adds.
    std::string Describe() const override;
    // A subclass's own pieces, as more "key=value" words (none by default).
    virtual std::string DescribeState() const { return ""; }
    // Every game message of the game and the scripts arrives here.
    virtual void OnGameMessage(str message);

    // Parses the module's level file into document and loads the six common
    // sections; returns the "Level" element (null without one) for the
    // subclass's own sections.
    TXmlNode* LoadModuleData(TXmlNode& document);
    void PreDraw() {}
    // The hidden-object level, scene buttons, interactive objects, module images.
    void DrawObjects();
    void AttachPickedItem();
    void ReturnCarriedItem();
    void OpenPause();
    void ActivateLevelEndButtons();
    void SaveModuleState();
    void SaveAndCommit();
    void QuitSave();
    // Everything a find (an object, a scarab, an item used) has changed besides
    // the score: the scene as it stands, the completion flags and the bar,
    // without finishing what is still on its way. Called inside the find's
    // commit (FindCommit), so a game killed at any moment keeps the whole find
    // or none of it.
    void SaveFind();
    // Before every save: what the module holds outside the bar and the cursor
    // (gems set in a lid, a scroll being read, a reward in flight) goes back
    // into the bar, or is handed over, so that every way out keeps the
    // inventory whole. Called again by each save; a second call finds nothing.
    virtual void ReturnHeldItems() {}
    // Where Continue resumes after this module's save: the module itself by
    // default; a module that has already sent the player on names the place
    // the player is going to.
    virtual void WherePlayResumes(str& name, int& chapter) const;

    // Read access for subclasses' owners and tests.
    const str& GetModuleName() const { return moduleName; }
    HudPanel* GetHud() const { return hud; }
    NavigationMgr& GetNavigation() { return navigation; }
    SceneButtonMgr& GetSceneButtons() { return sceneButtons; }
    InteractiveObjectMgr& GetInteractiveObjects() { return interactiveObjects; }
    ModuleImgList& GetImages() { return images; }
    const LevelEndActivationList& GetLevelEndButtons() const { return levelEndButtons; }
    ChatBubbleMgr& GetChatBubbles() { return chatBubbles; }
    HogLevelMgr& GetHogLevel() { return hogLevel; }
    VeScreenFader& GetFader() { return fader; }
    PauseDialog* GetPauseDialog();
    LunInventoryItem* GetPickedItem() const { return pickedItem; }
    LunInventoryItem* GetAttachedItem() const { return attachedItem; }
    bool IsPaused() const { return paused; }
    bool IsLeaving() const { return leaving; }
    unsigned GetStep() const { return dt; }

    // A frame step of the window animation clock: above 500 ms, or a clock that
    // went back, counts as 0.
    static unsigned StepBetween(unsigned last, unsigned now);

protected:
    // The pending results of an item placed on an interactive object, applied
    // before anything is saved.
    void ApplyPendingPlacing();
    // Puts an item back into the inventory bar with its six strings and deletes it.
    static void ReturnToBar(LunInventoryItem* item);

    unsigned dt = 0;
    unsigned lastClock = 0;
    LunInventoryItem* pickedItem = nullptr;
    bool hudEnabled = true;
    bool paused = false;
    HudPanel* hud = nullptr;
    str moduleName;
    NavigationMgr navigation;
    SceneButtonMgr sceneButtons;
    InteractiveObjectMgr interactiveObjects;
    ModuleImgList images;
    LevelEndActivationList levelEndButtons;
    ChatBubbleMgr chatBubbles;
    HogLevelMgr hogLevel;
    VeScreenFader fader;
    boost::shared_ptr<TSound> inventoryPickSound;
    boost::shared_ptr<TSound> navigationClickSound;
    PauseDialog* pauseDialog = nullptr;
    bool leaving = false;
    boost::shared_ptr<TSound> objectWrongSound;

    // Lives for one frame or one press: the score change of a find made
    // meanwhile is committed together with SaveFind's writes when it ends.
    class FindCommit {
    public:
        explicit FindCommit(ModuleContainer& module);
        ~FindCommit();
        FindCommit(const FindCommit&) = delete;
        FindCommit& operator=(const FindCommit&) = delete;

    private:
        SaveGameData::Transaction transaction;  // ends after the destructor's save
        ModuleContainer& module;
        unsigned changes;
    };

private:
    // The item this module put on the cursor (it owns the copy).
    LunInventoryItem* attachedItem = nullptr;
};
