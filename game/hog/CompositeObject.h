// Hidden objects assembled from pieces. A CompositeObject is the finished
// object, invisible until every piece slot of it holds its piece. Its slots are
// SubCompositeObjHolders; a SubCompositeObject is a piece lying in the scene
// that flies to its own slot when found and stays there. CompositeObjHolders
// are placeholder pictures (the empty frame) that vanish with the pieces when
// the composite is complete. The group number "id" ties them together; the
// loader links each piece only to a slot of a composite with its own id.
#pragma once

#include <vector>

#include "hog/HOGObject.h"

class SubCompositeObjHolder;
class SubCompositeObject;

class CompositeObject : public HOGObject {
public:
    CompositeObject(int id, VeTexture* texture, float x, float y, const str& name, int type, TVec2 flightTarget,
                    const str& category, float alpha, bool centred);
    ~CompositeObject() override {}

    void AddHolder(SubCompositeObjHolder* holder) { holders.push_back(holder); }
    void ClearHolders() { holders.clear(); }
    // Every attached slot holds a piece (also true with no slot at all).
    bool IsComplete() const;
    std::vector<SubCompositeObject*> GetPlacedPieces() const;
    SubCompositeObjHolder* FindHolderByName(const str& name) const;

    int GetId() const { return id; }
    const std::vector<SubCompositeObjHolder*>& GetHolders() const { return holders; }

private:
    int id;
    std::vector<SubCompositeObjHolder*> holders;  // not owned
};

class CompositeObjHolder : public HOGObject {
public:
    CompositeObjHolder(int id, VeTexture* texture, float x, float y, const str& name, int type,
                       const str& category, float alpha, bool centred);
    ~CompositeObjHolder() override {}
    int GetId() const { return id; }

private:
    int id;
};

class SubCompositeObjHolder : public HOGObject {
public:
    SubCompositeObjHolder(int id, VeTexture* texture, float x, float y, const str& name, int type,
                          const str& category, float alpha, bool centred);
    ~SubCompositeObjHolder() override {}

    void SetPiece(SubCompositeObject* p) { piece = p; }
    SubCompositeObject* GetPiece() const { return piece; }
    bool IsFilled() const { return piece != nullptr; }
    int GetId() const { return id; }

private:
    int id;
    SubCompositeObject* piece = nullptr;  // not owned
};

class SubCompositeObject : public HOGObject {
public:
    SubCompositeObject(int id, VeTexture* texture, float x, float y, const str& name, int type,
                       const str& targCompositeObjName, TVec2 flightTarget, const str& category, float alpha,
                       bool centred, const str& chatBubbleMsg);
    ~SubCompositeObject() override {}

    // The piece now flies to the slot.
    void BindToHolder(SubCompositeObjHolder* h);
    // The slot is gone: the piece keeps its flight target but no slot.
    void UnbindHolder() { holder = nullptr; }
    // A piece without a slot only counts as placed.
    void PlaceInHolder();
    void MoveOntoHolder();
    // Not placed, same id and category, another name.
    bool Matches(const str& category, const str& name, int id) const;
    const str& GetTargetName() const { return targCompositeObjName; }

    int GetId() const { return id; }
    bool IsPlaced() const { return placed; }
    SubCompositeObjHolder* GetHolder() const { return holder; }
    const str& GetChatBubbleMsg() const { return chatBubbleMsg; }

private:
    int id;
    str targCompositeObjName;
    SubCompositeObjHolder* holder = nullptr;  // not owned
    str chatBubbleMsg;
    bool placed = false;
};
