/*
 * Runs a push button made of four state pictures, a label and two sounds. The mouse handlers move
 * it between normal, hover and pressed, Update turns that state into a glow level, and Draw uses
 * the glow to blend the over picture onto the normal one. A release over a button that is still
 * pressed opens a modal or sends a game message through the script host. Without regular Update
 * calls the hover highlight would never appear.
 */
#include "toolkit/UiButton.h"

#include <algorithm>

#include "bwlib/window.h"
#include "bwlib/sound.h"
#include "core/GameString.h"
#include "core/LuaQuote.h"
#include "toolkit/VeAssetMgr.h"
#include "toolkit/VeScriptHost.h"

UiButton::UiButton(const UiButtonDesc& d)
{
    Init(d.name, d.pos, d.labelStringId, d.style, d.modalName, d.message, d.centred,
         d.enabled ? kNormal : kDisabled, d.angle, d.labelOffsetX, d.labelOffsetY);
}

// All four pictures share one position, centring and angle, so a state change swaps them in place.
void UiButton::InitPictures(VeImage pictures[4], const ButtonStyle& style, TVec2 pos, bool centred, int angle)
{
    for (int i = 0; i < 4; ++i) {
        pictures[i].InitFromTexture(VeAssetMgr::GetInstance()->GetTexture(style.image[i]), 0, 0, "", 1.0f,
                                    centred, 0);
        pictures[i].Rotate(static_cast<float>(angle));
        pictures[i].SetPosition(pos.x, pos.y);
    }
}

// An empty path selects the fallback. A sound the asset manager can't supply gives an empty
// pointer, so callers test it before Play.
boost::shared_ptr<TSound> UiButton::CachedSound(const str& path, const str& fallback)
{
    VeSound* sound = VeAssetMgr::GetInstance()->GetSound(path.empty() ? fallback : path);
    return sound ? sound->GetSound() : boost::shared_ptr<TSound>();
}

str UiButton::LookUpString(const str& id)
{
    return GameString(id);
}

void UiButton::Init(str name_, TVec2 pos_, str labelStringId, ButtonStyle* style_, str modalName_, str message_,
                    bool centred, int state_, int angle_, float labelOffsetX_, float labelOffsetY_)
{
    // A button without a style gets the empty look rather than a crash.
    ButtonStyle empty;
    // The reference may bind to the local above, which therefore has to live until Init ends.
    const ButtonStyle& style = style_ ? *style_ : empty;

    name = name_;
    angle = angle_;
    labelOffsetX = labelOffsetX_;
    labelOffsetY = labelOffsetY_;
    modalName = modalName_;
    message = message_;

    VeImage pictures[4];
    InitPictures(pictures, style, pos_, centred, angle);
    normal = pictures[0];
    over = pictures[1];
    pressed = pictures[2];
    disabled = pictures[3];
    pos = pos_;

    state = state_;
    labelText = labelStringId.empty() ? str() : LookUpString(labelStringId);

    fontSize = style.fontSize;
    labelYOffset = static_cast<float>(style.labelYOffset);
    TColor colour(style.r / 255.0f, style.g / 255.0f, style.b / 255.0f, 1.0f);

    float w = normal.GetTextureWidth(), h = normal.GetTextureHeight();
    // A 200 by 60 picture at (100, 50) puts this point at (200, 80).
    labelCentre = pos + TVec2(w / 2, h / 2);
    // The font size is clamped at 0 because a negative one would wrap to a huge unsigned value.
    label.Init(labelText, labelCentre.x, labelCentre.y, style.fontPath, static_cast<unsigned>(w),
               static_cast<unsigned>(h), 1, static_cast<unsigned>(std::max(0, fontSize)), colour);
    // The text height can be asked for only after label.Init; a height of 36 lifts the label by
    // 10.
    labelCentre.y -= label.GetTextHeight() / 3.6f;
    label.SetPosition(labelCentre.x + labelOffsetX, labelCentre.y + labelOffsetY);
    label.SetText(labelText);
    label.Rotate(static_cast<float>(angle));

    rollover = CachedSound(style.rolloverSound, "HiddenObject/Audio/Sfx/buttonrollover.ogg");
    click = CachedSound(style.clickSound, "HiddenObject/Audio/Sfx/buttonclick.ogg");

    glow = 0;
    glowInSpeed = glowOutSpeed = 5.0f;
}

void UiButton::SetLabelById(str id)
{
    SetLabelText(LookUpString(id));
}

// The label keeps the position Init worked out; the height correction is not repeated for the new
// text.
void UiButton::SetLabelText(str text)
{
    labelText = text;
    label.SetText(labelText);
}

const VeImage& UiButton::GetPicture(int s) const
{
    switch (s) {
    case kHover: return over;
    case kPressed: return pressed;
    case kDisabled: return disabled;
    default: return normal;
    }
}

bool UiButton::OnMouseMove(TPoint p)
{
    if (Hit(p)) {
        // Only the step from normal to hover plays the sound, so further moves over the button
        // stay silent.
        if (state == kNormal) {
            state = kHover;
            if (rollover) rollover->Play(false);
        }
        return true;
    }
    if (state == kHover)
        state = kNormal;
    else if (state == kPressed)
        state = kHover;
    return false;
}

// Never ends the owner's routing: the press is offered to others as well.
bool UiButton::OnMouseDown(TPoint p)
{
    if (Hit(p) && (state == kNormal || state == kHover)) {
        state = kPressed;
        if (click) click->Play(false);
    }
    return false;
}

bool UiButton::OnMouseUp(TPoint p)
{
    if (!Hit(p)) return false;
    if (state == kPressed) {
        // The action leads elsewhere (a dialog, a screen) that takes the moves
        // the button would need to fade its highlight: it fades now, and comes
        // back with the next move over the button.
        state = kNormal;
        glow = 0.0f;
        // A modal name takes precedence; the message is sent only when that name is empty.
        if (!modalName.empty())
            VeScriptHost::Run(LuaCall("DoModal", modalName));
        else
            VeScriptHost::SendGameMessage(message);
        return true;
    }
    // A release without a live press here is consumed but triggers nothing.
    if (state == kHover) {
        state = kNormal;
        return true;
    }
    return false;
}

void UiButton::Update(unsigned dt)
{
    // At speed 5 a 50 ms step adds 0.25, so a full fade takes 200 ms. Pressed and disabled leave
    // the glow as it was.
    if (state == kHover)
        glow = std::min(1.0f, glow + dt / 1000.0f * glowInSpeed);
    else if (state == kNormal)
        glow = std::max(0.0f, glow - dt / 1000.0f * glowOutSpeed);
}

void UiButton::Draw()
{
    if (state == kNormal || state == kHover) {
        normal.SetAlpha(1.0f);
        normal.Draw();
        over.SetAlpha(glow);
        over.Draw();
    } else if (state == kPressed) {
        pressed.Draw();
    } else if (state == kDisabled) {
        disabled.Draw();
    }
    label.Draw();
}

std::string UiButton::Describe() const
{
    // The point reported is the middle of the normal picture: edges 100 and 300 give 200.
    const TRect r = normal.GetRect();
    return BwLookWord(name.std()) + "@" + std::to_string((r.left + r.right) / 2) + "," + std::to_string((r.top + r.bottom) / 2);
}
