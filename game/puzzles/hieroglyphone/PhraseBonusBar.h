// The bonus bar under the grid: its container picture (top-left at (300, 540))
// and four spare pictures, copies of grid cells. A spare picture that matches
// the phrase's next item stands for that item's grid cell.
#pragma once

#include <memory>
#include <vector>

#include "puzzles/hieroglyphone/HieroglyphicsOneCell.h"
#include "toolkit/VeImage.h"

class PhraseBonusBar {
public:
    PhraseBonusBar();

    VeImage background;
    std::vector<std::unique_ptr<HieroglyphicsOneCell>> pictures;

    // The chosen cells are copied in, left to right from the container's inner corner.
    void Fill(const std::vector<const HieroglyphicsOneCell*>& chosen);
    void Empty() { pictures.clear(); }
    bool Holds(int picture) const;
    // An empty bar counts as all used.
    bool AllMarked() const;
    HieroglyphicsOneCell* FirstWith(int picture) const;
    void PlaySlide();
    void Update(unsigned dt);
    void OnGameMessage(const str& message);
    void Draw();
};
