// The frame drawn behind an item in the inventory bar.
#pragma once

#include "toolkit/VeImage.h"

class InventoryItemBox : public VeImage {
public:
    InventoryItemBox();
    ~InventoryItemBox() override;

    // State 0 draws the frame, state 1 its highlighted picture.
    void Draw() override;

    VeImage over;
    int state = 0;
};
