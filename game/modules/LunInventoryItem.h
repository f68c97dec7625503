// One item of the inventory bar, or the copy of it that the mouse carries.
// Every item keeps the six strings it was added with, so it can go back into the
// bar (or into the saved game) exactly as it came.
#pragma once

#include "bwlib/str.h"
#include "toolkit/VeImage.h"

class InventoryItemBox;
class TTextGraphic;

class LunInventoryItem : public VeImage {
public:
    // The picture is the scene picture (itemPath) when useSceneImage, else the bar
    // picture; the item starts off screen at (-100, -100).
    LunInventoryItem(const str& inventoryImgPath, const str& name, const str& hogObjCategory, const str& itemPath,
                     bool useSceneImage, bool makeBox, const str& inventoryCatType, const str& scrollName,
                     bool makeLabel);
    ~LunInventoryItem() override;
    LunInventoryItem(const LunInventoryItem&) = delete;
    LunInventoryItem& operator=(const LunInventoryItem&) = delete;

    str GetAltImagePath() const { return itemPath; }
    str GetImagePath() const { return inventoryImgPath; }
    str GetInventoryCatType() const { return inventoryCatType; }
    str GetHogObjCategory() const { return hogObjCategory; }
    str GetLabelText() const { return scrollName; }

    void Select() { selected = true; }
    bool IsSelected() const { return selected; }
    void SetCount(int n) { count = n; }
    int GetCount() const { return count; }
    bool HasCountText() const { return countText != nullptr; }
    InventoryItemBox* GetBox() const { return box; }

    // Moves the item and its frame together.
    void MoveTo(float x, float y);
    void PlaceBox();
    // Scales the picture to sit inside its frame.
    void FitToBox();
    // Creates the text shown under the item (once).
    void CreateCountText();
    // The text under the item: its label, "(N)" for a group of N > 1, else "".
    str GetCountString() const;

    void Draw() override;

private:
    str itemPath;
    str inventoryImgPath;
    str inventoryCatType;
    str hogObjCategory;
    str scrollName;
    bool selected = false;
    InventoryItemBox* box = nullptr;
    TTextGraphic* countText = nullptr;
    int count = 0;
};
