// The window type "ChatBubbleDialog": a plain host window a script may create.
#pragma once

#include "bwlib/window.h"

class Bubble : public TWindow {
public:
    static TWindow* Create();
    static TClassId GetFactory() { return &Bubble::Create; }
    str GetTypeName() const override { return "Bubble"; }
    bool IsKindOf(TClassId id) const override;
};
