/*
 * Keeps the collected items in one owned list and shows them as groups, one slot for each stack of
 * equal pictures. The groups are only a view: adding, taking, clearing and restoring items all end
 * in Regroup, which rebuilds them and has LayoutGroups place their heads beside the left arrow.
 * Scrolling and sliding then shift those heads frame by frame in Update. Hovering picks the scroll
 * direction, a press only selects an item, and PickSelectedItem takes it out as a copy for the
 * caller.
 */
#include "modules/InventoryBar.h"

#include <algorithm>

#include "core/SaveGameData.h"
#include "core/ScoreKeeper.h"
#include "modules/InventoryItemBox.h"
#include "modules/LunInventoryItem.h"
#include "toolkit/VeCursorMgr.h"

namespace {
const char* kBase = "HiddenObject/UI/Hud/Hud/inventory_base";
const char* kLeftCap = "HiddenObject/UI/Hud/Hud/inventory_base_left";
const char* kArrowLeft = "HiddenObject/UI/Hud/Hud/arrow_left";
const char* kArrowLeftOver = "HiddenObject/UI/Hud/Hud/arrow_left_over";
const char* kArrowRight = "HiddenObject/UI/Hud/Hud/arrow_right";
const char* kArrowRightOver = "HiddenObject/UI/Hud/Hud/arrow_right_over";
const char* kScarab = "Modules/Chapter4/SphinxChamberHOG/Image/Scarab";
// The counter is text: it takes the font of the bar's other labels.
const char* kCounterFont = "HiddenObject/UI/Font/Requiem.mvec";

// Horizontal distance from the bar's centre to each arrow. With the bar shown at x 446 the arrows
// stand at 213 and 679.
const float kArrowDx = 233;
}  // namespace

InventoryBar* InventoryBar::instance = nullptr;

InventoryBar* InventoryBar::GetInstance() {
    if (!instance) instance = new InventoryBar();
    return instance;
}

// Clearing the pointer lets the next GetInstance build a new, empty bar.
void InventoryBar::DestroyInstance() {
    delete instance;
    instance = nullptr;
}

InventoryBar::InventoryBar() { Build(); }

InventoryBar::~InventoryBar() {
    // Groups point at items without owning them, so both lists are freed separately.
    for (Group* g : groups) delete g;
    for (LunInventoryItem* item : items) delete item;
}

float InventoryBar::BaseHeight() const { return textureHeight; }
float InventoryBar::CapHeight() const { return leftCap.GetTextureHeight(); }

void InventoryBar::Build() {
    // The picture has to be loaded first, because the positions below come from its height.
    InitFromPath(kBase, 400, 600, "", 1.0f, true, 0);
    float H = BaseHeight();
    // Half the height above 600, so a picture 80 high gets y 560.
    SetPosition(403, 600 - H / 2);
    // The shown place lies 43 to the right of the position set above; PlaceShown moves the bar
    // there.
    baseShown = TVec2(403 + 43, 600 - H / 2);

    TVec2 base = GetPosition();
    float arrowY = base.y + 13 - 30;
    arrowLeft.InitFromPath(kArrowLeft, base.x - kArrowDx, arrowY, "", 1.0f, true, 0);
    arrowLeftOver.InitFromPath(kArrowLeftOver, base.x - kArrowDx, arrowY, "", 1.0f, true, 0);
    arrowRight.InitFromPath(kArrowRight, base.x + kArrowDx, arrowY, "", 1.0f, true, 0);
    arrowRightOver.InitFromPath(kArrowRightOver, base.x + kArrowDx, arrowY, "", 1.0f, true, 0);
    // Both looks of both arrows, so that sliding and hit tests treat them alike. The list points
    // at members of this object.
    arrows = {&arrowLeft, &arrowLeftOver, &arrowRight, &arrowRightOver};

    scarabIcon.InitFromPath(kScarab, 0, 0, "", 1.0f, false, 0);
    scarabCounter.Init("", 0, 0, kCounterFont, 800, 600, 1, 25, TColor(0, 0, 0, 1));

    leftCap.InitFromPath(kLeftCap, 100, 600, "", 1.0f, true, 0);
    capShown = TVec2(155, 600 - CapHeight() / 2);
    leftCap.SetPosition(capShown.x, capShown.y);

    // 0 moves the items left, 1 moves them right and 2 leaves them still. scrollSettled is false
    // only while the bar is bringing the item added last into view.
    scrollState = 2;
    scrollSettled = true;
    sliding = false;
    shown = false;
    slideOffset = 0;
    scarabHidden = TVec2(150, 630);
    counterHidden = TVec2(160, 670);
}

// Moves of the counter go through here, because sliding works out its next place from
// counterPosition.
void InventoryBar::MoveCounter(float x, float y) {
    counterPosition = TVec2(x, y);
    scarabCounter.SetPosition(x, y);
}

// Only the heads move, since they alone are drawn. The other members of a group keep stale
// positions.
void InventoryBar::MoveHeads(float dx, float dy) {
    for (Group* g : groups) {
        TVec2 p = g->head->GetPosition();
        g->head->MoveTo(p.x + dx, p.y + dy);
    }
}

// ---- Placement and sliding ----

void InventoryBar::PlaceShown() {
    // Placing the bar cuts off a slide in progress.
    sliding = false;
    TVec2 S = baseShown;
    SetPosition(S.x, S.y);
    float A = S.y + 13 - 30;
    arrowLeft.SetPosition(S.x - kArrowDx, A);
    arrowLeftOver.SetPosition(S.x - kArrowDx, A);
    arrowRight.SetPosition(S.x + kArrowDx, A);
    arrowRightOver.SetPosition(S.x + kArrowDx, A);
    // Must follow the arrows, since the slots are measured from the left one. It also undoes any
    // scrolling.
    LayoutGroups();
    leftCap.SetPosition(capShown.x, capShown.y);
    float HL = CapHeight();
    // With the bar at x 446 this gives x 150, and the counter below gets 160, the same columns as
    // their hidden places, so both move straight up and down.
    scarabIcon.SetPosition(S.x - kArrowDx - 63, A + 30 - HL / 3);
    MoveCounter(S.x - kArrowDx - 53, A + 30 + HL / 10);
}

// Lowers everything except the group heads, which callers must move themselves. The arrows drop by
// twice d, so half the bar's height puts them one full height below their shown place: for a
// height of 80, d is 40 and the arrows go from y 543 to 623.
void InventoryBar::PlaceHidden(float d) {
    TVec2 S = baseShown;
    SetPosition(S.x, d + 600 - 1.5f);
    leftCap.SetPosition(capShown.x, d + 600 - 1.5f);
    scarabIcon.SetPosition(scarabHidden.x, scarabHidden.y);
    MoveCounter(counterHidden.x, counterHidden.y);
    float A = S.y + 13 + 2 * d - 30;
    arrowLeft.SetPosition(S.x - kArrowDx, A);
    arrowLeftOver.SetPosition(S.x - kArrowDx, A);
    arrowRight.SetPosition(S.x + kArrowDx, A);
    arrowRightOver.SetPosition(S.x + kArrowDx, A);
}

void InventoryBar::MoveToHiddenPosition() {
    float H = BaseHeight();
    PlaceShown();
    PlaceHidden(H);
    // PlaceShown laid the heads out at the shown height and PlaceHidden left them there, so they
    // are lowered here.
    MoveHeads(0, H);
    scarabIcon.SetY(scarabIcon.GetPosition().y + H);
    MoveCounter(counterPosition.x, 670);
    shown = false;
}

void InventoryBar::Show(int mode) {
    // A mode other than 0, or a slide still running in either direction, leaves the bar as it is.
    if (mode != 0 || sliding) return;
    slideOffset = 0;
    PlaceShown();
    PlaceHidden(BaseHeight() / 2);
    // Comes after PlaceHidden, so the heads take their height from the lowered arrows and rise
    // together with them.
    Regroup();
    slideT = 0;
    // Screen y grows downward, so -1 slides up and +1 slides down.
    slideDir = -1;
    // Set when the slide starts, so shown tells where the bar is heading, not whether it has
    // arrived.
    shown = true;
    sliding = true;
}

void InventoryBar::ToggleShown() {
    if (!shown) {
        Show(0);
        return;
    }
    if (sliding) return;
    slideOffset = 0;
    // Starts the slide down from the exact shown place, whatever the bar's position was before.
    PlaceShown();
    slideT = 0;
    slideDir = +1;
    shown = false;
    sliding = true;
}

// ---- Items ----

void InventoryBar::AddItem(const str& itemPath, const str& itemName, const str& hogObjCategory,
                           const str& inventoryImgPath, const str& inventoryCatType, const str& scrollName) {
    PlaceItem(itemPath, itemName, hogObjCategory, inventoryImgPath, inventoryCatType, scrollName);
    Regroup();
}

// Leaves the groups out of date, so the caller must run Regroup before the bar is drawn or
// pressed.
void InventoryBar::PlaceItem(const str& itemPath, const str& itemName, const str& hogObjCategory,
                             const str& inventoryImgPath_, const str& inventoryCatType, const str& scrollName) {
    str inventoryImgPath = inventoryImgPath_.empty() ? itemPath : inventoryImgPath_;
    // LayoutGroups looks for this picture to decide whether to scroll.
    lastAddedImagePath = inventoryImgPath;
    LunInventoryItem* item = new LunInventoryItem(inventoryImgPath, itemName, hogObjCategory, itemPath, false, true,
                                                  inventoryCatType, scrollName, true);
    item->FitToBox();
    // Counts items, not groups. New items go to the end until slotCount is reached, and after that
    // to the front: if slotCount were 3, adding A, B, C and D would give D, A, B, C.
    if (static_cast<int>(items.size()) < slotCount)
        items.push_back(item);
    else
        items.insert(items.begin(), item);
}

bool InventoryBar::HasItem(const str& name) const {
    for (LunInventoryItem* item : items)
        if (item->GetName() == name) return true;
    return false;
}

// Takes one item out of the bar and returns a new object that the caller owns. Everything is read
// from the original before it is deleted, and Regroup must follow because a group may still point
// at it. One item leaves a stack at a time, and the rest stay.
LunInventoryItem* InventoryBar::CarriedCopy(LunInventoryItem* found) {
    LunInventoryItem* copy = new LunInventoryItem(found->GetImagePath(), found->GetName(), found->GetHogObjCategory(),
                                                  found->GetAltImagePath(), found->GetInventoryCatType().empty(),
                                                  false, found->GetInventoryCatType(), found->GetLabelText(), false);
    TVec2 p = found->GetPosition();
    // The copy starts where the picture was in the bar, so it does not jump when it is picked up.
    copy->SetPosition(p.x, p.y);
    items.erase(std::find(items.begin(), items.end(), found));
    delete found;
    Regroup();
    return copy;
}

// Takes the first item with this name, or returns null. The loop has to end with the call, because
// CarriedCopy erases from the list being walked.
LunInventoryItem* InventoryBar::TakeItem(const str& name) {
    for (LunInventoryItem* item : items)
        if (item->GetName() == name) return CarriedCopy(item);
    return nullptr;
}

// The second half of a pick-up: OnMouseDown selects, and this takes the selected item out. Null
// means nothing is selected.
LunInventoryItem* InventoryBar::PickSelectedItem() {
    for (LunInventoryItem* item : items)
        if (item->IsSelected()) return CarriedCopy(item);
    return nullptr;
}

void InventoryBar::RemoveAllItems() {
    for (LunInventoryItem* item : items) delete item;
    items.clear();
    // The old groups still point at the deleted items here; Regroup drops them without touching
    // their heads.
    Regroup();
}

void InventoryBar::ExportItems(std::vector<str>& itemPaths, std::vector<str>& names,
                               std::vector<str>& hogObjCategories, std::vector<str>& inventoryImgPaths,
                               std::vector<str>& inventoryCatTypes, std::vector<str>& scrollNames) const {
    // Appends to the six lists without clearing them. One index across all six describes one item,
    // so they must be equally long on entry.
    for (LunInventoryItem* item : items) {
        // The two pictures are crossed on purpose: PlaceItem stored the item path as the
        // alternative image and the inventory picture as the main one, so this gives back its
        // original arguments.
        itemPaths.push_back(item->GetAltImagePath());
        names.push_back(item->GetName());
        hogObjCategories.push_back(item->GetHogObjCategory());
        inventoryImgPaths.push_back(item->GetImagePath());
        inventoryCatTypes.push_back(item->GetInventoryCatType());
        scrollNames.push_back(item->GetLabelText());
    }
}

void InventoryBar::SaveTo(InventoryRecord& record) const {
    // Starting from a blank record keeps earlier entries out of the appended lists.
    record = InventoryRecord();
    ExportItems(record.itemPath, record.itemName, record.hogObjCategory, record.inventoryImgPath,
                record.inventoryCatType, record.scrollName);
    record.count = static_cast<int>(record.itemPath.size());
}

// Adds to what the bar already holds; nothing is removed first.
void InventoryBar::RestoreFrom(const InventoryRecord& record) {
    // The six lists were loaded together; a shorter one (never written) gives "".
    auto entry = [](const std::vector<str>& list, int i) { return i < static_cast<int>(list.size()) ? list[i] : str(); };
    // Placed as AddItem places them, grouped once at the end: a long saved bar
    // loads in one pass, not one regrouping per item.
    for (int i = 0; i < record.count; ++i)
        PlaceItem(entry(record.itemPath, i), entry(record.itemName, i), entry(record.hogObjCategory, i),
                  entry(record.inventoryImgPath, i), entry(record.inventoryCatType, i), entry(record.scrollName, i));
    Regroup();
}

// ---- Groups ----

void InventoryBar::Regroup() {
    // Rebuilt from nothing each time, so no count or head survives from before a removal. The
    // first item of a picture in list order becomes the head: key, coin, key gives a key group of
    // 2 and a coin group of 1.
    for (Group* g : groups) delete g;
    groups.clear();
    for (LunInventoryItem* item : items) {
        if (TryAddToGroup(item)) continue;
        groups.push_back(new Group{item, 1});
        // A head may carry a higher count from an earlier grouping, so it is set back before
        // others join.
        item->SetCount(1);
    }
    LayoutGroups();
}

bool InventoryBar::TryAddToGroup(LunInventoryItem* item) {
    // The first group of the same picture takes the item, unless its head has a
    // label (a named reward): such a head never gathers other items.
    for (Group* g : groups) {
        if (g->head->GetPath() != item->GetPath()) continue;
        // Stops at the first group with this picture. Plain items that follow a labelled one with
        // the same picture therefore each get a group of their own.
        if (!g->head->GetLabelText().empty()) return false;
        g->count += 1;
        // Runs only when a second item joins, so a single item gets no count text from here.
        g->head->CreateCountText();
        g->head->SetCount(g->count);
        return true;
    }
    return false;
}

void InventoryBar::LayoutGroups() {
    TVec2 left = arrowLeft.GetPosition();
    // Slots are counted from the left arrow and sit 30 below it. The heads go back to their
    // unscrolled places, so a scrolled bar returns to its start whenever the groups change.
    for (size_t i = 0; i < groups.size(); ++i)
        groups[i]->head->MoveTo(left.x + slotOffsetX + slotSpacing * i, left.y + 30);

    // Scroll by itself toward the group of the item added last when it lies
    // beyond an arrow.
    float rightX = arrowRight.GetPosition().x;
    for (Group* g : groups) {
        if (g->head->GetImagePath() != lastAddedImagePath) continue;
        float x = g->head->GetPosition().x;
        if (x <= left.x) {
            // The item lies too far left, so the row moves right until ScrollItemsRight finds it
            // in view.
            scrollState = 1;
            scrollSettled = false;
            return;
        }
        if (x >= rightX) {
            // The opposite case: the item lies past the right arrow and the row moves left.
            scrollState = 0;
            scrollSettled = false;
            return;
        }
    }
}

// ---- Input ----

bool InventoryBar::OnMouseHover(int x, int y) {
    if (arrowLeft.HitTest(x, y, 150) || arrowLeftOver.HitTest(x, y, 150))
        scrollState = 1;
    else if (arrowRight.HitTest(x, y, 150) || arrowRightOver.HitTest(x, y, 150))
        scrollState = 0;
    else
        scrollState = 2;
    return true;
}

bool InventoryBar::OnMouseDown(int x, int y) {
    // Both ends are excluded: x 119 to 679 is accepted.
    if (!(118 < x && x < 680)) return false;
    // A press on an arrow is taken but does nothing more, since hovering already scrolls.
    for (VeImage* arrow : arrows)
        if (arrow->HitTest(x, y, 150)) return true;
    // A carried item makes the bar pass the press on, so it can be used to place that item
    // elsewhere.
    if (VeCursorMgr::GetInstance()->HasObject()) return false;
    // Only the drawn pictures (the group heads) can be hit: the other members of a
    // group keep an old place that another group's picture may now cover.
    for (LunInventoryItem* item : items) {
        bool isHead = false;
        for (Group* g : groups) isHead = isHead || g->head == item;
        if (isHead && item->HitTest(x, y, 150)) {
            item->Select();
            return true;
        }
    }
    return false;
}

bool InventoryBar::HitTestImage(int x, int y) { return HitTest(x, y, 150); }

// ---- Frame ----

void InventoryBar::ScrollItemsLeft(unsigned dt) {
    // When all groups fit there is nothing to scroll. Passing this test also means the list is not
    // empty, which back() relies on.
    if (groups.size() <= static_cast<size_t>(slotCount)) return;
    float limit = arrowRight.GetPosition().x - 50;
    if (groups.back()->head->GetPosition().x <= limit) return;
    // During an automatic scroll the row stops as soon as the item added last is in view, even if
    // more groups lie beyond it.
    if (!scrollSettled) {
        for (Group* g : groups) {
            if (g->head->GetImagePath() == lastAddedImagePath && g->head->GetPosition().x <= limit) {
                scrollState = 2;
                scrollSettled = true;
                return;
            }
        }
    }
    MoveHeads(-scrollSpeed * dt, 0);
}

// The mirror of ScrollItemsLeft: it stops when the first head is at least 50 inside the left
// arrow, or x 263 with the arrow at 213.
void InventoryBar::ScrollItemsRight(unsigned dt) {
    if (groups.size() <= static_cast<size_t>(slotCount)) return;
    float limit = arrowLeft.GetPosition().x + 50;
    if (groups.front()->head->GetPosition().x >= limit) return;
    if (!scrollSettled) {
        for (Group* g : groups) {
            if (g->head->GetImagePath() == lastAddedImagePath && g->head->GetPosition().x >= limit) {
                scrollState = 2;
                scrollSettled = true;
                return;
            }
        }
    }
    MoveHeads(scrollSpeed * dt, 0);
}

int InventoryBar::Update(unsigned dt) {
    if (scrollState == 0) ScrollItemsLeft(dt);
    if (scrollState == 1) ScrollItemsRight(dt);

    if (sliding) {
        float t = std::min(slideT, 1.0f);
        float o = BaseHeight() * t;
        // o is the whole distance slid so far, so the step is its growth since the last frame,
        // signed by the direction. At height 80, going from 38 to 40 gives a step of 2, or -2 when
        // sliding up.
        float step = (o - slideOffset) * slideDir;
        slideOffset = o;
        if (t == 1.0f) {
            sliding = false;
        } else {
            // The slide lasts about a second whatever the frame rate.
            slideT += dt / 1000.0f * 1.001f;
            for (VeImage* arrow : arrows) arrow->SetY(arrow->GetPosition().y + step);
            MoveHeads(0, step);
            SetY(GetPosition().y + step);
            leftCap.SetY(leftCap.GetPosition().y + step);
            scarabIcon.SetY(scarabIcon.GetPosition().y + step);
            MoveCounter(counterPosition.x, counterPosition.y + step);
        }
    }

    str scarabs = str::format("%d", ScoreKeeper::GetInstance().GetScarabs());
    // The text is replaced only when the number has changed.
    if (scarabCounter.GetText() != scarabs) scarabCounter.SetText(scarabs);
    return 1;
}

void InventoryBar::Draw() {
    VeImage::Draw();
    // Drawn before the left cap, so items scrolled out to the left pass under it. Heads alone are
    // drawn; their count stands for the other members.
    for (Group* g : groups) g->head->Draw();
    if (groups.size() > static_cast<size_t>(slotCount)) {
        // The arrow on the side the items move toward lights up.
        (scrollState == 0 ? arrowLeftOver : arrowLeft).Draw();
        (scrollState == 1 ? arrowRightOver : arrowRight).Draw();
    }
    leftCap.Draw();
    scarabIcon.Draw();
    scarabCounter.Draw();
}
