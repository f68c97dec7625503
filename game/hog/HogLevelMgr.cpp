/*
 * Runs one hidden-object scene: it owns the loaded objects, turns clicks into finds, misses and
 * penalties, and decides when the level is over. A click only starts an object's flight; Update
 * notices the landing and hands the slot to Arrive, which reports the find, pays the score and
 * checks for the end of the level. displayList owns the objects and its order changes as clicked
 * ones are raised, while loadedObjects and objectStates run in parallel and keep the load order
 * for saving. A slot of displayList may be null, so walks over it allow for that. Load must come
 * before play, and SaveState lands the finds still in flight before it records anything.
 */
#include "hog/HogLevelMgr.h"

#include <algorithm>
#include <string>
#include <set>
#include <typeinfo>

#include "bwlib/window.h"
#include "bwlib/render.h"
#include "bwlib/sound.h"
#include "core/SaveGameData.h"
#include "core/ScoreKeeper.h"
#include "core/TopModal.h"
#include "hog/CompositeObject.h"
#include "hog/HOGObject.h"
#include "hog/HogItemPanel.h"
#include "hog/HogLevelLoader.h"
#include "hog/HogTypes.h"
#include "hog/ParticleEffect.h"
#include "modules/ChatBubbleMgr.h"
#include "modules/HudPanel.h"
#include "modules/InventoryBar.h"
#include "modules/ModuleRegistry.h"
#include "modules/NavigationMgr.h"
#include "toolkit/NumericFunctions.h"
#include "toolkit/PivotAnimation.h"
#include "toolkit/VeAnim.h"
#include "toolkit/VeAnimRoleMgr.h"
#include "toolkit/VeAssetMgr.h"
#include "toolkit/VeContainer.h"
#include "toolkit/VeCursorMgr.h"
#include "toolkit/VeParalloxScrolling.h"
#include "toolkit/VeParticles.h"
#include "toolkit/VeScriptHost.h"

namespace {

// Clicks, hovering and Describe share this threshold, so a point that Describe reports passes the
// same picture test as a real click there.
const int kAlphaThreshold = 150;
const float kObjectSpeed = 0.5f;
// Misses are counted since the last find or penalty: the first two only make a sound, the third
// takes kPenalty points.
const unsigned kMissesForPenalty = 3;
const int kPenalty = 10;
// Compared with idleTimer, which adds up the dt of each frame: at 14990 a step of 16 gives 15006,
// so a hint is picked and the count starts again from 0.
const int kIdleHintMs = 15000;

// An empty sound pointer is allowed and simply stays silent.
void Play(const boost::shared_ptr<TSound>& sound)
{
    if (sound) sound->Play(false);
}

// The effect pointers are empty until the effect is first started, so Draw can pass them here
// without asking.
void DrawEffect(const std::unique_ptr<TLuaParticleSystem>& effect, TVec2 at)
{
    if (effect) effect->Draw(TVec3(at.x, at.y, 0));
}

bool IsHogModule(const str& name)
{
    return ModuleRegistry::GetInstance().GetModuleType(name) == ModuleRecord::HOG;
}

}  // namespace

// The container is given the address of displayList, not a copy, so raising an object through
// drawOrder changes the very order that drawing and clicks walk through.
HogLevelMgr::HogLevelMgr() : drawOrder(new VeContainer(&displayList)) {}

HogLevelMgr::~HogLevelMgr()
{
    Clear();
}

// Only displayList owns its objects; loadedObjects and the two glow targets merely point at them,
// so all are emptied in the same call. drawOrder stays, because it refers to the vector itself and
// not to its contents. Load calls this first, so one manager can load level after level.
void HogLevelMgr::Clear()
{
    for (VeDisplayObject* object : displayList) delete object;
    displayList.clear();
    loadedObjects.clear();
    objectStates.clear();
    groupColours.clear();
    panel.reset();
    loader.reset();
    hintEffect.reset();
    hoverEffect.reset();
    levelEndEffect.reset();
    sparkleEffect.reset();
    hintTarget = hoverTarget = nullptr;
    // Below zero the idle hint is off: Update counts only from 0 upwards, and Load sets 0 only
    // when the level asks for idle hints.
    idleTimer = -1;
    misclicks = 0;
    hintRequested = false;
}

std::vector<VeImage*> HogLevelMgr::GetLayers() const
{
    std::vector<VeImage*> layers;
    // typeid compares the exact type, so objects of classes derived from VeImage are left out; a
    // dynamic_cast would let them in as layers.
    for (VeDisplayObject* object : displayList)
        if (object && typeid(*object) == typeid(VeImage)) layers.push_back(static_cast<VeImage*>(object));
    return layers;
}

// The order matters. The panel must exist before anything tries to reset its hint, and the group
// colours are worked out from the placed pieces before completed composites are revealed, since
// revealing deletes those pieces. RevealCompletedComposite handles one composite per call, so it
// is called once for each that is still hidden and complete.
void HogLevelMgr::Load(const str& moduleName)
{
    Clear();
    // 1.
    loader.reset(new HogLevelLoader(moduleName));
    std::vector<str> listNames, listCategories, listImages;
    std::vector<int> listStates;
    bool controlFlags[2] = {false, false};
    loader->LoadLevel(displayList, listNames, listCategories, listStates, listImages, drawOrder.get(), loadedObjects,
                      controlFlags, objectStates);
    // The first flag turns on the idle hint, the second the sparkle under the pointer.
    randomObjSelectionOnTime = controlFlags[0];
    mouseOverParticlesOnObj = controlFlags[1];
    // 2.-3.
    if (randomObjSelectionOnTime) idleTimer = 0;
    // Other kinds of module play without a panel, which is why every later use of panel is
    // guarded.
    if (IsHogModule(moduleName)) {
        panel.reset(new HogItemPanel());
        panel->SetItemLists(listNames, listCategories, listStates, listImages);
    }
    // 4.-5.
    RestoreGroupColours();
    // A composite complete at load but not shown (its level file changed since
    // the save) would otherwise never be revealed, and the level never end.
    for (CompositeObject* composite : HogLevelLoader::FilterCompositeObjects(displayList))
        if (!composite->IsVisible() && composite->IsComplete()) RevealCompletedComposite();
    missClickSound = CachedOrFileSound("HiddenObject/Audio/Sfx/missclick.ogg");
    objectFoundSound = CachedOrFileSound("HiddenObject/Audio/Sfx/objectfound.ogg");
    levelEndSound = CachedOrFileSound("HiddenObject/Audio/Sfx/levelend.ogg");
    hintSound = CachedOrFileSound("HiddenObject/Audio/Sfx/hint.ogg");
    penaltySound = CachedOrFileSound("HiddenObject/Audio/Sfx/penalty.ogg");
    objectRevealSound = CachedOrFileSound("HiddenObject/Audio/Sfx/object_reveal.ogg");
    // 6.-8.
    if (!AnyFindableLeft()) {
        if (panel) panel->ResetHintAnim();
        // When the saved level has nothing but its end object left, no arrival will come to
        // trigger CheckProgress, so the object is shown here.
        if (HasPendingLevelEndObject()) RevealLevelEndObject();
    }
    ScoreKeeper::GetInstance().LoadScarabs();
}

// ---- input ----

bool HogLevelMgr::OnMouseDown(const TPoint& point, ChatBubbleMgr* bubbles, NavigationMgr* navigation)
{
    bool hit = false;
    // Set when a piece of the wrong colour was clicked. The search goes on, so another object at
    // the same point can still be found, but the click no longer counts as a miss.
    bool refused = false;
    // Drawing goes from the first slot to the last, so the last index puts a found object over the
    // rest of the scene while it flies.
    const int top = static_cast<int>(displayList.size()) - 1;
    // Objects are tried in list order and the first find ends the loop. Raising an object reorders
    // the list being walked, which does no harm only because hit is set in the same branch.
    for (size_t k = 0; k < displayList.size() && !hit; ++k) {
        HOGObject* object = dynamic_cast<HOGObject*>(displayList[k]);
        if (!object || !object->IsActive() || object->IsPopping()) continue;
        // An object on its way to the panel is found already.
        if (object->IsFlightStarted()) continue;
        if (!object->HitTest(point.x, point.y, kAlphaThreshold)) continue;
        const int type = object->GetType();
        if (type == HIDDENOBJ) {
            // Only a hidden-object scene brings its exits back, with its level-end bubble.
            if (object->IsLevelEndObj() && navigation && IsHogModule(TopModalName())) navigation->Clear();
            drawOrder->MoveToIndex(object, top);
            object->StartFoundTween();
            EndGlowsOn(object);
            Play(objectFoundSound);
            hit = true;
        } else if (type == SUBCOMPOSITEOBJ) {
            SubCompositeObject* piece = static_cast<SubCompositeObject*>(object);
            if (piece->IsPlaced()) continue;  // lying in its slot: not a find any more
            // A group takes its colour from the category of a clicked piece. Asking with [] adds
            // an empty entry for a group not seen before, and empty means that any colour may
            // start.
            const str colour = groupColours[piece->GetId()];
            if (colour.empty() || colour == piece->GetCategory()) {
                drawOrder->MoveToIndex(piece, top);
                piece->StartFoundTween();
                EndGlowsOn(piece);
                // The colour is fixed only while the list still has a piece that matches this one;
                // otherwise the group stays open to the other colours.
                if (HasOtherMatchingPiece(piece->GetId(), piece->GetName(), piece->GetCategory())) {
                    groupColours[piece->GetId()] = piece->GetCategory();
                    ShowBubble("initialClickOnFlower", bubbles);
                }
                Play(objectFoundSound);
                hit = true;
            } else {
                ShowBubble("wrongColorClickOnFlower", bubbles);
                refused = true;
            }
        } else if (type == COMPOSITEOBJ) {
            if (!object->IsVisible()) break;  // a composite not yet complete: a miss
            // A revealed composite is found by a click, like a plain object.
            drawOrder->MoveToIndex(object, top);
            object->StartFoundTween();
            EndGlowsOn(object);
            Play(objectFoundSound);
            hit = true;
        }
        // Placeholders and slots are passed over.
    }
    if (!hit) {
        // A click is a miss only when nothing else could explain it: it was not on the panel, no
        // exit cursor shows, the cursor carries no object, no piece was refused and something is
        // left to find.
        const bool exitCursor = navigation && navigation->AnyCursorVisible();
        if (panel && !panel->HitTest(point) && !exitCursor && !VeCursorMgr::GetInstance()->HasObject() &&
            !refused && AnythingLeftToFind())
            OnMissClick(point);
    } else {
        // A find wipes out earlier misses, so two misses, a find and two more misses cost nothing.
        misclicks = 0;
        // Flying objects no longer count as left, so the hint animation is reset at the last click
        // and not only when that object lands.
        if (panel && !AnythingLeftToFind()) panel->ResetHintAnim();
    }
    // The panel receives the click whether or not the scene used it, and after the scene has dealt
    // with it.
    if (panel) panel->OnMouseDown(point);
    return true;
}

// Called at the click, before the object flies off, because the glow is drawn at a stored position
// and would stay behind over an empty place. The effect itself is kept so that Update and Draw can
// let it fade.
void HogLevelMgr::EndGlowsOn(const HOGObject* found)
{
    // The glow stops giving off light and its last particles fade where they are.
    if (found == hintTarget) {
        if (hintEffect) hintEffect->DoLuaString("gActive = false;");
        hintTarget = nullptr;
    }
    if (found == hoverTarget) {
        if (hoverEffect) hoverEffect->DoLuaString("gActive = false;");
        hoverTarget = nullptr;
    }
}

void HogLevelMgr::ShowBubble(const str& name, ChatBubbleMgr* bubbles)
{
    if (!name.empty() && bubbles) bubbles->Show(name);
}

// Misses count only while a hidden-object module is the top modal and an ordinary target remains,
// so clicks made when just scarabs or the end object are left are free.
void HogLevelMgr::OnMissClick(const TPoint& point)
{
    if (!IsHogModule(TopModalName()) || !AnyMissClickTarget()) return;
    Play(missClickSound);
    ++misclicks;
    if (misclicks >= kMissesForPenalty) ApplyPenalty(point);
}

void HogLevelMgr::ApplyPenalty(const TPoint& point)
{
    ScoreKeeper& score = ScoreKeeper::GetInstance();
    // This check comes before the effect, the sound and the reset, so a player without points sees
    // no penalty at all.
    if (score.LoadScore() <= 0) return;  // a score of 0 is never lowered; the count stays
    penaltyEffect.Start(point);
    Play(penaltySound);
    misclicks = 0;
    score.Subtract(kPenalty);
    if (panel) panel->UpdateScoreText();
}

bool HogLevelMgr::OnMouseUp(const TPoint& point)
{
    if (panel) panel->OnMouseUp(point);
    return true;
}

bool HogLevelMgr::OnMouseMove(const TPoint& point)
{
    if (panel) panel->OnMouseMove(point);
    return true;
}

// Walks the list in the same order as a click but considers plain hidden objects only; pieces and
// composites never sparkle, so hovering does not give them away.
bool HogLevelMgr::OnMouseHover(const TPoint& point)
{
    if (!mouseOverParticlesOnObj) return true;
    const HOGObject* hovered = nullptr;
    for (VeDisplayObject* slot : displayList) {
        HOGObject* object = dynamic_cast<HOGObject*>(slot);
        if (!object || object->GetType() != HIDDENOBJ) continue;
        if (object->IsPopping() || object->IsFlightStarted()) continue;  // found already
        if (!object->HitTest(point.x, point.y, kAlphaThreshold)) continue;
        hoverPos = object->GetPosition();
        hoverEffect = StartParticleEffect("TLuaParticleEffects/mousehover.lua");
        hovered = object;
        break;
    }
    // The sparkle stays with the pointer: left behind on an object it would
    // point the player at it (a scarab, a dimmed scene under a bubble).
    if (!hovered && hoverEffect && hoverEffect->IsActive()) hoverEffect->DoLuaString("gActive = false;");
    hoverTarget = hovered;
    return true;
}

bool HogLevelMgr::OnKeyDown(char, unsigned)
{
    return true;
}

// ---- frame ----

bool HogLevelMgr::Update(unsigned dt, HudPanel* hud, NavigationMgr*)
{
    // Cleared at the start of each frame, so the return value is true only when the end effect was
    // started by a find that landed during this very call.
    levelEndStarted = false;
    // 1.
    for (size_t k = 0; k < displayList.size(); ++k) {
        VeDisplayObject* slot = displayList[k];
        if (!slot) continue;
        // The first cast that succeeds decides how a slot is updated, so a type derived from
        // another in this chain has to be asked for before its base.
        if (HOGObject* object = dynamic_cast<HOGObject*>(slot)) {
            // Arrive returns true when it has removed the slot. The walk then stops, and the
            // objects after it get no step until the next frame.
            if (object->Update(dt, kObjectSpeed) && Arrive(k, hud, true)) break;
        } else if (PivotAnimation* pivot = dynamic_cast<PivotAnimation*>(slot)) {
            pivot->Update(dt);
        } else if (VeParalloxScrolling* scroller = dynamic_cast<VeParalloxScrolling*>(slot)) {
            scroller->Update(dt);
        } else if (VeAnimRoleMgr* walker = dynamic_cast<VeAnimRoleMgr*>(slot)) {
            walker->Update(dt);
        } else if (VeAnim* anim = dynamic_cast<VeAnim*>(slot)) {
            anim->Update(dt);
        } else if (VeParticles* particles = dynamic_cast<VeParticles*>(slot)) {
            particles->Update(static_cast<int>(dt));
        }
    }
    // 2.-4.
    if (panel) panel->Update(dt);
    penaltyEffect.Update(dt);
    // The timer runs only when Load enabled it, and starts again from 0 after a hint even if
    // PickHint found no candidate.
    if (idleTimer >= 0 && !displayList.empty()) {
        idleTimer += static_cast<int>(dt);
        if (idleTimer >= kIdleHintMs) {
            PickHint(kIdleHint);
            idleTimer = 0;
        }
    }
    for (std::unique_ptr<TLuaParticleSystem>* effect : {&hintEffect, &hoverEffect, &levelEndEffect, &sparkleEffect})
        if (*effect) (*effect)->Update(static_cast<int>(dt));
    // 5. The charge is spent only on an object to show; until there is one the
    // request waits.
    if (hintRequested && AnyFindableLeft() && PickHint(kButtonHint)) {
        Play(hintSound);
        hintEffect = StartParticleEffect("TLuaParticleEffects/Hint1.lua");
        hintRequested = false;
    }
    return levelEndStarted;
}

// Finishes a find and returns true if the slot's object was removed, after which the caller must
// not use it. With inFrame false, as when saving, the panel glow and the HUD change are left out.
// Name, image and hint mark are read at the top because the object may be deleted further down.
bool HogLevelMgr::Arrive(size_t slot, HudPanel* hud, bool inFrame)
{
    HOGObject* object = dynamic_cast<HOGObject*>(displayList[slot]);
    if (!object) return false;
    const str listName = HogLevelLoader::GetListName(object);
    const str image = HogLevelLoader::GetInventoryImagePath(object);
    // Each landing restarts the idle countdown; the test keeps a timer that is switched off at -1.
    if (randomObjSelectionOnTime) idleTimer = 0;
    const bool hinted = object->IsHinted();
    InventoryBar* bar = InventoryBar::GetInstance();

    switch (object->GetType()) {
    case HIDDENOBJ: {
        if (panel) {
            panel->OnItemFound(listName, image);
            if (inFrame) panel->StartGlow();
        } else if (hud && inFrame) {
            hud->StopHighlight();
        }
        if (object->IsMovableToInventory() || object->IsLevelEndObj())
            bar->AddItem(object->GetPath(), object->GetName(), object->GetCategory(), object->GetInventoryImagePath(),
                         object->GetInventoryReturnImgType(), "");
        // The object is marked while its pointer is still valid, since RemoveSlot deletes it. The
        // scarab flag is read in between for the same reason.
        MarkFound(object);
        const bool scarab = object->IsScarabObj();
        RemoveSlot(slot);
        // A scarab brings its own bonus instead of the find score, and it skips CheckProgress
        // because scarabs are not among the objects that hold back the end.
        if (scarab) {
            ScoreKeeper::GetInstance().AddBonusScarab();
        } else {
            CheckProgress();
            AddFindScore(hinted);
        }
        CheckLevelEnd();
        return true;
    }
    case SUBCOMPOSITEOBJ: {
        SubCompositeObject* piece = static_cast<SubCompositeObject*>(object);
        // A piece stays in the list after landing, so this keeps a placed one from being reported
        // and scored twice.
        if (piece->IsPlaced()) return false;
        if (panel) panel->OnItemFound(listName, image);
        // These copies are needed because the piece may be gone once its composite is revealed,
        // while the colour check below still has to know what it was.
        const int id = piece->GetId();
        const str name = piece->GetName();
        const str category = piece->GetCategory();
        piece->PlaceInHolder();
        RevealCompletedComposite();  // may delete the piece with its composite's parts
        // With no matching piece left the group's colour is released, so the next click may choose
        // any colour.
        if (!groupColours[id].empty() && !HasOtherMatchingPiece(id, name, category)) groupColours[id] = str();
        if (inFrame) CheckProgress();
        AddFindScore(hinted);
        CheckLevelEnd();
        // The piece normally remains in its slot of the scene. Even when the reveal has deleted
        // it, the caller may go on, because Update reads the next slot afresh from the list.
        return false;
    }
    case COMPOSITEOBJ: {
        if (panel) {
            panel->OnItemFound(object->GetName(), object->GetPath());
            if (inFrame) panel->StartGlow();
        }
        bar->AddItem(object->GetPath(), object->GetName(), object->GetCategory(), object->GetInventoryImagePath(), "",
                     "");
        MarkFound(object);
        RemoveSlot(slot);
        if (inFrame) CheckProgress();
        AddFindScore(hinted);
        CheckLevelEnd();
        return true;
    }
    default:
        return false;
    }
}

// The glow targets are bare pointers, so they are cleared before the object they point at is
// deleted.
void HogLevelMgr::RemoveSlot(size_t slot)
{
    if (displayList[slot] == hintTarget) hintTarget = nullptr;
    if (displayList[slot] == hoverTarget) hoverTarget = nullptr;
    HogLevelLoader::DestroySlot(displayList, slot);
}

// Looks the object up by address in load order, because its place in displayList shifts whenever
// something is raised. An object that was not loaded from the level changes nothing.
void HogLevelMgr::MarkFound(const VeDisplayObject* object)
{
    for (size_t k = 0; k < loadedObjects.size() && k < objectStates.size(); ++k)
        if (loadedObjects[k] == object) {
            objectStates[k] = kHogFound;
            return;
        }
}

// A find shown by the hint button pays 10, any other 20; the idle hint leaves the full 20, as it
// does not mark its object.
void HogLevelMgr::AddFindScore(bool hinted)
{
    ScoreKeeper::GetInstance().Add(hinted ? 10 : 20);
    if (panel) panel->UpdateScoreText();
}

// The end comes in two steps. When the last ordinary object is gone, a waiting end object is
// revealed; being active, it then counts as findable itself. Once it has landed and left the list,
// the next call finds nothing and plays the end effect.
void HogLevelMgr::CheckProgress()
{
    if (AnyFindableLeft()) return;
    if (HasPendingLevelEndObject()) {
        Play(objectRevealSound);
        RevealLevelEndObject();
    } else {
        PlayLevelEndEffect();
    }
}

void HogLevelMgr::RevealLevelEndObject()
{
    if (HOGObject* object = FirstLevelEndObject()) {
        object->SetActive(true);
        object->EnableDefaultParticles();
    }
}

void HogLevelMgr::PlayLevelEndEffect()
{
    levelEndPos = TVec2(400, 300);
    // Only the effect is started here; recording the level as completed is left to CheckLevelEnd.
    levelEndEffect = StartParticleEffect("TLuaParticleEffects/levelenddust.lua");
    levelEndStarted = true;
    Play(levelEndSound);
}

// Runs after every landing and again on quit or save. The IsCompleted test makes the saving and
// the message happen once per level, however often this is called.
void HogLevelMgr::CheckLevelEnd()
{
    const str name = TopModalName();
    ModuleRegistry& registry = ModuleRegistry::GetInstance();
    if (!IsHogModule(name) || registry.IsCompleted(name) || AnythingLeftToFind()) return;
    registry.SetCompleted(name);
    registry.SaveAllCompleted();
    if (panel) panel->ResetHintAnim();
    VeScriptHost::SendGameMessage("hogLevelEnd");
}

// ---- composites ----

void HogLevelMgr::RevealCompletedComposite()
{
    // Reveals the first composite that is complete but hidden, then returns. The return is needed
    // as well as enough: the list has just lost slots, and this loop must not go on over it.
    for (VeDisplayObject* slot : displayList) {
        CompositeObject* composite = dynamic_cast<CompositeObject*>(slot);
        if (!composite || composite->IsVisible() || !composite->IsComplete()) continue;
        // The composite lets go of its holders first, because the next call deletes them along
        // with the placeholder and the pieces.
        composite->ClearHolders();
        RemoveCompositeParts(composite->GetId());
        composite->SetVisible(true);
        composite->EnableDefaultParticles();
        return;
    }
}

// Takes away the placeholder, slots and pieces with this id but never the composite itself, which
// the caller goes on to show.
void HogLevelMgr::RemoveCompositeParts(int id)
{
    for (size_t k = 0; k < displayList.size(); ++k) {
        VeDisplayObject* slot = displayList[k];
        int partId = -1;
        bool part = false;
        if (CompositeObjHolder* placeholder = dynamic_cast<CompositeObjHolder*>(slot)) {
            part = true;
            partId = placeholder->GetId();
        } else if (SubCompositeObjHolder* holder = dynamic_cast<SubCompositeObjHolder*>(slot)) {
            part = true;
            partId = holder->GetId();
        } else if (SubCompositeObject* piece = dynamic_cast<SubCompositeObject*>(slot)) {
            part = true;
            partId = piece->GetId();
        }
        if (!part || partId != id) continue;
        // Parts are recorded as found too, so the saved states agree with a scene in which only
        // the finished composite remains.
        MarkFound(slot);
        RemoveSlot(k);
    }
}

bool HogLevelMgr::HasOtherMatchingPiece(int id, const str& name, const str& category) const
{
    for (VeDisplayObject* slot : displayList)
        if (SubCompositeObject* piece = dynamic_cast<SubCompositeObject*>(slot))
            if (piece->Matches(category, name, id)) return true;
    return false;
}

// The colours are not part of the saved record, so they are worked out again: a group whose placed
// piece still has a match in the list is tied to that piece's category, and a group without one
// starts open.
void HogLevelMgr::RestoreGroupColours()
{
    for (VeDisplayObject* slot : displayList) {
        CompositeObject* composite = dynamic_cast<CompositeObject*>(slot);
        if (!composite) continue;
        const std::vector<SubCompositeObject*> placed = composite->GetPlacedPieces();
        groupColours[composite->GetId()] = str();
        for (SubCompositeObject* piece : placed)
            if (HasOtherMatchingPiece(composite->GetId(), piece->GetName(), piece->GetCategory()))
                groupColours[composite->GetId()] = piece->GetCategory();
        if (composite->IsComplete()) composite->EnableDefaultParticles();
    }
}

// ---- hints ----

bool HogLevelMgr::PickHint(HintKind kind)
{
    std::vector<int> candidates;
    for (size_t k = 0; k < displayList.size(); ++k) {
        HOGObject* object = dynamic_cast<HOGObject*>(displayList[k]);
        if (!object || object->IsFlying()) continue;
        bool candidate = false;
        if (object->GetType() == HIDDENOBJ) {
            candidate = object->IsActive() && !object->IsScarabObj();
        } else if (object->GetType() == SUBCOMPOSITEOBJ) {
            SubCompositeObject* piece = static_cast<SubCompositeObject*>(object);
            // Pieces of another colour are left out, because a click on them would be refused.
            // Using find avoids adding groups to the map; a missing entry means no colour is
            // chosen yet.
            auto colour = groupColours.find(piece->GetId());
            candidate = !piece->IsPlaced() &&
                        (colour == groupColours.end() || colour->second.empty() || colour->second == piece->GetCategory());
        } else if (object->GetType() == COMPOSITEOBJ) {
            candidate = static_cast<CompositeObject*>(object)->IsComplete();
        }
        if (candidate) candidates.push_back(static_cast<int>(k));
    }
    if (candidates.empty()) return false;
    ShuffleVector(candidates);
    HOGObject* picked = static_cast<HOGObject*>(displayList[candidates[0]]);
    // Only a requested hint marks the object, which halves its score from 20 to 10 on landing.
    if (kind == kButtonHint) picked->SetHinted(true);
    hintPos = picked->GetPosition();
    hintTarget = picked;
    if (kind == kIdleHint) {
        sparklePos = hintPos;
        sparkleEffect = StartParticleEffect("TLuaParticleEffects/singlestar.lua");
    }
    return true;
}

// ---- messages and saving ----

void HogLevelMgr::OnGameMessage(const str& message)
{
    for (VeDisplayObject* slot : displayList)
        if (HOGObject* object = dynamic_cast<HOGObject*>(slot)) object->OnMessage(message);
    if (panel) panel->OnGameMessage(message);
    // The request is only noted here; Update carries it out in a later step, when there is an
    // object to show.
    if (message == "hintButtonClick") hintRequested = true;
    if ((message == "quit" || message == "save") && !AnythingLeftToFind()) CheckLevelEnd();
}

// Lands whatever is still flying or popping, so that a save made in mid-flight keeps the find. The
// size is read on each turn because Arrive can remove objects from the list.
void HogLevelMgr::FinishPendingFinds()
{
    for (size_t k = 0; k < displayList.size(); ++k) {
        HOGObject* object = dynamic_cast<HOGObject*>(displayList[k]);
        if (object && (object->IsFlying() || object->IsPopping())) Arrive(k, nullptr, false);
    }
}

// The finds must land before recording, as Arrive is what writes kHogFound into objectStates.
void HogLevelMgr::SaveState()
{
    if (displayList.empty()) return;
    FinishPendingFinds();
    RecordState();
}

void HogLevelMgr::RecordState()
{
    // Without a loaded scene the record is left alone, so an earlier saved state is not
    // overwritten with empty lists.
    if (displayList.empty()) return;
    ScreenStateRecord& record = SaveGameData::GetInstance().ScreenObjectStatus();
    record.hogObj = objectStates;
    record.hogObjCount = static_cast<int>(objectStates.size());
    record.hogCompObjActiv.clear();
    record.hogSubCompTargReach.clear();
    // Objects removed during play leave stale pointers in loadedObjects. Membership is tested
    // before any cast, since a dynamic_cast would read the deleted object.
    const std::set<VeDisplayObject*> present(displayList.begin(), displayList.end());
    // Both lists follow load order but skip removed objects, so an entry belongs to the nth
    // survivor. If one group of two pieces is finished and gone and the first of another three is
    // placed, hogSubCompTargReach holds true, false, false and its count is 3.
    for (VeDisplayObject* object : loadedObjects) {
        if (!present.count(object)) continue;  // removed: its pointer is only compared
        if (SubCompositeObject* piece = dynamic_cast<SubCompositeObject*>(object))
            record.hogSubCompTargReach.push_back(piece->IsPlaced());
        else if (CompositeObject* composite = dynamic_cast<CompositeObject*>(object))
            record.hogCompObjActiv.push_back(composite->IsVisible());
    }
    record.hogCompObjActivCount = static_cast<int>(record.hogCompObjActiv.size());
    record.hogSubCompTargReachCount = static_cast<int>(record.hogSubCompTargReach.size());
    // The hint's charge is kept with the scene, so no way out (the main menu,
    // a chapter change, a kill after a find) gives back a full hint.
    if (panel) panel->SaveHintFrame();
}

// ---- drawing ----

void HogLevelMgr::Draw()
{
    for (VeDisplayObject* object : displayList)
        if (object) object->Draw();
    // Objects in the list may leave another blend mode set, so the normal one is restored before
    // the panel is drawn.
    TRenderer::SetBlendMode(TRenderer::kBlendNormal);
    if (panel) {
        panel->DrawFrame();
        panel->DrawItemList();
        panel->Draw();
    }
    // Effects come after the panel and therefore lie over it as well as over the scene.
    DrawEffect(hintEffect, hintPos);
    DrawEffect(hoverEffect, hoverPos);
    DrawEffect(levelEndEffect, levelEndPos);
    DrawEffect(sparkleEffect, sparklePos);
    penaltyEffect.Draw();
}

// ---- queries ----

bool HogLevelMgr::AnyFindableLeft() const
{
    for (VeDisplayObject* slot : displayList) {
        HOGObject* object = dynamic_cast<HOGObject*>(slot);
        if (!object) continue;
        if (object->IsActive() && !object->IsScarabObj()) return true;
        if (dynamic_cast<SubCompositeObject*>(object) || dynamic_cast<CompositeObject*>(object)) return true;
    }
    return false;
}

// Narrower than the other two queries: scarabs, the end object and anything in flight do not make
// a missed click count.
bool HogLevelMgr::AnyMissClickTarget() const
{
    for (VeDisplayObject* slot : displayList) {
        HOGObject* object = dynamic_cast<HOGObject*>(slot);
        if (!object || object->IsFlying()) continue;
        if (object->IsActive() && !object->IsScarabObj() && !object->IsLevelEndObj()) return true;
        SubCompositeObject* piece = dynamic_cast<SubCompositeObject*>(object);
        if (piece && !piece->IsPlaced()) return true;
        if (dynamic_cast<CompositeObject*>(object)) return true;
    }
    return false;
}

// Treats an object in flight as found already, so it can turn false at the click, before the
// landing.
bool HogLevelMgr::AnythingLeftToFind() const
{
    const bool levelEndWaits = HasPendingLevelEndObject();
    for (VeDisplayObject* slot : displayList) {
        HOGObject* object = dynamic_cast<HOGObject*>(slot);
        if (!object || object->IsFlying()) continue;
        if (object->IsActive() && !object->IsScarabObj()) return true;
        // While an end object is in the list, inactive objects and scarabs count as well. With the
        // last plain object in flight and the end object still hidden, the hidden one gives true
        // here, so the level is not completed too early.
        if (levelEndWaits && (!object->IsActive() || object->IsScarabObj())) return true;
        SubCompositeObject* piece = dynamic_cast<SubCompositeObject*>(object);
        if (piece && !piece->IsPlaced()) return true;
        if (dynamic_cast<CompositeObject*>(object)) return true;
    }
    return false;
}

// True for as long as an end object is in the list, whether it is still hidden or already
// revealed.
bool HogLevelMgr::HasPendingLevelEndObject() const
{
    return FirstLevelEndObject() != nullptr;
}

HOGObject* HogLevelMgr::FirstLevelEndObject() const
{
    for (VeDisplayObject* slot : displayList)
        if (HOGObject* object = dynamic_cast<HOGObject*>(slot))
            if (object->IsLevelEndObj()) return object;
    return nullptr;
}

HOGObject* HogLevelMgr::FirstHogObject() const
{
    for (VeDisplayObject* slot : displayList)
        if (HOGObject* object = dynamic_cast<HOGObject*>(slot)) return object;
    return nullptr;
}

bool HogLevelMgr::AnyActiveScarab() const
{
    for (VeDisplayObject* slot : displayList)
        if (HOGObject* object = dynamic_cast<HOGObject*>(slot))
            if (object->IsActive() && object->IsScarabObj()) return true;
    return false;
}

// ---- what the scene shows ----

std::string HogLevelMgr::Describe() const
{
    std::vector<HOGObject*> clickable;
    for (VeDisplayObject* slot : displayList) {
        HOGObject* object = dynamic_cast<HOGObject*>(slot);
        if (!object || !object->IsActive() || object->IsFlightStarted() || !object->IsVisible()) continue;
        const int type = object->GetType();
        if (type != HIDDENOBJ && type != SUBCOMPOSITEOBJ && type != COMPOSITEOBJ) continue;
        SubCompositeObject* piece = dynamic_cast<SubCompositeObject*>(object);
        if (piece && piece->IsPlaced()) continue;
        clickable.push_back(object);
    }
    std::string told;
    for (size_t k = 0; k < clickable.size(); ++k) {
        HOGObject* object = clickable[k];
        // The first matching kind wins, so an end object that can also go to the inventory is
        // reported as end, not item.
        const char* kind = object->GetType() == SUBCOMPOSITEOBJ ? "piece"
                           : object->GetType() == COMPOSITEOBJ  ? "composite"
                           : object->IsScarabObj()              ? "scarab"
                           : object->IsLevelEndObj()            ? "end"
                           : object->IsMovableToInventory()     ? "item"
                                                                : "find";
        // A point of the picture that none of the objects a click tries first covers.
        TPoint at;
        const bool found = object->FindClickPoint(kAlphaThreshold, [&](int x, int y) {
            // Only earlier entries can take the click away, because OnMouseDown tries objects in
            // this same order and stops at the first find.
            for (size_t j = 0; j < k; ++j)
                if (clickable[j]->HitTest(x, y, kAlphaThreshold)) return false;
            return true;
        }, at);
        if (!found) continue;  // nowhere to click it
        const int hitX = at.x, hitY = at.y;
        told += (told.empty() ? "" : ";") + BwLookWord(object->GetName().std()) + ":" + kind + "@" + std::to_string(hitX) + "," +
                std::to_string(hitY);
    }
    return "objects=" + (told.empty() ? std::string("-") : told);
}
