/*
 * Builds a level from its XML file and brings it to the state the player left it in, or thins it
 * out at random when nothing is saved. LoadLevel reads the objects, links composites, slots and
 * pieces, drops groups that cannot be completed, applies saved or random states, and then fills
 * the parallel lists of names, categories, states and images. A position in displayList is the key
 * that ties an object to its saved state and to objectStates. For that reason the list is
 * compacted once, before states are applied, and later removals leave a null in the slot.
 */
#include "hog/HogLevelLoader.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <set>

#include "bwlib/geom.h"
#include "bwlib/xml.h"
#include "core/SaveGameData.h"
#include "hog/CompositeObject.h"
#include "hog/HOGObject.h"
#include "modules/ModuleRegistry.h"
#include "toolkit/NumericFunctions.h"
#include "toolkit/PivotAnimation.h"
#include "toolkit/VeAnim.h"
#include "toolkit/VeAnimRoleMgr.h"
#include "toolkit/VeAssetMgr.h"
#include "toolkit/VeContainer.h"
#include "toolkit/VeImage.h"
#include "toolkit/VeLoadableAsset.h"
#include "toolkit/VeParalloxScrolling.h"
#include "toolkit/VeParticles.h"

namespace {

// Being a function-local static, the hook exists from its first use on. While it is empty,
// SelectRandomObjects falls back to ShuffleByPermutation.
HogLevelLoader::CutShuffle& CutShuffleHook()
{
    static HogLevelLoader::CutShuffle hook;
    return hook;
}

bool IsTrue(const str& value)
{
    return value == "true";
}

// The chapter preload normally holds every level picture; a level opened
// without it (or a picture its list forgot) is read from its file.
struct LevelTexture {
    // Callers use this as a temporary: a texture read from a file belongs to own and is freed at
    // the end of the statement that builds the object, while a cached one is left to the cache.
    explicit LevelTexture(const str& path)
    {
        texture = VeAssetMgr::GetInstance()->GetTexture(path);
        if (!texture) {
            own.reset(new VeTexture(path));
            texture = own.get();
        }
    }
    VeTexture* texture = nullptr;
    std::unique_ptr<VeTexture> own;
};

}  // namespace

void HogLevelLoader::SetCutShuffle(const CutShuffle& shuffle)
{
    CutShuffleHook() = shuffle;
}

// The position of the word in kNames is the returned code, so "ANIM" gives 8. The switch in
// LoadLevel compares it with the enum constants, so a new type must take the same place in both.
int HogLevelLoader::ParseObjectType(const str& type)
{
    static const char* const kNames[] = {"BGLAYERS", "HIDDENOBJ", "COMPOSITEOBJ", "COMPOSITEOBJ_HOLDER",
                                         "SUBCOMPOSITEOBJ_HOLDER", "SUBCOMPOSITEOBJ", "PIVOTROTATE_ACTION",
                                         "SCROLLING_ACTION", "ANIM", "ANIM_ACTION", "PARTICLES"};
    for (int code = 0; code < static_cast<int>(sizeof kNames / sizeof kNames[0]); ++code)
        if (type == kNames[code]) return code;
    return kNoHogObjectType;
}

// Objects that share a category share one line in the list; an object without one goes by its own
// name.
str HogLevelLoader::GetListName(const HOGObject* object)
{
    return object->GetCategory().empty() ? object->GetName() : object->GetCategory();
}

str HogLevelLoader::GetInventoryImagePath(const HOGObject* object)
{
    return object->GetInventoryImagePath().empty() ? object->GetPath() : object->GetInventoryImagePath();
}

void HogLevelLoader::LoadLevel(std::vector<VeDisplayObject*>& displayList, std::vector<str>& listNames,
                               std::vector<str>& listCategories, std::vector<int>& listStates,
                               std::vector<str>& listImages, VeContainer* drawOrder,
                               std::vector<VeDisplayObject*>& loadedObjects, bool controlFlags[2],
                               std::vector<int>& objectStates)
{
    // 1.
    TXmlNode document;
    const str path = ModuleRegistry::GetInstance().GetLevelDataPath(moduleName);
    // Leaving here, or at the missing level node below, happens before any output is touched, so
    // the caller's lists and flags stay as they were passed in.
    if (path.empty() || !document.ParseFile(path)) return;
    TXmlNode* level = document.GetChild("Level");
    if (!level) return;

    // 2.
    targetPoint = TVec2();
    // Read before the objects, because targetPoint is handed to their constructors. Without the
    // node it stays at the default point set above and not at the last level's.
    if (TXmlNode* target = level->GetChild("transitionTargetPos"))
        targetPoint = TVec2(BwClampCoordf(target->GetAttribute("x").to_float()), BwClampCoordf(target->GetAttribute("y").to_float()));
    controlFlags[0] = controlFlags[1] = false;
    if (TXmlNode* control = level->GetChild("controlData")) {
        controlFlags[0] = IsTrue(control->GetAttribute("randomObjSelectionOnTime"));
        controlFlags[1] = IsTrue(control->GetAttribute("mouseOverParticlesOnObj"));
    }

    // 3.
    std::vector<CompositeObject*> composites;
    // These side lists serve the linking step alone. DropUnfinishableParts may delete what they
    // point to, so they must not be read after it.
    std::vector<SubCompositeObjHolder*> holders;
    std::vector<SubCompositeObject*> pieces;
    std::set<int> compositeIds;
    if (TXmlNode* list = level->GetChild("ObjectsList")) {
        numMaxHogObjects = list->GetAttribute("numMaxHOGObjects").to_int();
        // GetNextChild walks with a cursor kept in the node, so it is put back to the start first.
        list->ResetChildren();
        while (TXmlNode* object = list->GetNextChild("Object")) {
            const int type = ParseObjectType(object->GetAttribute("type"));
            const str name = object->GetAttribute("name");
            const str picture = object->GetAttribute("path");
            const float x = BwClampCoordf(object->GetAttribute("x").to_float());
            const float y = BwClampCoordf(object->GetAttribute("y").to_float());
            const str category = object->GetAttribute("category");
            const int id = object->GetAttribute("id").to_int();
            VeDisplayObject* made = nullptr;
            switch (type) {
            case BGLAYERS:
                made = new VeImage(LevelTexture(picture).texture, x, y, name, 1.0f, true, 0);
                break;
            case HIDDENOBJ:
                made = new HOGObject(LevelTexture(picture).texture, x, y, name, type, targetPoint, category, 1.0f,
                                     true, object->GetAttribute("inventoryReturnImgType"),
                                     IsTrue(object->GetAttribute("defaultParticlesEnable")),
                                     IsTrue(object->GetAttribute("isMovableToInventory")),
                                     IsTrue(object->GetAttribute("isLevelEndObj")),
                                     IsTrue(object->GetAttribute("isScarabObj")));
                break;
            case COMPOSITEOBJ: {
                // insert reports false for an id already seen. Leaving the case then keeps made
                // null, so the duplicate takes no slot. Unique ids are also what lets
                // AttachHolders give a slot to just one composite.
                if (!compositeIds.insert(id).second) {
                    // A second finished picture of one group would share its slots
                    // and keep links to parts deleted with the first.
                    std::fprintf(stderr, "%s: composite \"%s\" reuses id %d, left out\n", path.c_str(),
                                 name.c_str(), id);
                    break;
                }
                CompositeObject* composite =
                    new CompositeObject(id, LevelTexture(picture).texture, x, y, name, type, targetPoint, "", 1.0f, true);
                // The finished picture stays hidden while its parts are still to be put together;
                // RestoreCompositeProgress shows it again for a group the save marks as complete.
                composite->SetVisible(false);
                composites.push_back(composite);
                made = composite;
                break;
            }
            case COMPOSITEOBJ_HOLDER:
                made = new CompositeObjHolder(id, LevelTexture(picture).texture, x, y, name, type, "", 1.0f, true);
                break;
            case SUBCOMPOSITEOBJ_HOLDER: {
                SubCompositeObjHolder* holder =
                    new SubCompositeObjHolder(id, LevelTexture(picture).texture, x, y, name, type, "", 1.0f, true);
                holders.push_back(holder);
                made = holder;
                break;
            }
            case SUBCOMPOSITEOBJ: {
                SubCompositeObject* piece = new SubCompositeObject(
                    id, LevelTexture(picture).texture, x, y, name, type, object->GetAttribute("targCompositeObjName"),
                    targetPoint, category, 1.0f, true, object->GetAttribute("chatBubbleMsg"));
                pieces.push_back(piece);
                made = piece;
                break;
            }
            case PIVOTROTATE_ACTION: {
                PivotAnimation* pivot = new PivotAnimation(LevelTexture(picture).texture, x, y, name, 1.0f, true, 0);
                pivot->SetSwing(object->GetAttribute("angle").to_float(), object->GetAttribute("pivot").to_int(),
                                object->GetAttribute("speed").to_float(),
                                static_cast<float>(static_cast<unsigned>(object->GetAttribute("delay").to_int())));
                pivot->Resume();
                made = pivot;
                break;
            }
            case SCROLLING_ACTION:
                // The size is raised to at least 0 before the cast, since a negative int would
                // turn into a huge unsigned number: -5 would become 4294967291.
                made = new VeParalloxScrolling(picture, TVec2(x, y),
                                               static_cast<unsigned>(std::max(0, object->GetAttribute("width").to_int())),
                                               static_cast<unsigned>(std::max(0, object->GetAttribute("height").to_int())),
                                               object->GetAttribute("speed").to_float(),
                                               object->GetAttribute("orientation").to_int());
                break;
            case ANIM: {
                // An absent scale has to mean full size, so the empty text is tested before it is
                // converted.
                const str scale = object->GetAttribute("scale");
                made = new VeAnim(picture, "", x, y, true, IsTrue(object->GetAttribute("repeat")),
                                  scale.empty() ? 1.0f : scale.to_float(), object->GetAttribute("startFrame").to_int());
                break;
            }
            case ANIM_ACTION:
                made = new VeAnimRoleMgr(picture, x, y, true);
                break;
            case PARTICLES:
                made = new VeParticles(picture, TVec2(x, y));
                break;
            default:
                break;  // an unknown type takes no place in the list
            }
            // Objects left out above take no slot, so slot numbers count the objects made and not
            // the entries in the file.
            if (made) displayList.push_back(made);
        }
    }

    // 4.-6.
    AttachHolders(holders, composites);
    // Needs the slots attached above, because a piece finds its slot through the composite.
    BindPieces(pieces, composites);
    DropUnfinishableParts(displayList, path);
    // Copied after the drop and before any state is applied, so its slot numbers agree with those
    // of displayList and objectStates.
    loadedObjects = displayList;

    // 7.-9.
    const ScreenStateRecord& record = SaveGameData::GetInstance().ScreenObjectStatus();
    // The stored count is not taken at its word: -1 becomes 0, and 12 with only 10 stored states
    // becomes 10.
    const size_t savedCount = std::min(static_cast<size_t>(std::max(0, record.hogObjCount)), record.hogObj.size());
    // Without saved states the level counts as new and gets a random cut. Otherwise the saved cut
    // is repeated slot by slot, which relies on the file giving the same objects in the same
    // order.
    if (savedCount > 0 && !displayList.empty()) {
        for (size_t k = 0; k < displayList.size(); ++k) {
            // Slots the save does not reach (objects added to the file) are present.
            int state = k < savedCount ? record.hogObj[k] : kHogPresent;
            if (state != kHogCut && state != kHogFound) state = kHogPresent;
            // States are appended here, so objectStates has to arrive empty for its index to match
            // the slot.
            objectStates.push_back(state);
            HOGObject* object = dynamic_cast<HOGObject*>(displayList[k]);
            if (state == kHogFound) {
                // Found things stay in the list with state 0, so the panel can show them greyed.
                // Scarabs and the parts of a composite other than its pieces are not listed.
                if (object && !object->IsScarabObj() &&
                    (object->GetType() == HIDDENOBJ || object->GetType() == SUBCOMPOSITEOBJ)) {
                    listNames.push_back(object->GetName());
                    listCategories.push_back(object->GetCategory());
                    listStates.push_back(0);
                    listImages.push_back(GetInventoryImagePath(object));
                }
                // Comes after the texts have been copied, as it deletes the object. The slot stays
                // as a null, so the following k still match the save.
                DestroySlot(displayList, k);
            } else if (state == kHogCut && object) {
                // The object is kept but inactive, and AppendObjectsToFind passes over inactive
                // plain objects.
                object->SetActive(false);
            }
        }
    } else {
        // Must be sized before SelectRandomObjects, which writes to it by slot number.
        objectStates.assign(displayList.size(), kHogPresent);
        SelectRandomObjects(displayList, numMaxHogObjects, objectStates);
    }

    // 10.-11.
    RestoreCompositeProgress(displayList, listNames, listCategories, listStates, listImages, drawOrder);
    AppendObjectsToFind(displayList, listNames, listCategories, listStates, listImages);
}

void HogLevelLoader::AttachHolders(const std::vector<SubCompositeObjHolder*>& holders,
                                   const std::vector<CompositeObject*>& composites)
{
    for (SubCompositeObjHolder* holder : holders)
        for (CompositeObject* composite : composites)
            if (composite->GetId() == holder->GetId()) composite->AddHolder(holder);
}

void HogLevelLoader::BindPieces(const std::vector<SubCompositeObject*>& pieces,
                                const std::vector<CompositeObject*>& composites)
{
    for (SubCompositeObject* piece : pieces)
        for (CompositeObject* composite : composites) {
            if (composite->GetId() != piece->GetId()) continue;  // a slot of another group never
            if (SubCompositeObjHolder* holder = composite->FindHolderByName(piece->GetTargetName()))
                piece->BindToHolder(holder);
        }
}

// Adds what is still to find, with state 1: active plain objects that are not scarabs, and pieces
// not yet placed. Three objects of category "Coin" give three entries here, which the panel then
// joins into one line with a count. Null slots fail the cast and are skipped.
void HogLevelLoader::AppendObjectsToFind(const std::vector<VeDisplayObject*>& displayList,
                                         std::vector<str>& listNames, std::vector<str>& listCategories,
                                         std::vector<int>& listStates, std::vector<str>& listImages)
{
    for (VeDisplayObject* slot : displayList) {
        HOGObject* object = dynamic_cast<HOGObject*>(slot);
        if (!object) continue;
        const bool plain = object->GetType() == HIDDENOBJ && object->IsActive() && !object->IsScarabObj();
        SubCompositeObject* piece = dynamic_cast<SubCompositeObject*>(object);
        const bool looseP = piece && piece->GetType() == SUBCOMPOSITEOBJ && !piece->IsPlaced();
        if (!plain && !looseP) continue;
        listNames.push_back(GetListName(object));
        listCategories.push_back(object->GetCategory());
        listStates.push_back(1);
        listImages.push_back(GetInventoryImagePath(object));
    }
}

// Returns slot numbers and not pointers, because the caller changes both displayList and
// objectStates at each of them. Pieces and composites are left out, since a group missing a part
// could not be finished, and so are inventory, level-end and scarab objects.
std::vector<int> HogLevelLoader::CutCandidates(const std::vector<VeDisplayObject*>& displayList)
{
    std::vector<int> candidates;
    for (size_t k = 0; k < displayList.size(); ++k) {
        HOGObject* object = dynamic_cast<HOGObject*>(displayList[k]);
        if (object && object->GetType() == HIDDENOBJ && !object->IsMovableToInventory() &&
            !object->IsLevelEndObj() && !object->IsScarabObj())
            candidates.push_back(static_cast<int>(k));
    }
    return candidates;
}

// Keeps the order of displayList, which matters because the saved piece flags are matched to this
// result by position. The composites below follow the same rule.
std::vector<SubCompositeObject*> HogLevelLoader::FilterPieces(const std::vector<VeDisplayObject*>& displayList)
{
    std::vector<SubCompositeObject*> pieces;
    for (VeDisplayObject* slot : displayList)
        if (SubCompositeObject* piece = dynamic_cast<SubCompositeObject*>(slot)) pieces.push_back(piece);
    return pieces;
}

std::vector<CompositeObject*> HogLevelLoader::FilterCompositeObjects(const std::vector<VeDisplayObject*>& displayList)
{
    std::vector<CompositeObject*> composites;
    for (VeDisplayObject* slot : displayList)
        if (CompositeObject* composite = dynamic_cast<CompositeObject*>(slot)) composites.push_back(composite);
    return composites;
}

// Cuts plain objects until at most numMax things remain, as far as the candidates allow. With 24
// counted and numMax 18, cut is 6; if only 4 candidates exist, those 4 go and 20 remain. The total
// counts more kinds of object than may be cut, which is how this shortfall comes about.
// objectStates must be as long as displayList.
void HogLevelLoader::SelectRandomObjects(std::vector<VeDisplayObject*>& displayList, int numMax,
                                         std::vector<int>& objectStates)
{
    // Everything to find counts once: inventory objects, the other plain ones,
    // placeholders and slots, pieces, composites.
    int total = 0;
    for (VeDisplayObject* slot : displayList) {
        HOGObject* object = dynamic_cast<HOGObject*>(slot);
        if (!object) continue;
        // Level-end and scarab objects do not use up the allowance, unless they are also movable
        // to the inventory or are a piece or a composite.
        if (object->IsMovableToInventory() || dynamic_cast<SubCompositeObject*>(object) ||
            dynamic_cast<CompositeObject*>(object) || (!object->IsLevelEndObj() && !object->IsScarabObj()))
            ++total;
    }
    if (numMax < 0) numMax = 0;  // a damaged count cuts everything it can, and no more
    if (total <= numMax) return;
    const int cut = total - numMax;
    std::vector<int> candidates = CutCandidates(displayList);
    if (CutShuffleHook())
        CutShuffleHook()(candidates);
    else
        ShuffleByPermutation(candidates);
    // After the shuffle the first entries are a random choice. The hook may have changed the
    // vector freely, so the slot numbers are checked again before use.
    for (int k = 0; k < cut && k < static_cast<int>(candidates.size()); ++k) {
        const int slot = candidates[k];
        if (slot < 0 || slot >= static_cast<int>(displayList.size())) continue;
        if (HOGObject* object = dynamic_cast<HOGObject*>(displayList[slot])) object->SetActive(false);
        objectStates[slot] = kHogCut;
    }
}

// Puts back the pieces the player had already placed and shows the composites already completed.
// Both sets of saved flags go by position among the pieces or composites, not by slot in
// displayList.
void HogLevelLoader::RestoreCompositeProgress(std::vector<VeDisplayObject*>& displayList,
                                              std::vector<str>& listNames, std::vector<str>& listCategories,
                                              std::vector<int>& listStates, std::vector<str>& listImages,
                                              VeContainer* drawOrder)
{
    const ScreenStateRecord& record = SaveGameData::GetInstance().ScreenObjectStatus();
    // Built afresh from displayList, which by now has nulls where found objects were destroyed, so
    // no deleted object gets into these lists.
    const std::vector<SubCompositeObject*> pieces = FilterPieces(displayList);
    const std::vector<CompositeObject*> composites = FilterCompositeObjects(displayList);
    // As with the object states, the stored count is held between 0 and the number of flags really
    // present.
    const size_t pieceBits =
        std::min(static_cast<size_t>(std::max(0, record.hogSubCompTargReachCount)), record.hogSubCompTargReach.size());
    for (size_t k = 0; k < pieceBits && k < pieces.size(); ++k) {
        SubCompositeObject* piece = pieces[k];
        if (!record.hogSubCompTargReach[k] || piece->GetType() != SUBCOMPOSITEOBJ) continue;
        // The piece is first entered in its slot and then moved onto it, in that order.
        piece->PlaceInHolder();
        piece->MoveOntoHolder();
        // drawOrder may be null; the piece is then still placed and listed, and only its drawing
        // position is left alone.
        if (drawOrder) drawOrder->MoveToIndex(piece, static_cast<int>(displayList.size()) - 1);
        listNames.push_back(piece->GetName());
        listCategories.push_back(piece->GetCategory());
        listStates.push_back(0);
        listImages.push_back(GetInventoryImagePath(piece));
    }
    const size_t compositeBits =
        std::min(static_cast<size_t>(std::max(0, record.hogCompObjActivCount)), record.hogCompObjActiv.size());
    for (size_t i = 0; i < compositeBits && i < composites.size(); ++i) {
        if (!record.hogCompObjActiv[i] || composites[i]->GetType() != COMPOSITEOBJ) continue;
        // A completed group needs its slots no more, so they are detached as the finished picture
        // is shown.
        composites[i]->ClearHolders();
        composites[i]->SetVisible(true);
    }
}

// Four passes, ordered so that each can rely on the one before. Say a composite with id 4 has one
// slot, and its only piece names a slot that does not exist. The piece goes first, then the slot
// nothing is bound to, then the composite left without slots, and last the placeholder whose id 4
// is no longer known. Running the passes in another order would leave remains of the group behind.
void HogLevelLoader::DropUnfinishableParts(std::vector<VeDisplayObject*>& displayList, const str& file)
{
    // The message is written before the slot is destroyed, because the name is read from the
    // object. The static_cast relies on the dropped classes deriving from VeImage, so drop must
    // not be used for other kinds of object.
    auto drop = [&](size_t k, const char* why) {
        std::fprintf(stderr, "%s: \"%s\" %s, left out\n", file.c_str(),
                     static_cast<VeImage*>(displayList[k])->GetName().c_str(), why);
        DestroySlot(displayList, k);
    };
    // A piece with no slot of its group.
    for (size_t k = 0; k < displayList.size(); ++k)
        if (SubCompositeObject* piece = dynamic_cast<SubCompositeObject*>(displayList[k]))
            if (!piece->GetHolder()) drop(k, "names no slot of its composite");
    // A slot no piece goes to would keep its composite from ever completing.
    std::set<const SubCompositeObjHolder*> targeted;
    // The first pass has removed the pieces without a slot, so what is gathered here are slots
    // that a piece really goes to.
    for (VeDisplayObject* slot : displayList)
        if (SubCompositeObject* piece = dynamic_cast<SubCompositeObject*>(slot)) targeted.insert(piece->GetHolder());
    for (size_t k = 0; k < displayList.size(); ++k)
        if (SubCompositeObjHolder* holder = dynamic_cast<SubCompositeObjHolder*>(displayList[k]))
            if (!targeted.count(holder)) drop(k, "is a slot no piece goes to");
    // A composite without slots is never revealed.
    std::set<int> ids;
    for (size_t k = 0; k < displayList.size(); ++k)
        if (CompositeObject* composite = dynamic_cast<CompositeObject*>(displayList[k])) {
            // DestroySlot has taken the slots dropped above out of the composite, so an empty list
            // here also covers a composite that did have slots in the file.
            if (composite->GetHolders().empty())
                drop(k, "has no piece slot");
            else
                ids.insert(composite->GetId());
        }
    // Placeholders and slots of a group that has no composite.
    for (size_t k = 0; k < displayList.size(); ++k) {
        // Placeholders and slots are told apart only to read their id; other objects, and slots
        // already null, are passed over by the continue.
        int id = 0;
        if (CompositeObjHolder* placeholder = dynamic_cast<CompositeObjHolder*>(displayList[k]))
            id = placeholder->GetId();
        else if (SubCompositeObjHolder* holder = dynamic_cast<SubCompositeObjHolder*>(displayList[k]))
            id = holder->GetId();
        else
            continue;
        if (!ids.count(id)) drop(k, "belongs to no composite");
    }
    // The one place where slots close up. It must happen before states are matched by position,
    // since closing up later would shift the objects against the save.
    displayList.erase(std::remove(displayList.begin(), displayList.end(), nullptr), displayList.end());
}

// Deletes one object, cuts the links to it and leaves a null in its slot. It does not shorten the
// list, so callers can go on looping by index, and a second call for the same slot does nothing.
void HogLevelLoader::DestroySlot(std::vector<VeDisplayObject*>& displayList, size_t slot)
{
    VeDisplayObject* gone = displayList[slot];
    if (!gone) return;
    // Cleared before the loop, so the object does not look at itself. The casts below give null
    // for an empty slot, which is thereby skipped.
    displayList[slot] = nullptr;
    // No composite, slot or piece may keep a pointer to what is deleted.
    for (VeDisplayObject* other : displayList) {
        if (CompositeObject* composite = dynamic_cast<CompositeObject*>(other)) {
            // The slots to keep are gathered first, since ClearHolders empties the list being
            // read. A composite with slots A, B and C that loses B is cleared and given A and C
            // again in their old order.
            std::vector<SubCompositeObjHolder*> kept;
            for (SubCompositeObjHolder* holder : composite->GetHolders())
                if (holder != gone) kept.push_back(holder);
            // A composite that did not hold the object is left untouched.
            if (kept.size() != composite->GetHolders().size()) {
                composite->ClearHolders();
                for (SubCompositeObjHolder* holder : kept) composite->AddHolder(holder);
            }
        } else if (SubCompositeObjHolder* holder = dynamic_cast<SubCompositeObjHolder*>(other)) {
            // Links run both ways, so the slot forgets its piece here and the piece forgets its
            // slot in the branch below.
            if (holder->GetPiece() == gone) holder->SetPiece(nullptr);
        } else if (SubCompositeObject* piece = dynamic_cast<SubCompositeObject*>(other)) {
            if (piece->GetHolder() == gone) piece->UnbindHolder();
        }
    }
    // Comes last; until here gone is only compared as an address, and no link to it remains among
    // the composites, slots and pieces in the list.
    delete gone;
}
