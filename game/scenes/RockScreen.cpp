/*
 * Runs a module screen on top of ModuleContainer. Init loads the level data before the base starts
 * up, and the input and message handlers call the base first, then add their own step or fix the
 * return value. A mouse press picks an item up or gives the carried one back, depending on what
 * the cursor holds.
 */
#include "scenes/RockScreen.h"

#include "bwlib/xml.h"
#include "modules/RockInventory.h"
#include "toolkit/Render2dScope.h"
#include "toolkit/VeCursorMgr.h"

TWindow* RockScreen::Create()
{
    return new RockScreen();
}

bool RockScreen::IsKindOf(TClassId id) const
{
    // Types are told apart by the address of their Create function; only this class and TWindow
    // itself match.
    return id == &RockScreen::Create || id == TWindow::ClassId();
}

void RockScreen::Init(TWindowStyle& style)
{
    // The module's sections are read here; ModuleContainer::Init then binds
    // SendGameMessage, starts the frame and takes the modal's focus.
    TXmlNode document;
    LoadModuleData(document);
    ModuleContainer::Init(style);
}

bool RockScreen::OnMouseDown(const TPoint& point)
{
    ModuleContainer::OnMouseDown(point);
    // Tested after the base has seen the press, so the choice follows the cursor as the base left
    // it.
    if (VeCursorMgr::GetInstance()->HasObject())
        ReturnCarriedItem();
    else
        AttachPickedItem();
    return false;
}

void RockScreen::OnGameMessage(str message)
{
    ModuleContainer::OnGameMessage(message);
    if (message == "reactivate") {
        // The bit is OR-ed in, so the pause window's other flags survive and a repeated message
        // changes nothing more.
        if (TWindow* pause = GetChildWindow("pause")) pause->SetFlags(pause->GetFlags() | 0x100);
    }
}

std::string RockScreen::DescribeState() const
{
    const RockInventory* rocks = RockInventory::GetInstance();
    return std::string("strip=") + (rocks->IsStripShown() ? "1" : "0") + " rocks=" + std::to_string(rocks->GetRockCount());
}

bool RockScreen::OnMessage(TMessage* message)
{
    ModuleContainer::OnMessage(message);
    return false;
}

bool RockScreen::OnTaskAnimate()
{
    ModuleContainer::OnTaskAnimate();
    return true;
}

bool RockScreen::OnMouseUp(const TPoint& point)
{
    ModuleContainer::OnMouseUp(point);
    return false;
}

bool RockScreen::OnMouseMove(const TPoint& point)
{
    ModuleContainer::OnMouseMove(point);
    return false;
}

void RockScreen::Draw()
{
    Render2dScope pass;
    DrawObjects();
    ModuleContainer::Draw();
}
