/*
 * Draws the strip along the bottom of the screen with its score, pause and help buttons and the
 * inventory bar, and passes frames and mouse events on to them. A puzzle can add buttons of its
 * own, which the panel owns and which may cover the built-in parts. One overlap test, worked out
 * anew at each call, decides both what is drawn and which built-in button hears the mouse, so a
 * covered button is neither visible nor clickable.
 */
#include "modules/HudPanel.h"

#include "bwlib/sound.h"
#include "core/ScoreKeeper.h"
#include "modules/InventoryBar.h"
#include "toolkit/UiButtonDesc.h"
#include "toolkit/VeAssetMgr.h"

namespace {

const char* const kFont = "HiddenObject/UI/Font/Requiem.mvec";

// The HUD's pictures are the chapter's preloaded ones; a chapter list that
// lacks one still gets the picture from its file.
void InitCached(VeImage& image, const str& path, float x, float y)
{
    // The cached texture is used when the asset manager has one; both branches pass the same
    // placement arguments, so the picture looks the same either way.
    if (VeTexture* cached = VeAssetMgr::GetInstance()->GetTexture(path))
        image.InitFromTexture(cached, x, y, "", 1.0f, true, 0);
    else
        image.InitFromPath(path, x, y, "", 1.0f, true, 0);
}

}  // namespace

HudPanel::HudPanel()
{
    // Must be set before the pictures and buttons placed relative to it: 490 puts the pot
    // highlight at 523, the help button at 530 and the pause button at 560.
    hudY = 490.0f;
    InitCached(*this, "HiddenObject/UI/Hud/hud/hud", 400, 551);
    InitCached(potHighlight, "HiddenObject/UI/Hud/hud/pot_highlight", 404.3f, hudY + 33);
    InitCached(frameMask, "HiddenObject/UI/Hud/hudFrameMask", 400, 550.7f);
    InitCached(hintDisabled, "HiddenObject/UI/Hud/hintDisabled", 748, 565);

    buttonStyle.image[0] = "HiddenObject/UI/Button/pausebuttonnormal";
    buttonStyle.image[1] = "HiddenObject/UI/Button/pausebuttonmouseover";
    buttonStyle.image[2] = "HiddenObject/UI/Button/pausebuttonmouseover";
    buttonStyle.image[3] = "HiddenObject/UI/Button/pausebuttonnormal";
    buttonStyle.fontPath = kFont;
    buttonStyle.fontSize = 16;
    buttonStyle.clickSound = "HiddenObject/Audio/Sfx/buttonclick.ogg";

    pauseButton.Init("pauseButton", TVec2(-2, hudY + 70), "pause", &buttonStyle, "", "pause", false, 0, 0, 0, 0);
    helpButton.Init("helpButton", TVec2(-2, hudY + 30), "help", &buttonStyle, "", "help", false, 0, 0, 0, 0);

    popupSound = TSound::Get("HiddenObject/Audio/Sfx/screenpopup.ogg", false, 1000);

    scorePlate.InitFromPath("HiddenObject/UI/Button/Score", 753, 525, "", 1.0f, true, 0);
    scoreLabel.Init("", 749, 517, "HiddenObject/UI/Font/times.mvec", 800, 600, 1, 13, TColor(0, 0, 0, 1));
    // Needs the label initialised first. The label starts with an empty text, which differs from
    // "SCORE: 0", so even a zero score is written here.
    UpdateScoreText();

    // Draw paints the highlight every frame, so it has to start fully transparent to stay unseen.
    potHighlight.SetAlpha(0);
    InventoryBar::GetInstance()->PlaceShown();
}

HudPanel::~HudPanel()
{
    // These were allocated in AddButton; the built-in buttons are members and need no delete.
    for (UiButton* button : extraButtons) delete button;
}

void HudPanel::UpdateScoreText()
{
    // Read every frame; the text sprite is only told when the score changed.
    const str text = str::format("SCORE: %d", ScoreKeeper::GetInstance().LoadScore());
    if (text != scoreLabel.GetText()) scoreLabel.SetText(text);
}

void HudPanel::Update(unsigned dt)
{
    lastStep = static_cast<float>(dt);
    pauseButton.Update(dt);
    helpButton.Update(dt);
    UpdateScoreText();
    InventoryBar::GetInstance()->Update(dt);
    for (UiButton* button : extraButtons) button->Update(dt);
}

bool HudPanel::UnderExtraButton(const VeImage& picture) const
{
    // A picture without a sprite has no rectangle to compare and counts as not covered.
    if (!picture.GetSprite()) return false;
    const TRect r = picture.GetRect();
    for (const UiButton* button : extraButtons) {
        // The normal picture stands for the button whatever its current state, so hovering or
        // pressing does not change what counts as covered.
        const TRect b = button->GetPicture(UiButton::kNormal).GetRect();
        // The rectangles must overlap on both axes, and the comparisons are strict, so touching
        // edges do not count. A picture from x 200 to 250 beside a button from 100 to 200 fails at
        // 200 < 200 and stays shown.
        if (r.left < b.right && b.left < r.right && r.top < b.bottom && b.top < r.bottom) return true;
    }
    return false;
}

bool HudPanel::PauseShown() const
{
    return !UnderExtraButton(pauseButton.GetPicture(UiButton::kNormal));
}

bool HudPanel::HelpShown() const
{
    return !UnderExtraButton(helpButton.GetPicture(UiButton::kNormal));
}

void HudPanel::Draw()
{
    // The order sets the layers: the strip lies lowest, the inventory goes over it, and the frame
    // mask covers the inventory where they overlap. The puzzle's buttons come last and so end up
    // on top.
    VeImage::Draw();
    InventoryBar::GetInstance()->Draw();
    frameMask.Draw();
    // A puzzle's buttons stand on the strip's ends: what lies under them is
    // not drawn, so the bottom frame shows one button where it had two.
    if (!UnderExtraButton(hintDisabled)) hintDisabled.Draw();
    potHighlight.Draw();
    if (PauseShown()) pauseButton.Draw();
    if (HelpShown()) helpButton.Draw();
    // The score text has no overlap test of its own; it follows its plate, so the number never
    // stands there without its background.
    if (!UnderExtraButton(scorePlate)) {
        scorePlate.Draw();
        scoreLabel.Draw();
    }
    for (UiButton* button : extraButtons) button->Draw();
}

bool HudPanel::OnMouseDown(const TPoint& point)
{
    lastPress = point;
    pressSeen = true;
    if (PauseShown()) pauseButton.OnMouseDown(point);
    if (HelpShown()) helpButton.OnMouseDown(point);
    for (UiButton* button : extraButtons) button->OnMouseDown(point);
    // The result is false even when a button took the press, unlike OnMouseMove and OnMouseUp,
    // which return true wherever the point lies.
    return false;
}

bool HudPanel::OnMouseMove(const TPoint& point)
{
    lastMouse = point;
    if (PauseShown()) pauseButton.OnMouseMove(point);
    if (HelpShown()) helpButton.OnMouseMove(point);
    // The inventory bar gets its hover position from here, whether or not a button lies under the
    // point.
    InventoryBar::GetInstance()->OnMouseHover(point.x, point.y);
    for (UiButton* button : extraButtons) button->OnMouseMove(point);
    return true;
}

bool HudPanel::OnMouseUp(const TPoint& point)
{
    // A button hidden under a puzzle's button takes no clicks: a press there
    // is the puzzle button's alone.
    if (PauseShown()) pauseButton.OnMouseUp(point);
    if (HelpShown()) helpButton.OnMouseUp(point);
    for (UiButton* button : extraButtons) button->OnMouseUp(point);
    return true;
}

bool HudPanel::HitTest(const TPoint& point) const
{
    return VeImage::HitTest(point.x, point.y, 150);
}

// The new button is added to the end of the list, so it is drawn over earlier ones. Names are not
// checked for duplicates, and from the next call on the button can hide built-in parts beneath it.
void HudPanel::AddButton(const str& name, TVec2 position, const str& labelStringId, ButtonStyle* style,
                         const str& message, int state)
{
    UiButton* button = new UiButton();
    button->Init(name, position, labelStringId, style, "", message, false, state, 0, 0, 0);
    extraButtons.push_back(button);
}

void HudPanel::SetButtonLabel(const str& name, const str& text)
{
    // The text is set directly, while AddButton takes a string id. Every button with this name is
    // changed, and an unknown name changes nothing.
    for (UiButton* button : extraButtons)
        if (button->GetName() == name) button->SetLabelText(text);
}

// Affects the two built-in buttons; those added by a puzzle keep working.
void HudPanel::DisableButtons()
{
    pauseButton.Disable();
    helpButton.Disable();
}

void HudPanel::StopHighlight()
{
    // Fading out has its own tween, separate from the highlightIn tween that OnGameMessage starts.
    highlightOut.Start(false);
}

void HudPanel::OnGameMessage(const str& message)
{
    if (message == "potFilledFadeIn") highlightIn.Start(false);
}
