// The two-state sibling of UiButton, used in the confirmation dialogs. Each
// press over it flips it between states 1 and 0 with a click; state 3 is
// disabled and stays so. What each state means is the owner's.
#pragma once

#include <boost/shared_ptr.hpp>

#include "bwlib/geom.h"
#include "bwlib/str.h"
#include "toolkit/ButtonStyle.h"
#include "toolkit/UiButtonDesc.h"
#include "toolkit/VeImage.h"

class TSound;
class TTextGraphic;

class CheckBox {
public:
    CheckBox() {}
    explicit CheckBox(const UiButtonDesc& desc);
    ~CheckBox();
    CheckBox(const CheckBox&) = delete;
    CheckBox& operator=(const CheckBox&) = delete;

    // The button's arguments; the modal name and message are not used.
    void Init(str name, TVec2 pos, str labelStringId, ButtonStyle* style, str modalName, str message,
              bool centred, int state, int angle, float labelOffsetX, float labelOffsetY);

    void Update(unsigned dt);
    void Draw();
    bool OnMouseDown(TPoint p);
    bool OnMouseUp(TPoint) { return false; }
    bool OnMouseMove(TPoint) { return false; }

    int GetState() const { return state; }
    const str& GetName() const { return name; }
    const str& GetLabelText() const { return labelText; }
    TVec2 GetLabelPosition() const { return TVec2(labelX, labelY); }

private:
    str name;
    VeImage pictures[4];  // the style's normal, over, pressed and disabled pictures
    TTextGraphic* label = nullptr;
    TVec2 pos;
    float labelX = 0, labelY = 0;
    str labelText;
    int state = 0;
    boost::shared_ptr<TSound> rollover, click;
    float glow = 0;
    float glowInSpeed = 5.0f, glowOutSpeed = 5.0f;
    int fontSize = 0;
    float labelYOffset = 0;
};
