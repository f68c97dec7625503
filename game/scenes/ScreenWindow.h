// The window of every plain scene (a place the player walks through). All of
// its content comes from the module's level file and is run by
// ModuleContainer; the scene adds its opening bubble, what a finished scene
// does on its first frame, and the choice of help bubble.
#pragma once

#include "scenes/ModuleContainer.h"

class ScreenWindow : public ModuleContainer {
public:
    ScreenWindow();
    ~ScreenWindow() override;

    static TWindow* Create();
    static TWindowFactory GetFactory() { return &ScreenWindow::Create; }

    str GetTypeName() const override { return "ScreenWindow"; }
    bool IsKindOf(TClassId id) const override;
    void Init(TWindowStyle& style) override;
    void Draw() override;
    bool OnMessage(TMessage* message) override;
    bool OnTaskAnimate() override;
    bool OnMouseDown(const TPoint& point) override;
    bool OnMouseUp(const TPoint& point) override;
    bool OnMouseMove(const TPoint& point) override;
    void OnGameMessage(str message) override;

private:
    bool startSeen = false;
};
