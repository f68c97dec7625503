// The rock screen: a plain module screen of the tomb that shows what its
// level file holds and lets the player pick and carry inventory items as any
// module does. It has no play of its own. Its level file is read in Init,
// not in the constructor.
#pragma once

#include "scenes/ModuleContainer.h"

class RockScreen : public ModuleContainer {
public:
    static TWindow* Create();
    static TWindowFactory GetFactory() { return &RockScreen::Create; }

    str GetTypeName() const override { return "RockScreen"; }
    bool IsKindOf(TClassId id) const override;
    void Init(TWindowStyle& style) override;
    void Draw() override;
    bool OnMessage(TMessage* message) override;
    bool OnTaskAnimate() override;
    bool OnMouseDown(const TPoint& point) override;
    bool OnMouseUp(const TPoint& point) override;
    bool OnMouseMove(const TPoint& point) override;
    void OnGameMessage(str message) override;
    // The rock strip: shown or not, and how many rocks it holds.
    std::string DescribeState() const override;
};
