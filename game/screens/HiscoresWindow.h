// The table of the ten best scores with dense ranks (equal scores share a
// rank), and below it the current player's own rank (0 when not listed).
#pragma once

#include <vector>

#include "bwlib/geom.h"
#include "bwlib/window.h"

class TTextGraphic;

class HiscoresWindow : public TWindow {
public:
    static constexpr const char* kFont = "HiddenObject/UI/Font/Requiem.mvec";

    HiscoresWindow() {}
    ~HiscoresWindow() override;
    static TWindow* Create();
    static TClassId GetFactory() { return &HiscoresWindow::Create; }
    str GetTypeName() const override { return "HiscoresWindow"; }
    bool IsKindOf(TClassId id) const override;

    void Init(TWindowStyle& style) override;
    void Draw() override;
    bool OnTaskAnimate() override;

    // What the last Draw showed: one rank per row, the size each row's name was
    // drawn at, and the own rank.
    const std::vector<int>& GetShownRanks() const { return shownRanks; }
    const std::vector<int>& GetShownSizes() const { return shownSizes; }
    int GetOwnRank() const { return ownRank; }

    // A name must end here, before the score column's digits.
    static constexpr float kNameRight = 396;

private:
    // The graphic that draws the text from x within kNameRight: the rows' own
    // (24), or the largest smaller one that fits, so a long name is never run
    // into its score.
    TTextGraphic* FittingRow(const str& text, float x, int& size);

    TTextGraphic* rows = nullptr;
    std::vector<TTextGraphic*> smallerRows;  // sizes 21, 18, 15, 12
    TTextGraphic* caption = nullptr;
    TTextGraphic* own = nullptr;
    TColor subHeading;
    std::vector<int> shownRanks;
    std::vector<int> shownSizes;
    int ownRank = 0;
};
