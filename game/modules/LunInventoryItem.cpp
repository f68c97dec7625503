/*
 * Draws an inventory item as frame, picture and text, in that order, so the text lands on top. The
 * item owns its frame and its text object, and either may be absent, so the methods that use them
 * test for null first. A new count shows at the next Draw, which builds the string afresh.
 */
#include "modules/LunInventoryItem.h"

#include "bwlib/text.h"
#include "modules/InventoryItemBox.h"

namespace {
const char* kCountFont = "HiddenObject/UI/Font/Requiem.mvec";
}  // namespace

LunInventoryItem::LunInventoryItem(const str& inventoryImgPath_, const str& name_, const str& hogObjCategory_,
                                   const str& itemPath_, bool useSceneImage, bool makeBox,
                                   const str& inventoryCatType_, const str& scrollName_, bool makeLabel)
    : itemPath(itemPath_),
      inventoryImgPath(inventoryImgPath_),
      inventoryCatType(inventoryCatType_),
      hogObjCategory(hogObjCategory_),
      scrollName(scrollName_) {
    if (useSceneImage) {
        InitFromPath(itemPath, -100, -100, name_, 1.0f, true, 0);
        SetScale(1.0f);
    } else {
        InitFromPath(inventoryImgPath, -100, -100, name_, 1.0f, true, 0);
    }
    // A picture that could not be loaded still names the item.
    name = name_;
    if (makeBox) box = new InventoryItemBox();
    count = 0;
    if (!scrollName.empty() && makeLabel) CreateCountText();
}

LunInventoryItem::~LunInventoryItem() {
    delete box;
    // The text object came from TTextGraphic::Create, so it is released through Destroy and not
    // with delete.
    if (countText) countText->Destroy();
}

void LunInventoryItem::MoveTo(float x, float y) {
    SetPosition(x, y);
    PlaceBox();
}

void LunInventoryItem::PlaceBox() {
    if (box) box->SetPosition(GetPosition().x, GetPosition().y);
}

void LunInventoryItem::FitToBox() {
    if (!box) return;
    float w = textureWidth, h = textureHeight;
    float bw = box->GetTextureWidth(), bh = box->GetTextureHeight();
    // The natural size is set first, so a picture from two thirds of the frame up to just below
    // its size keeps it, and an earlier fit does not linger.
    scaledWidth = w;
    scaledHeight = h;
    // A picture (or frame) that did not load has no size to fit.
    if (w <= 0 || h <= 0 || bw <= 0 || bh <= 0) return;
    if (h >= bh || w >= bw) {
        // The side that overflows by more pixels takes the frame's size and the other keeps the
        // proportion: 120x90 in a 60x60 frame overflows by 60 and 30, so it becomes 60x45.
        if (w - bw < h - bh) {
            SetHeight(bh);
            SetWidth(w * bh / h);
        } else {
            SetWidth(bw);
            SetHeight(h * bw / w);
        }
    } else if (w < 2.0f / 3.0f * bw || h < 2.0f / 3.0f * bh) {
        // A small picture grows by a third: 30x30 in a 60x60 frame becomes 40x40.
        SetWidth(w * 4.0f / 3.0f);
        SetHeight(h * 4.0f / 3.0f);
    }
}

void LunInventoryItem::CreateCountText() {
    if (countText) return;
    countText = TTextGraphic::Create("", 250, 50, 0, kCountFont, 16, TColor(1, 1, 0, 1));
}

// A label wins over the count, and without a text object the result is empty even for a group.
str LunInventoryItem::GetCountString() const {
    if (!countText) return "";
    if (!scrollName.empty()) return scrollName;
    if (count > 1) return str::format("(%d", count) + ")";
    return "";
}

void LunInventoryItem::Draw() {
    if (box) box->Draw();
    VeImage::Draw();
    if (!countText) return;
    str text = GetCountString();
    if (text.empty()) return;
    TVec2 p = GetPosition();
    TVec2 at = scrollName.empty() ? TVec2(p.x - 8, p.y + 16) : TVec2(p.x - 15, p.y + 16);
    if (countText->GetText() != text) countText->SetText(text);
    countText->Draw(at, 16, 1.0f, 0, 1.0f);
}
