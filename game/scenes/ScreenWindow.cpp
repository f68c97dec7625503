/*
 * Runs a plain scene on ModuleContainer, with the level data already loaded in the constructor.
 * The fader's message makes OnGameMessage show the opening bubble and set startSeen; the next
 * OnTaskAnimate uses that flag up and, if the module is completed, shows the closing bubble and
 * may unlock navigation. Bubble names are built from moduleName, so they must match the names in
 * the bubble data.
 */
#include "scenes/ScreenWindow.h"

#include "bwlib/xml.h"
#include "core/SaveGameData.h"
#include "modules/ModuleRegistry.h"
#include "toolkit/Render2dScope.h"
#include "toolkit/VeCursorMgr.h"

ScreenWindow::ScreenWindow()
{
    TXmlNode document;
    LoadModuleData(document);
    SaveGameData::GetInstance().SetNotNewUser();
    startSeen = false;
}

ScreenWindow::~ScreenWindow() {}

TWindow* ScreenWindow::Create()
{
    return new ScreenWindow();
}

bool ScreenWindow::IsKindOf(TClassId id) const
{
    return id == &ScreenWindow::Create || id == TWindow::ClassId();
}

void ScreenWindow::Init(TWindowStyle& style)
{
    ModuleContainer::Init(style);
}

void ScreenWindow::Draw()
{
    // The pass object must live through all three draw steps; the scene's objects go down before
    // the base draws over them.
    Render2dScope pass;
    PreDraw();
    DrawObjects();
    ModuleContainer::Draw();
}

bool ScreenWindow::OnMessage(TMessage*)
{
    return false;
}

bool ScreenWindow::OnTaskAnimate()
{
    ModuleContainer::OnTaskAnimate();
    if (!startSeen) return true;
    // Cleared before the completion test, so the work below is tried once per fader message, not
    // on every frame.
    startSeen = false;
    if (!ModuleRegistry::GetInstance().IsCompleted(moduleName)) return true;
    chatBubbles.Show(moduleName + "_intObj_completed");
    // A completed module can still have an active interactive object; navigation is then left as
    // it is.
    if (!interactiveObjects.AnyActive()) navigation.UnlockAll();
    return true;
}

bool ScreenWindow::OnMouseDown(const TPoint& point)
{
    ModuleContainer::OnMouseDown(point);
    if (VeCursorMgr::GetInstance()->HasObject())
        ReturnCarriedItem();
    else
        AttachPickedItem();
    return false;
}

bool ScreenWindow::OnMouseUp(const TPoint& point)
{
    ModuleContainer::OnMouseUp(point);
    return false;
}

bool ScreenWindow::OnMouseMove(const TPoint& point)
{
    ModuleContainer::OnMouseMove(point);
    return false;
}

void ScreenWindow::OnGameMessage(str message)
{
    ModuleContainer::OnGameMessage(message);
    if (message == fader.GetFadeOutMsg()) {
        startSeen = true;
        // The second name is tried only if Show returns false for the first:
        // "screenStart_TombMaze37", then "screenStart1_TombMaze37".
        if (!chatBubbles.Show("screenStart_" + moduleName)) chatBubbles.Show("screenStart1_" + moduleName);
    }
    if (message == "help") {
        static const char* const kScarabScenes[] = {"TentInterior2Scene", "TombMaze37", "TombMaze39",
                                                    "TombMaze41", "TombMaze47", "HieroglyphicRoomScene"};
        bool scarabScene = false;
        for (const char* name : kScarabScenes) scarabScene = scarabScene || moduleName == name;
        // The order sets the priority: an active interactive object beats a scarab, and a scarab
        // counts only in the listed scenes. TombMaze39 with an active scarab gives
        // "TombMaze39_scarabHelp"; an unlisted scene gives its "_help" bubble.
        if (interactiveObjects.AnyActive())
            chatBubbles.Show(moduleName + "_helpIntObj");
        else if (hogLevel.AnyActiveScarab() && scarabScene)
            chatBubbles.Show(moduleName + "_scarabHelp");
        else
            chatBubbles.Show(moduleName + "_help");
    }
}
