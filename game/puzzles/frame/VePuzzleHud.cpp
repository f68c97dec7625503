/*
 * Draws and drives a small HUD: frame, points plate, two buttons, progress text, an optional level
 * timer and a skip meter made of two animations in turn. skipAnim fills first; the message
 * "skipAnim" then starts skipAnim1, and "skipAnim1" holds that one on its last frame and shows
 * "SKIP". Only in that frame does a press on it send "skip". The chain depends on both messages
 * reaching OnGameMessage.
 */
#include "puzzles/frame/VePuzzleHud.h"

#include <cmath>

#include "bwlib/sound.h"
#include "bwlib/text.h"
#include "core/GameScript.h"
#include "core/TopModal.h"
#include "modules/InventoryBar.h"
#include "toolkit/VeAssetMgr.h"

namespace {

const char* const kFont = "HiddenObject/UI/Font/Requiem.mvec";

// The chapter's preloaded picture; a list that lacks it still gets its file.
void InitCached(VeImage& image, const str& path, float x, float y)
{
    if (VeTexture* cached = VeAssetMgr::GetInstance()->GetTexture(path))
        image.InitFromTexture(cached, x, y, "", 1.0f, true, 0);
    else
        image.InitFromPath(path, x, y, "", 1.0f, true, 0);
}

// A delay in whole milliseconds, or -1 for a value that is none.
long WholeMs(float value)
{
    // The range is tested before the cast, since converting a float that does not fit the integer
    // type is undefined. 41.7 gives 41; a negative value, NaN or more than an hour gives -1.
    if (!std::isfinite(value) || value < 0 || value > 3600000.0f) return -1;
    return static_cast<long>(value);
}

}  // namespace

VePuzzleHud::VePuzzleHud(bool withHintTimer)
{
    InitCached(*this, "HiddenObject/UI/Hud/PuzzleHud/miniHud", 400, 489);
    InitCached(pointsPlate, "HiddenObject/UI/Hud/PuzzleHud/Points", 666.5f, 560);

    buttonStyle.image[0] = "HiddenObject/UI/Button/pausebuttonnormal";
    buttonStyle.image[1] = "HiddenObject/UI/Button/pausebuttonmouseover";
    buttonStyle.image[2] = "HiddenObject/UI/Button/pausebuttonmouseover";
    buttonStyle.image[3] = "HiddenObject/UI/Button/pausebuttonnormal";
    buttonStyle.fontPath = kFont;
    buttonStyle.fontSize = 16;
    buttonStyle.clickSound = "HiddenObject/Audio/Sfx/buttonclick.ogg";

    // hudY is 490, so the pause button stands at y 555 and the help button at 510. Both get the
    // address of buttonStyle, a member filled above and declared before them, so it outlives them.
    pauseButton.Init("pauseButton", TVec2(0, hudY + 65), "pause", &buttonStyle, "", "pause", false, 0, 0, 0, 0);
    helpButton.Init("helpButton", TVec2(-2, hudY + 20), "help", &buttonStyle, "", "help", false, 0, 0, 0, 0);

    popupSound = TSound::Get("HiddenObject/Audio/Sfx/screenpopup.ogg", false, 1000);
    if (VeSound* cached = VeAssetMgr::GetInstance()->GetSound("HiddenObject/Audio/Sfx/objectfound.ogg"))
        foundSound = cached->GetSound();

    // Without a level timer hintTimer stays null, which the timer methods, Update and Draw test
    // for.
    if (withHintTimer) hintTimer = new VeAnim("HiddenObject/Anim/TimerAnim", "hintAnim", 748, 545, false, false, 1.0f, 0);
    skipAnim.Load("HiddenObject/Anim/SkipAnim", "skipAnim", 165, 561, false, false, 1.0f, 0);
    skipAnim1 = new VeAnim("HiddenObject/Anim/SkipAnim1", "skipAnim1", 165, 561, false, false, 1.0f, 0);

    progressLabel.Init("", 666, 525, kFont, 800, 700, 1, 23, TColor(0, 0, 0, 1));
    skipText = TTextGraphic::Create("", 50, 50, 0, kFont, 25, TColor(0, 0, 0, 1));
    hidePoints = false;
    pressSeen = false;
}

VePuzzleHud::~VePuzzleHud()
{
    delete hintTimer;
    delete skipAnim1;
    if (skipText) skipText->Destroy();
}

void VePuzzleHud::Update(unsigned dt)
{
    lastStep = static_cast<float>(dt);
    helpButton.Update(dt);
    pauseButton.Update(dt);
    if (hintTimer) hintTimer->Update(dt);
    skipAnim.Update(dt);
    skipAnim1->Update(dt);
}

void VePuzzleHud::Draw()
{
    VeImage::Draw();
    // hidePoints is set here and not cleared again, so once either of these two dialogs has been
    // on top, the points plate stays hidden for the life of the HUD.
    const str top = TopModalName();
    if (top == "PyramidPuzzleUsage1" || top == "PyramidPuzzleUsage2") hidePoints = true;
    skipAnim.Draw();
    skipAnim1->Draw();
    if (skipText) skipText->Draw(TVec2(142, 561), 72, 1.0f, 0, 1.0f);
    if (hintTimer) hintTimer->Draw();
    if (!hidePoints) pointsPlate.Draw();
    progressLabel.Draw();
    helpButton.Draw();
    pauseButton.Draw();
}

bool VePuzzleHud::OnMouseDown(const TPoint& point)
{
    lastPress = point;
    pressSeen = true;
    // With 12 frames the meter is clickable in frame 11 only. With no frames last is -1, and the
    // test for last >= 0 keeps that from counting as a full meter.
    const int last = skipAnim1->GetFrameCount() - 1;
    if (last >= 0 && skipAnim1->GetCurrentFrame() == last && skipAnim1->HitTest(point.x, point.y)) {
        skipAnim.Rewind();
        SendGameMessage("skip");
    }
    // Both buttons see the press before the results are joined; a || between the calls themselves
    // would keep a press taken by pause from reaching help. The skip click has no say in the
    // result.
    const bool pause = pauseButton.OnMouseDown(point);
    const bool help = helpButton.OnMouseDown(point);
    return pause || help;
}

bool VePuzzleHud::OnMouseMove(const TPoint& point)
{
    lastMouse = point;
    pauseButton.OnMouseMove(point);
    helpButton.OnMouseMove(point);
    InventoryBar::GetInstance()->OnMouseHover(point.x, point.y);
    return true;
}

bool VePuzzleHud::OnMouseUp(const TPoint& point)
{
    pauseButton.OnMouseUp(point);
    helpButton.OnMouseUp(point);
    return true;
}

void VePuzzleHud::ShowSkipState()
{
    // OnMouseDown accepts a skip click only in the last frame, so pausing there keeps the meter
    // clickable.
    skipAnim1->SetFrame(skipAnim1->GetFrameCount() - 1);
    skipAnim1->Pause();
    if (skipText) skipText->SetText("SKIP");
}

void VePuzzleHud::OnGameMessage(const str& message)
{
    if (message == "skipAnim")
        skipAnim1->Play();
    else if (message == "skipAnim1")
        ShowSkipState();
}

void VePuzzleHud::ShowSkip()
{
    ShowSkipState();
}

str VePuzzleHud::GetSkipText() const
{
    return skipText ? skipText->GetText() : str();
}

void VePuzzleHud::PlayHintTimer()
{
    if (hintTimer) hintTimer->Play();
}

void VePuzzleHud::PauseHintTimer()
{
    if (hintTimer) hintTimer->Pause();
}

void VePuzzleHud::StopHintTimer()
{
    if (hintTimer) hintTimer->Stop();
}

void VePuzzleHud::ResetHintTimer()
{
    if (hintTimer) hintTimer->SetFrame(0);
}

int VePuzzleHud::SetHintTimerFrame(int n)
{
    return hintTimer ? hintTimer->SetFrame(n) : 0;
}

int VePuzzleHud::GetHintTimerFrame() const
{
    // This and the frame count are both -1 without a timer. A caller's test frame == count - 1
    // then compares -1 with -2 and gives no time-out; a >= test would give one at once.
    return hintTimer ? hintTimer->GetCurrentFrame() : -1;
}

int VePuzzleHud::GetHintTimerFrameCount() const
{
    return hintTimer ? hintTimer->GetFrameCount() : -1;
}

void VePuzzleHud::SetAnimDelays(float timerFrameDelay, float skipTotalTime)
{
    const long timer = WholeMs(timerFrameDelay);
    if (hintTimer && timer >= 0) hintTimer->SetFrameDelay(static_cast<unsigned>(timer));
    // The total is spread over the frames: 30000 ms over 20 frames is 1500 ms each. The count is
    // tested first, so an empty animation causes no division by zero.
    const int frames = skipAnim.GetFrameCount();
    const long skip = frames > 0 ? WholeMs(skipTotalTime / frames) : -1;
    if (skip >= 0) skipAnim.SetFrameDelay(static_cast<unsigned>(skip));
}

std::string VePuzzleHud::DescribeButtons() const
{
    std::string told;
    for (const UiButton* button : {&helpButton, &pauseButton}) {
        const TRect r = button->GetPicture(0).GetRect();
        told += (told.empty() ? "" : ";") + std::string(button == &helpButton ? "help" : "pause") + "@" +
                std::to_string((r.left + r.right) / 2) + "," + std::to_string((r.top + r.bottom) / 2);
    }
    return "hud=" + told;
}
