// Reads a module's display list from its level file ("Level" > "ObjectsList"):
// background layers, animated scenery and the hidden objects, in drawing
// order, plus "transitionTargetPos" (where found objects fly) and
// "controlData". It links composites, slots and pieces, restores the state
// saved for the module or makes a fresh visit's random cut, and fills the four
// find lists the item panel is built from: found earlier, placed pieces, then
// what is still to find.
//
// Rules kept at load so every level can be finished: the random cut takes only
// plain hidden objects (never composites, their slots, placeholders or pieces);
// a composite id used twice keeps only its first composite; a piece binds only
// to a slot of a composite with its own id. A saved state list longer or
// shorter than the level (the file changed since) restores as far as both go.
#pragma once

#include <functional>
#include <vector>

#include "bwlib/geom.h"
#include "bwlib/str.h"
#include "hog/HogTypes.h"

class CompositeObject;
class HOGObject;
class SubCompositeObjHolder;
class SubCompositeObject;
class VeContainer;
class VeDisplayObject;

class HogLevelLoader {
public:
    explicit HogLevelLoader(const str& moduleName) : moduleName(moduleName) {}

    void LoadLevel(std::vector<VeDisplayObject*>& displayList, std::vector<str>& listNames,
                   std::vector<str>& listCategories, std::vector<int>& listStates, std::vector<str>& listImages,
                   VeContainer* drawOrder, std::vector<VeDisplayObject*>& loadedObjects, bool controlFlags[2],
                   std::vector<int>& objectStates);

    static int ParseObjectType(const str& type);
    // The category when there is one, else the name: objects of one category
    // share a line of the list.
    static str GetListName(const HOGObject* object);
    static str GetInventoryImagePath(const HOGObject* object);

    void AttachHolders(const std::vector<SubCompositeObjHolder*>& holders,
                       const std::vector<CompositeObject*>& composites);
    void BindPieces(const std::vector<SubCompositeObject*>& pieces, const std::vector<CompositeObject*>& composites);
    void AppendObjectsToFind(const std::vector<VeDisplayObject*>& displayList, std::vector<str>& listNames,
                             std::vector<str>& listCategories, std::vector<int>& listStates,
                             std::vector<str>& listImages);
    // Slots of the plain hidden objects the cut may take, in display order.
    std::vector<int> CutCandidates(const std::vector<VeDisplayObject*>& displayList);
    static std::vector<SubCompositeObject*> FilterPieces(const std::vector<VeDisplayObject*>& displayList);
    static std::vector<CompositeObject*> FilterCompositeObjects(const std::vector<VeDisplayObject*>& displayList);
    void SelectRandomObjects(std::vector<VeDisplayObject*>& displayList, int numMax, std::vector<int>& objectStates);
    void RestoreCompositeProgress(std::vector<VeDisplayObject*>& displayList, std::vector<str>& listNames,
                                  std::vector<str>& listCategories, std::vector<int>& listStates,
                                  std::vector<str>& listImages, VeContainer* drawOrder);

    // Deletes the object of a slot after removing every composite link to it.
    static void DestroySlot(std::vector<VeDisplayObject*>& displayList, size_t slot);

    const str& GetModuleName() const { return moduleName; }
    TVec2 GetTargetPoint() const { return targetPoint; }
    int GetNumMaxHogObjects() const { return numMaxHogObjects; }

    // The order in which the cut takes its candidates (by default a fresh
    // shuffle each visit); tests make it repeatable. Empty restores the default.
    typedef std::function<void(std::vector<int>& candidates)> CutShuffle;
    static void SetCutShuffle(const CutShuffle& shuffle);

private:
    // Leaves out composite parts a player could never complete (a piece with no
    // slot, a slot no piece goes to, a composite without slots, parts of a group
    // without its composite), each with a message, so every level can end.
    void DropUnfinishableParts(std::vector<VeDisplayObject*>& displayList, const str& file);

    str moduleName;
    TVec2 targetPoint;
    int numMaxHogObjects = 0;
};
