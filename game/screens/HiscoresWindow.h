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

    // What the last Draw showed: one rank per row, and the own rank.
    const std::vector<int>& GetShownRanks() const { return shownRanks; }
    int GetOwnRank() const { return ownRank; }

private:
    TTextGraphic* rows = nullptr;
    TTextGraphic* caption = nullptr;
    TTextGraphic* own = nullptr;
    TColor subHeading;
    std::vector<int> shownRanks;
    int ownRank = 0;
};
