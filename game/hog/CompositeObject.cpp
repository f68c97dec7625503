/*
 * Models objects assembled from pieces, each piece going into a slot of the whole. A piece is
 * bound to its slot, which gives it a flight target, and is later registered there by
 * PlaceInHolder. The whole keeps no progress of its own: completeness and the list of placed
 * pieces are worked out from the slots on each call.
 */
#include "hog/CompositeObject.h"

CompositeObject::CompositeObject(int id_, VeTexture* texture, float x, float y, const str& name, int type,
                                 TVec2 flightTarget, const str& category, float alpha, bool centred)
    : HOGObject(texture, x, y, name, type, flightTarget, category, alpha, centred, "", false, false, false, false),
      id(id_)
{
}

// True as well when there are no holders, so they must be added before the answer means anything.
bool CompositeObject::IsComplete() const
{
    for (SubCompositeObjHolder* holder : holders)
        if (!holder->IsFilled()) return false;
    return true;
}

// Pieces come in holder order, not in the order they were placed.
std::vector<SubCompositeObject*> CompositeObject::GetPlacedPieces() const
{
    std::vector<SubCompositeObject*> pieces;
    for (SubCompositeObjHolder* holder : holders)
        if (holder->IsFilled()) pieces.push_back(holder->GetPiece());
    return pieces;
}

// The first holder wins if names repeat; null if none matches.
SubCompositeObjHolder* CompositeObject::FindHolderByName(const str& name) const
{
    for (SubCompositeObjHolder* holder : holders)
        if (holder->GetName() == name) return holder;
    return nullptr;
}

CompositeObjHolder::CompositeObjHolder(int id_, VeTexture* texture, float x, float y, const str& name, int type,
                                       const str& category, float alpha, bool centred)
    : HOGObject(texture, x, y, name, type, TVec2(), category, alpha, centred, "", false, false, false, false),
      id(id_)
{
}

SubCompositeObjHolder::SubCompositeObjHolder(int id_, VeTexture* texture, float x, float y, const str& name,
                                             int type, const str& category, float alpha, bool centred)
    : HOGObject(texture, x, y, name, type, TVec2(), category, alpha, centred, "", false, false, false, false),
      id(id_)
{
}

SubCompositeObject::SubCompositeObject(int id_, VeTexture* texture, float x, float y, const str& name, int type,
                                       const str& targetName, TVec2 flightTarget, const str& category, float alpha,
                                       bool centred, const str& bubbleMsg)
    : HOGObject(texture, x, y, name, type, flightTarget, category, alpha, centred, "", false, false, false, false),
      id(id_), targCompositeObjName(targetName), chatBubbleMsg(bubbleMsg)
{
}

void SubCompositeObject::BindToHolder(SubCompositeObjHolder* h)
{
    holder = h;
    // Binding to null drops the holder but keeps the earlier flight target.
    if (h) SetFlightTarget(h->GetPosition().x, h->GetPosition().y);
}

void SubCompositeObject::PlaceInHolder()
{
    if (holder) holder->SetPiece(this);
    // Set even without a holder, so the piece stops matching either way.
    placed = true;
}

// Moves the piece only; PlaceInHolder does the registering.
void SubCompositeObject::MoveOntoHolder()
{
    if (holder) SetPosition(holder->GetPosition().x, holder->GetPosition().y);
}

bool SubCompositeObject::Matches(const str& category_, const str& name, int id_) const
{
    // The name must differ, so a piece never matches itself: an unplaced piece "a" with id 3
    // accepts name "b" with id 3 in the same category, but not "a".
    return !placed && id == id_ && category == category_ && GetName() != name;
}
