// The inventory bar at the bottom of the screen: the items the player carries
// between scenes. One process-wide object; it has no window, its owners (the
// HUD, the item panel, the puzzle HUD, the module window) place, update, draw
// and feed it. Items with the same picture share a slot showing "(N)".
#pragma once

#include <vector>

#include "bwlib/geom.h"
#include "bwlib/str.h"
#include "toolkit/VeImage.h"
#include "toolkit/VeTextLabel.h"

class LunInventoryItem;
struct InventoryRecord;

class InventoryBar : public VeImage {
public:
    struct Group {
        LunInventoryItem* head;  // not owned: the first item of the group in bar order
        int count;
    };

    static InventoryBar* GetInstance();
    static void DestroyInstance();

    ~InventoryBar() override;

    // The six strings of an item, always in this order.
    void AddItem(const str& itemPath, const str& itemName, const str& hogObjCategory, const str& inventoryImgPath,
                 const str& inventoryCatType, const str& scrollName);
    bool HasItem(const str& name) const;
    // The first item of that name leaves the bar; the caller owns the carried copy.
    LunInventoryItem* TakeItem(const str& name);
    // The first selected item leaves the bar; the caller owns the carried copy.
    LunInventoryItem* PickSelectedItem();

    bool OnMouseDown(int x, int y);
    bool OnMouseHover(int x, int y);
    bool HitTestImage(int x, int y);

    int Update(unsigned dt);
    void Draw() override;

    void PlaceShown();
    void PlaceHidden(float d);
    void MoveToHiddenPosition();
    void ToggleShown();
    void Show(int mode);

    void RemoveAllItems();
    // Appends the six strings of every item, in bar order.
    void ExportItems(std::vector<str>& itemPaths, std::vector<str>& names, std::vector<str>& hogObjCategories,
                     std::vector<str>& inventoryImgPaths, std::vector<str>& inventoryCatTypes,
                     std::vector<str>& scrollNames) const;
    // The saved game keeps a plain record: the bar writes its items into it
    // before a save and adds the record's items back after a load.
    void SaveTo(InventoryRecord& record) const;
    void RestoreFrom(const InventoryRecord& record);

    // Read access for the owners and tests.
    const std::vector<LunInventoryItem*>& GetItems() const { return items; }
    const std::vector<Group*>& GetGroups() const { return groups; }
    int GetScrollState() const { return scrollState; }
    bool IsScrollSettled() const { return scrollSettled; }
    bool IsShown() const { return shown; }
    bool IsSliding() const { return sliding; }
    const VeImage& GetLeftArrow() const { return arrowLeft; }
    const VeImage& GetRightArrow() const { return arrowRight; }
    const VeImage& GetLeftCap() const { return leftCap; }
    const VeImage& GetScarabIcon() const { return scarabIcon; }
    const VeTextLabel& GetScarabCounter() const { return scarabCounter; }
    TVec2 GetScarabCounterPosition() const { return counterPosition; }

    static const int slotCount = 6;
    static constexpr float slotSpacing = 70.0f;
    static constexpr float slotOffsetX = 40.0f;
    static constexpr float scrollSpeed = 0.2f;

private:
    // AddItem without the regrouping.
    void PlaceItem(const str& itemPath, const str& itemName, const str& hogObjCategory, const str& inventoryImgPath,
                   const str& inventoryCatType, const str& scrollName);
    InventoryBar();
    InventoryBar(const InventoryBar&) = delete;
    InventoryBar& operator=(const InventoryBar&) = delete;

    void Build();
    void Regroup();
    bool TryAddToGroup(LunInventoryItem* item);
    void LayoutGroups();
    void ScrollItemsLeft(unsigned dt);
    void ScrollItemsRight(unsigned dt);
    void MoveHeads(float dx, float dy);
    void MoveCounter(float x, float y);
    LunInventoryItem* CarriedCopy(LunInventoryItem* found);
    float BaseHeight() const;
    float CapHeight() const;

    VeImage leftCap;
    str lastAddedImagePath;
    VeImage arrowLeft, arrowLeftOver, arrowRight, arrowRightOver;
    std::vector<VeImage*> arrows;
    std::vector<LunInventoryItem*> items;
    std::vector<Group*> groups;
    VeImage scarabIcon;
    VeTextLabel scarabCounter;
    TVec2 counterPosition;

    TVec2 baseShown;
    TVec2 capShown;
    TVec2 scarabHidden = TVec2(150, 630);
    TVec2 counterHidden = TVec2(160, 670);

    int scrollState = 2;  // 0 heads move left, 1 they move right, 2 still
    bool scrollSettled = true;

    bool sliding = false;
    float slideT = 0;
    int slideDir = -1;
    float slideOffset = 0;
    bool shown = false;

    static InventoryBar* instance;
};
