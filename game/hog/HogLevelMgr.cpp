#include "hog/HogLevelMgr.h"

#include "bwlib/xml.h"
#include "modules/ModuleRegistry.h"
#include "toolkit/VeAssetMgr.h"
#include "toolkit/VeImage.h"

HogLevelMgr::~HogLevelMgr()
{
    Clear();
}

void HogLevelMgr::Clear()
{
    for (VeImage* layer : layers) delete layer;
    layers.clear();
}

void HogLevelMgr::Load(const str& moduleName)
{
    Clear();
    TXmlNode document;
    const str path = ModuleRegistry::GetInstance().GetLevelDataPath(moduleName);
    if (path.empty() || !document.ParseFile(path)) return;
    TXmlNode* level = document.GetChild("Level");
    TXmlNode* list = level ? level->GetChild("ObjectsList") : nullptr;
    if (!list) return;
    list->ResetChildren();
    while (TXmlNode* object = list->GetNextChild("Object")) {
        if (object->GetAttribute("type") != "BGLAYERS") continue;
        const str picture = object->GetAttribute("path");
        const float x = object->GetAttribute("x").to_float();
        const float y = object->GetAttribute("y").to_float();
        const str name = object->GetAttribute("name");
        // Level pictures come from the chapter's preload; a level opened without
        // it still shows its background.
        VeTexture* cached = VeAssetMgr::GetInstance()->GetTexture(picture);
        VeImage* layer = cached ? new VeImage(cached, x, y, name, 1.0f, true, 0)
                                : new VeImage(picture, x, y, name, 1.0f, true, 0);
        layers.push_back(layer);
    }
}

bool HogLevelMgr::Update(unsigned, HudPanel*, NavigationMgr*)
{
    return false;
}

void HogLevelMgr::Draw()
{
    for (VeImage* layer : layers) layer->Draw();
}

bool HogLevelMgr::OnMouseDown(const TPoint&, ChatBubbleMgr*, NavigationMgr*)
{
    return true;
}

bool HogLevelMgr::OnMouseUp(const TPoint&)
{
    return true;
}

bool HogLevelMgr::OnMouseMove(const TPoint&)
{
    return true;
}

bool HogLevelMgr::OnMouseHover(const TPoint&)
{
    return true;
}

bool HogLevelMgr::OnKeyDown(char, unsigned)
{
    return true;
}

void HogLevelMgr::OnGameMessage(const str&) {}

void HogLevelMgr::SaveState() {}
