// A positioned, rotatable text drawn with the framework's text sprite. The text
// box is centred on the label's position and turns about it.
#pragma once

#include <boost/shared_ptr.hpp>

#include "bwlib/geom.h"
#include "bwlib/str.h"

class TTextSprite;

class VeTextLabel {
public:
    VeTextLabel() {}

    void Init(str text, float x, float y, str fontPath, unsigned boxWidth, unsigned boxHeight,
              unsigned textFlags, unsigned fontSize, TColor color);
    void SetText(str text);
    void SetTextRect(unsigned w, unsigned h);
    void SetPosition(float x, float y);
    // Rotations accumulate.
    void Rotate(float degrees);
    void Draw();
    int GetTextHeight() const;

    const str& GetText() const { return text; }
    TVec2 GetPosition() const { return position; }
    float GetAngle() const { return angle; }
    unsigned GetBoxWidth() const { return boxWidth; }
    unsigned GetBoxHeight() const { return boxHeight; }
    const boost::shared_ptr<TTextSprite>& GetSprite() const { return sprite; }

private:
    boost::shared_ptr<TTextSprite> sprite;
    // The matrix of the sprite's own draw spec: rotation and position go there.
    TMat3* matrix = nullptr;
    unsigned boxWidth = 0, boxHeight = 0;
    str text;
    TVec2 position;
    float angle = 0;
};
