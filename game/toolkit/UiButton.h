// A push button drawn by the game: four state pictures (normal, hover, pressed,
// disabled) from the asset cache, a hover picture that fades in over the normal
// one, a rollover and a click sound, and a label from the string table.
// Releasing it after a press either opens a modal layout ("DoModal") or sends a
// game message. Owners forward mouse events and the frame step, and draw it.
//
// States: 0 normal, 1 hover, 2 pressed, 3 disabled.
#pragma once

#include <boost/shared_ptr.hpp>

#include "bwlib/geom.h"
#include "bwlib/str.h"
#include "toolkit/ButtonStyle.h"
#include "toolkit/UiButtonDesc.h"
#include "toolkit/VeImage.h"
#include "toolkit/VeTextLabel.h"

class TSound;

class UiButton {
public:
    enum State { kNormal = 0, kHover = 1, kPressed = 2, kDisabled = 3 };

    UiButton() {}
    explicit UiButton(const UiButtonDesc& desc);

    void Init(str name, TVec2 pos, str labelStringId, ButtonStyle* style, str modalName, str message,
              bool centred, int state, int angle, float labelOffsetX, float labelOffsetY);

    void Update(unsigned dt);
    void Draw();
    bool OnMouseMove(TPoint p);
    bool OnMouseDown(TPoint p);
    bool OnMouseUp(TPoint p);

    void SetNormal() { state = kNormal; }
    void Disable() { state = kDisabled; }
    void SetLabelById(str id);
    void SetLabelText(str text);
    const str& GetName() const { return name; }
    // "name@x,y": the button and the middle of its picture, for "look".
    std::string Describe() const;

    int GetState() const { return state; }
    float GetGlow() const { return glow; }
    const str& GetLabelText() const { return labelText; }
    const VeTextLabel& GetLabel() const { return label; }
    const VeImage& GetPicture(int s) const;
    TVec2 GetPosition() const { return pos; }

    // Shared with CheckBox: the four pictures of a style from the asset cache,
    // placed at pos and turned by angle; and a cached sound, or the fallback's.
    static void InitPictures(VeImage pictures[4], const ButtonStyle& style, TVec2 pos, bool centred, int angle);
    static boost::shared_ptr<TSound> CachedSound(const str& path, const str& fallback);
    // The string table's text for a key (the key itself without a table).
    static str LookUpString(const str& id);

private:
    bool Hit(TPoint p) const { return normal.HitTest(p.x, p.y, 150); }

    str name;
    VeImage normal, over, pressed, disabled;
    TVec2 pos;
    TVec2 labelCentre;
    str labelText;
    int state = kNormal;
    boost::shared_ptr<TSound> rollover, click;
    float glow = 0;
    float glowInSpeed = 5.0f, glowOutSpeed = 5.0f;
    str modalName, message;
    int fontSize = 0;
    float labelYOffset = 0;
    VeTextLabel label;
    int angle = 0;
    float labelOffsetX = 0, labelOffsetY = 0;
};
