/*
 * Draws one of two frame pictures. The highlighted one is a separate image that takes the frame's
 * position only when drawn, so moving the frame is enough.
 */
#include "modules/InventoryItemBox.h"

namespace {
const char* kBox = "HiddenObject/UI/Hud/Hud/inventry_box1";
const char* kBoxOver = "HiddenObject/UI/Hud/Hud/inventry_box1_over";
}  // namespace

InventoryItemBox::InventoryItemBox() {
    InitFromPath(kBox, 0, 0, "", 1.0f, true, 0);
    over.InitFromPath(kBoxOver, 0, 0, "", 1.0f, true, 0);
}

InventoryItemBox::~InventoryItemBox() {}

void InventoryItemBox::Draw() {
    if (state == 1) {
        over.SetPosition(GetPosition().x, GetPosition().y);
        over.Draw();
    } else {
        VeImage::Draw();
    }
}
