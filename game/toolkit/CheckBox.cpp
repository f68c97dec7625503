/*
 * Builds a check box from a button's description and a shared style, then lets the state number
 * decide what is drawn. Init loads the pictures and sounds and places the label, and has to run
 * before a press can hit anything useful. OnMouseDown flips the state, and Draw shows the pressed
 * picture for state 0 and the normal one for state 1. The owner learns of a flip by reading the
 * state, since the mouse handlers return false in either case.
 */
#include "toolkit/CheckBox.h"

#include <algorithm>

#include "bwlib/sound.h"
#include "bwlib/text.h"
#include "toolkit/UiButton.h"

CheckBox::CheckBox(const UiButtonDesc& d)
{
    Init(d.name, d.pos, d.labelStringId, d.style, d.modalName, d.message, d.centred,
         d.enabled ? 0 : 3, d.angle, d.labelOffsetX, d.labelOffsetY);
}

// The label is owned through a raw pointer and must be destroyed exactly once, here or when Init
// replaces it.
CheckBox::~CheckBox()
{
    if (label) label->Destroy();
}

// A null style stands for an empty one, and the style pointer itself is not kept. The two label
// offsets are ignored, like the modal name and message.
void CheckBox::Init(str name_, TVec2 pos_, str labelStringId, ButtonStyle* style_, str, str, bool centred,
                    int state_, int angle, float, float)
{
    ButtonStyle empty;
    const ButtonStyle& style = style_ ? *style_ : empty;

    name = name_;
    UiButton::InitPictures(pictures, style, pos_, centred, angle);
    pos = pos_;
    state = state_;
    labelText = labelStringId.empty() ? str() : UiButton::LookUpString(labelStringId);
    fontSize = style.fontSize;
    labelYOffset = static_cast<float>(style.labelYOffset);
    TColor colour(style.r / 255.0f, style.g / 255.0f, style.b / 255.0f, 1.0f);

    // The text is centred on the box picture.
    int w = static_cast<int>(pictures[0].GetTextureWidth());
    int h = static_cast<int>(pictures[0].GetTextureHeight());
    if (label) label->Destroy();
    // Created empty at the picture's size; the max calls keep a negative size from turning into a
    // huge unsigned one.
    label = TTextGraphic::Create("", static_cast<unsigned>(std::max(0, w)), static_cast<unsigned>(std::max(0, h)), 0,
                                 style.fontPath, static_cast<unsigned>(std::max(0, fontSize)), colour);
    label->SetText(labelText);
    TRect bounds = label->GetTextBounds(1.0f);
    // Measured after SetText, since centring needs the real text size: at x 200, a picture 100
    // wide and a text 60 wide give 200 + 50 - 30 = 220.
    labelX = pos.x + w / 2 - bounds.GetWidth() / 2;
    labelY = pos.y + h / 2 - bounds.GetHeight() / 2 + labelYOffset;

    rollover = UiButton::CachedSound(style.rolloverSound, "HiddenObject/Audio/Sfx/buttonrollover.ogg");
    click = UiButton::CachedSound(style.clickSound, "HiddenObject/Audio/Sfx/buttonclick.ogg");
    glow = 0;
    glowInSpeed = glowOutSpeed = 5.0f;
}

bool CheckBox::OnMouseDown(TPoint p)
{
    // The normal picture is the hit area in both states, even while the pressed one is drawn.
    if (state == 3 || !pictures[0].HitTest(p.x, p.y, 150)) return false;
    state = (state == 0) ? 1 : 0;
    if (click) click->Play(false);
    return false;
}

void CheckBox::Update(unsigned dt)
{
    // dt is in milliseconds and the speed is per second, so 20 ms at speed 5 takes off 0.1; the
    // floor of 0 keeps the alpha valid.
    if (state == 1) glow = std::max(0.0f, glow - dt / 1000.0f * glowOutSpeed);
}

void CheckBox::Draw()
{
    if (state == 0) {
        pictures[2].Draw();
    } else if (state == 1) {
        pictures[0].SetAlpha(1.0f);
        pictures[0].Draw();
        pictures[1].SetAlpha(glow);
        pictures[1].Draw();
    } else if (state == 3) {
        pictures[3].Draw();
    }
    if (label) label->Draw(TVec2(labelX, labelY), static_cast<float>(fontSize), 1.0f, 0, 1.0f);
}
