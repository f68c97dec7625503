/*
 * Wraps a text sprite and tolerates its absence: the label then keeps its text, position and angle
 * but draws nothing. Init comes first, since it caches the pointer into the sprite's draw spec
 * through which moves and turns are applied.
 */
#include "toolkit/VeTextLabel.h"

#include "bwlib/text.h"

void VeTextLabel::Init(str text_, float x, float y, str fontPath, unsigned boxWidth_, unsigned boxHeight_,
                       unsigned textFlags, unsigned fontSize, TColor color)
{
    sprite = TTextSprite::Create(boxWidth_, boxHeight_, textFlags, fontPath, fontSize, color, 0);
    matrix = sprite ? &sprite->GetDrawSpec().matrix : nullptr;
    boxWidth = boxWidth_;
    boxHeight = boxHeight_;
    SetText(text_);
    angle = 0;
    SetPosition(x, y);
}

void VeTextLabel::SetText(str text_)
{
    text = text_;
    if (sprite) sprite->SetText(text);
}

void VeTextLabel::SetTextRect(unsigned w, unsigned h)
{
    if (sprite) sprite->SetTextRect(w, h);
}

void VeTextLabel::SetPosition(float x, float y)
{
    position = TVec2(x, y);
    if (matrix) matrix->SetTranslation(position);
}

void VeTextLabel::Rotate(float degrees)
{
    // Degrees become radians: 90 adds about 1.5708.
    angle = static_cast<float>(angle + degrees * 3.1415927 / 180);
    if (!matrix) return;
    *matrix = TMat3::Rotation(angle);
    // The new rotation matrix overwrote the translation as well, so it is put back.
    matrix->SetTranslation(position);
}

void VeTextLabel::Draw()
{
    if (!sprite) return;
    matrix->SetTranslation(position);
    sprite->Draw(TDrawSpec(TVec2(0, 0), 1.0f, 1.0f, 0), 72);
}

int VeTextLabel::GetTextHeight() const
{
    return sprite ? sprite->GetTextHeight() : 0;
}
