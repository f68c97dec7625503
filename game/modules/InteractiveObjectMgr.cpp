/*
 * Builds the objects from the level node, lays the saved flags over them, and turns a matching
 * drop into results that arrive later. OnMouseDown does the immediate part: it uses up the item,
 * switches the object off, scores and starts delayTimer. Update advances that timer and, once it
 * passes the delay, calls ApplyPending for the rest. There is one set of pending fields for all
 * objects, so a second placing overwrites a first that has not been applied yet.
 */
#include "modules/InteractiveObjectMgr.h"

#include <algorithm>

#include "bwlib/geom.h"
#include "bwlib/particles.h"
#include "bwlib/sound.h"
#include "bwlib/xml.h"
#include "core/SaveGameData.h"
#include "core/ScoreKeeper.h"
#include "modules/ChatBubbleMgr.h"
#include "modules/ModuleImgList.h"
#include "modules/ModuleRegistry.h"
#include "modules/NavigationMgr.h"
#include "toolkit/VeAssetMgr.h"
#include "toolkit/VeCursorMgr.h"
#include "toolkit/VeLoadableAsset.h"

InteractiveObjectMgr::InteractiveObjectMgr()
{
    useSound = CachedOrFileSound("HiddenObject/Audio/Sfx/object_use.ogg");
}

// placedObject only points into objects, so it is not deleted on its own.
InteractiveObjectMgr::~InteractiveObjectMgr()
{
    for (InteractiveObject* object : objects) delete object;
    delete placedEffect;
}

void InteractiveObjectMgr::Load(TXmlNode* level)
{
    TXmlNode* section = level ? level->GetChild("interactiveObjects") : nullptr;
    if (section) {
        section->ResetChildren();
        while (TXmlNode* node = section->GetNextChild("object")) {
            InteractiveObject* object = new InteractiveObject();
            object->Init(node->GetAttribute("imagePath"),
                         TVec2(BwClampCoordf(node->GetAttribute("posX").to_float()), BwClampCoordf(node->GetAttribute("posY").to_float())),
                         node->GetAttribute("name"), node->GetAttribute("particlePath"),
                         node->GetAttribute("active") == "true", true);
            object->itemRequired = node->GetAttribute("itemRequired");
            object->targetChatBubbleNameOnClick = node->GetAttribute("targetChatBubbleNameOnClick");
            object->targetChatBubbleOnObjPlaced = node->GetAttribute("targetChatBubbleOnObjPlaced");
            object->targActivateButtonName = node->GetAttribute("targActivateButtonName");
            object->targImageVisibleName = node->GetAttribute("targImageVisibleName");
            object->bubbleTriggerDelay = node->GetAttribute("bubbleTriggerDelay").to_int();
            // Placing tests pixels.
            object->BuildAlphaMask();
            objects.push_back(object);
        }
    }

    const ScreenStateRecord& saved = SaveGameData::GetInstance().ScreenObjectStatus();
    // A negative count becomes 0 before the cast, where -1 would turn into a huge size. The
    // shorter of count and vector then bounds the reads: a count of 5 with 3 stored flags restores
    // 3.
    const size_t savedCount =
        std::min(static_cast<size_t>(std::max(saved.interactiveObjCount, 0)), saved.interactiveObj.size());
    // Flags belong to objects by position, so reordering the level file's objects shifts old flags
    // onto other objects. Objects past savedCount keep their "active" attribute.
    for (size_t i = 0; i < objects.size() && i < savedCount; ++i) {
        if (saved.interactiveObj[i])
            objects[i]->Activate();
        else
            objects[i]->Deactivate();
    }

    for (InteractiveObject* object : objects) object->InitParticles();
}

void InteractiveObjectMgr::SaveState()
{
    ScreenStateRecord& record = SaveGameData::GetInstance().ScreenObjectStatus();
    // The record may still hold flags from an earlier save; the new ones go in the order Load
    // reads them back.
    record.interactiveObj.clear();
    for (InteractiveObject* object : objects) record.interactiveObj.push_back(object->IsActive());
    record.interactiveObjCount = static_cast<int>(objects.size());
}

void InteractiveObjectMgr::Update(unsigned dt, SceneButtonMgr& buttons, ModuleImgList& images,
                                  NavigationMgr& navigation, ChatBubbleMgr& chatBubbles, const str& moduleName)
{
    for (InteractiveObject* object : objects) object->UpdateParticles(static_cast<int>(dt));
    // -1 means that nothing waits. The comparison is strict: with a delay of 500 and steps of 16,
    // the results come on step 32, at 512.
    if (delayTimer >= 0) {
        delayTimer += static_cast<int>(dt);
        if (delayTimer > delay) ApplyPending(buttons, images, navigation, chatBubbles, moduleName, true);
    }
    if (placedEffect) placedEffect->Update(static_cast<int>(dt));
}

void InteractiveObjectMgr::ApplyPending(SceneButtonMgr& buttons, ModuleImgList& images, NavigationMgr& navigation,
                                        ChatBubbleMgr& chatBubbles, const str& moduleName, bool showBubble)
{
    // With nothing waiting the call does nothing, so it can be made without asking
    // IsPlacingPending first.
    if (delayTimer < 0 || !placedObject) return;
    // For module "attic", only a shown "attic_intObj_completed" keeps the exits cleared here.
    // Another bubble, or showBubble false, restores them at once.
    const str bubble = placedObject->targetChatBubbleOnObjPlaced;
    bool shown = false;
    if (showBubble && !bubble.empty()) shown = chatBubbles.Show(bubble);
    // The exits come back with the pop-out of the module's completion bubble;
    // without that bubble on screen nothing else would ever bring them back.
    if (!shown || bubble != moduleName + "_intObj_completed") navigation.Restore();
    if (!activateName.empty()) buttons.Activate(activateName);
    if (!imageName.empty()) images.Show(imageName);
    if (ModuleRegistry::GetInstance().GetModuleType(moduleName) == ModuleRecord::SCREEN) {
        navigation.UnlockAll();
        ModuleRegistry::GetInstance().SetCompleted(moduleName);
    }
    // Ends the pending state, so a repeated call stops at the first check. The names stay behind,
    // but GetPendingResults ignores them from now on.
    delayTimer = -1;
}

// The two out strings are written only when an item is used up. True alone does not prove that: a
// match that reveals nothing also returns true and leaves both strings and the carried item
// untouched.
bool InteractiveObjectMgr::OnMouseDown(const TPoint& point, str& activateOut, str& imageOut,
                                       ChatBubbleMgr& chatBubbles, NavigationMgr& navigation)
{
    VeCursorMgr* cursor = VeCursorMgr::GetInstance();
    if (!cursor->HasObject()) {
        // There is no break, so overlapping active objects under the point all react.
        for (InteractiveObject* object : objects) {
            if (!object->IsActive() || !object->HitTest(point.x, point.y, 0)) continue;
            object->Click(point);  // its click sound
            if (!object->targetChatBubbleNameOnClick.empty()) chatBubbles.Show(object->targetChatBubbleNameOnClick);
        }
        return false;
    }

    VeImage* item = cursor->GetObject();
    // The collision test below compares pixels, so the item needs a mask as the objects got theirs
    // in Load.
    item->BuildAlphaMask();
    InteractiveObject* target = nullptr;
    // The first match in file order wins when several objects want the same item.
    for (InteractiveObject* object : objects) {
        if (object->IsActive() && object->itemRequired == item->GetName() && object->PixelCollides(*item)) {
            target = object;
            break;
        }
    }
    if (!target) return false;
    // An object that reveals nothing never takes its item.
    if (target->targActivateButtonName.empty() && target->targImageVisibleName.empty()) return true;

    // The carried copy belongs to the module; the item is used up.
    cursor->ClearObject();
    // Deleted only after the cursor has let go of it, or the cursor would keep a dangling pointer.
    delete item;
    target->Deactivate();
    // Kept for ApplyPending and also handed to the caller right away, before the delay has run.
    activateOut = activateName = target->targActivateButtonName;
    imageOut = imageName = target->targImageVisibleName;
    if (useSound) useSound->Play(false);
    delete placedEffect;
    placedEffect = new TLuaParticleSystem(nullptr);
    placedEffect->Init("TLuaParticleEffects/correctIntObjPlacedPfx.lua");
    placedEffect->DoLuaString("gActive = true;");
    ScoreKeeper::GetInstance().Add(20);
    // The exits stay cleared until ApplyPending restores them.
    navigation.Clear();
    delay = target->bubbleTriggerDelay;
    delayTimer = 0;
    placedObject = target;
    return true;
}

void InteractiveObjectMgr::Draw()
{
    // The effect is drawn last, over the objects, at a fixed point and not at the object that took
    // the item.
    for (InteractiveObject* object : objects) object->Draw();
    if (placedEffect) placedEffect->Draw(TVec3(400, 300, 0));
}

void InteractiveObjectMgr::DrawParticles()
{
    for (InteractiveObject* object : objects) object->DrawParticles();
}

void InteractiveObjectMgr::StartAllParticles()
{
    for (InteractiveObject* object : objects)
        if (object->IsActive()) object->GetParticles().DoLuaString("gActive = true;");
}

void InteractiveObjectMgr::ActivateAll()
{
    // Includes objects already used; a SaveState after this stores them as active.
    for (InteractiveObject* object : objects) object->Activate();
}

bool InteractiveObjectMgr::AnyActive() const
{
    for (const InteractiveObject* object : objects)
        if (object->IsActive()) return true;
    return false;
}
