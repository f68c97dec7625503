/*
 * Shows a still logo under a fade and then runs a line of Lua, after a delay or on a click,
 * whichever comes first. LogoWindow holds all the behaviour; the three subclasses supply just the
 * image, fader name and next step. Together they form a chain: the publisher logo opens the
 * developer logo, that opens the title logo, and the title logo starts the game.
 */
#include "screens/LogoWindow.h"

#include "bwlib/gamestate.h"
#include "core/GameScript.h"
#include "core/LuaBinding.h"
#include "toolkit/Render2dScope.h"

LogoWindow::LogoWindow(const str& imagePath, const str& faderName_, const str& nextStep_)
    : faderName(faderName_), nextStep(nextStep_)
{
    TGameState::SetState("++PlayedSimpleGame", 0);
    image.InitFromPath(imagePath, 400, 300, "", 1.0f, true, 0);
}

LogoWindow::~LogoWindow()
{
    // Removes the binding made in Init, which points at this window.
    if (lua_State* L = GameLuaState()) UnbindLuaObject(L, this);
}

void LogoWindow::Init(TWindowStyle& style)
{
    if (lua_State* L = GameLuaState()) BindLuaMethod(L, "SendGameMessage", this, &LogoWindow::OnGameMessage);
    StartWindowAnimation(16, true, true, false);
    previousTime = GetWindowAnim();
    if (TModalWindow* modal = FindParentModal()) modal->SetDefaultFocus(this);
    TWindow::Init(style);
    fader.reset(new VeScreenFader(faderName));
    fader->Start(VeScreenFader::kFromBlack);
    timer = 0;
}

bool LogoWindow::OnTaskAnimate()
{
    InvalidateScreen();
    const unsigned now = GetWindowAnim();
    step = now - previousTime;
    // The fader is created in Init, not in the constructor, hence the null tests here, in
    // OnMouseDown and in Draw.
    if (fader) fader->Update(step);
    // A timer of -1 means the next step has already run. Until then time counts from Init, so the
    // fade is part of the delay.
    if (timer > -1) {
        timer += static_cast<int>(step);
        if (timer >= kDelayMs) RunNextStep();
    }
    previousTime = now;
    return true;
}

bool LogoWindow::OnMouseDown(const TPoint& point)
{
    (void)point;
    // A click is ignored while the fade runs and after the step has run; otherwise it takes the
    // same way out as the timer.
    if (fader && !fader->IsFading() && timer > -1) RunNextStep();
    return true;
}

void LogoWindow::RunNextStep()
{
    timer = -1;  // first, so a step that re-enters this window never runs twice
    RunGameLua(nextStep);
}

// Init binds SendGameMessage to this method, so messages sent from Lua to the logo end here
// without effect.
void LogoWindow::OnGameMessage(str name)
{
    (void)name;
}

void LogoWindow::Draw()
{
    Render2dScope pass;
    image.Draw();
    if (fader) fader->Draw();
}

// The script named here must open the developer logo, or the chain stops at this screen.
PublisherLogo::PublisherLogo()
    : LogoWindow("LogoScreens/PublisherLogo/Image/publisherLogo", "publisherLogo",
                 "DoModal('LogoScreens/DeveloperLogo/Script/developerLogo.lua');")
{
}
TWindow* PublisherLogo::Create() { return new PublisherLogo(); }
bool PublisherLogo::IsKindOf(TClassId id) const { return id == &PublisherLogo::Create || id == TWindow::ClassId(); }

DeveloperLogo::DeveloperLogo()
    : LogoWindow("LogoScreens/DeveloperLogo/Image/developerLogo", "developerLogo",
                 "DoModal('LogoScreens/TitleLogo/Script/titleLogo.lua');")
{
}
TWindow* DeveloperLogo::Create() { return new DeveloperLogo(); }
bool DeveloperLogo::IsKindOf(TClassId id) const { return id == &DeveloperLogo::Create || id == TWindow::ClassId(); }

// Last in the chain: it calls StartGame instead of opening another logo.
TitleLogo::TitleLogo() : LogoWindow("LogoScreens/TitleLogo/Image/titleLogo", "titleLogo", "StartGame();") {}
TWindow* TitleLogo::Create() { return new TitleLogo(); }
bool TitleLogo::IsKindOf(TClassId id) const { return id == &TitleLogo::Create || id == TWindow::ClassId(); }
