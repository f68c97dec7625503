#include "modules/NavigationMgr.h"

#include "bwlib/geom.h"
#include "bwlib/xml.h"
#include "modules/ChatBubbleMgr.h"
#include "modules/ModuleRegistry.h"
#include "toolkit/VeAssetMgr.h"
#include "toolkit/VeCursorMgr.h"

void NavigationMgr::Load(TXmlNode* level)
{
    TXmlNode* section = level ? level->GetChild("screenBoundaries") : nullptr;
    if (section) {
        section->ResetChildren();
        while (TXmlNode* node = section->GetNextChild("boundRect")) {
            NavRegion region;
            region.x1 = BwClampCoord(node->GetAttribute("x").to_int());
            region.y1 = BwClampCoord(node->GetAttribute("y").to_int());
            region.x2 = region.x1 + BwClampCoord(node->GetAttribute("w").to_int());
            region.y2 = region.y1 + BwClampCoord(node->GetAttribute("h").to_int());
            region.targetModuleName = node->GetAttribute("targetModuleName");
            region.isLocked = node->GetAttribute("isLocked") == "true";
            // A way that a puzzle elsewhere opens stays open once that puzzle is done.
            const str opener = node->GetAttribute("openWhenCompleted");
            if (!opener.empty() && ModuleRegistry::GetInstance().IsCompleted(opener)) region.isLocked = false;
            const str chapter = node->GetAttribute("targetChapterNum");
            region.targetChapterNum = chapter.empty() ? -1 : chapter.to_int();
            region.InitFromPath(node->GetAttribute("cursorImage"), static_cast<float>(region.x1),
                                static_cast<float>(region.y1), "", 1.0f, true, 0);
            region.SetVisible(false);
            regions.push_back(region);
        }
    }
    savedRegions = regions;
}

void NavigationMgr::Update(unsigned dt)
{
    if (current < 0) return;
    VeImage* picture = &regions[current];
    zoomIn.Update(picture, 0.9f, 1.0f, VeTween::kScale, "navigatorZoomIn", 2 * dt);
    // A handler of the pulse's message may have cleared the exits.
    if (current < 0) return;
    picture = &regions[current];
    zoomOut.Update(picture, 1.0f, 0.9f, VeTween::kScale, "navigatorZoomOut", 2 * dt);
}

void NavigationMgr::Draw()
{
    if (current >= 0) regions[current].Draw();
}

void NavigationMgr::HideCursors()
{
    for (NavRegion& region : regions) region.SetVisible(false);
}

void NavigationMgr::ShowSystemCursorOnly()
{
    HideCursors();
    VeCursorMgr::ShowCursor(true);
}

void NavigationMgr::HitTest(const TPoint& point, str& targetModuleName, int& targetChapterNum, int& index)
{
    if (disabled) {
        ShowSystemCursorOnly();
        return;
    }
    for (size_t i = 0; i < regions.size(); ++i) {
        const NavRegion& r = regions[i];
        if (r.isLocked) continue;
        if (point.x >= r.x1 && point.x < r.x2 && point.y >= r.y1 && point.y < r.y2) {
            index = static_cast<int>(i);
            targetModuleName = r.targetModuleName;
            targetChapterNum = r.targetChapterNum;
            return;
        }
    }
}

void NavigationMgr::OnMouseHover(const TPoint& point, ChatBubbleMgr& chatBubbles)
{
    if (disabled) {
        ShowSystemCursorOnly();
        return;
    }
    str target;
    int chapter = -1;
    int index = -1;
    HitTest(point, target, chapter, index);
    if (index < 0 || chatBubbles.IsBubbleActive() || VeCursorMgr::GetInstance()->HasObject()) {
        HideCursors();
        current = -1;
        VeCursorMgr::ShowCursor(true);
        return;
    }
    NavRegion& region = regions[index];
    if (region.targetModuleName.empty() && region.targetChapterNum < 0) return;
    HideCursors();
    region.SetVisible(true);
    current = index;
    zoomIn.Start(false);
    region.SetPosition(static_cast<float>(point.x), static_cast<float>(point.y));
    VeCursorMgr::ShowCursor(false);
}

bool NavigationMgr::GoToModule(const str& targetModuleName, VeScreenFader& fader)
{
    if (disabled) {
        ShowSystemCursorOnly();
        return false;
    }
    if (targetModuleName.empty()) return false;
    ModuleRegistry& registry = ModuleRegistry::GetInstance();
    VeAssetMgr* cache = VeAssetMgr::GetInstance();
    const bool nextChapter = targetModuleName == "LoadingBarWindow";
    if (nextChapter) {
        // The loading screen opens the next chapter's first module: there must be one.
        if (!registry.CanEnterChapter("", cache->GetChapter() + 1)) return false;
    }
    if (!registry.SwitchTo(targetModuleName, fader)) return false;
    VeCursorMgr::ShowCursor(false);
    registry.SetLuaGameName(targetModuleName);
    if (nextChapter) cache->NextChapter();
    return true;
}

void NavigationMgr::OnGameMessage(const str& message)
{
    if (message == "navigatorZoomIn") {
        zoomOut.Start(false);
    } else if (message == "navigatorZoomOut") {
        zoomIn.Start(false);
    } else if (message == "pause") {
        HideCursors();
    } else if (message == "chatBubbleActive" || message == "gameOverDialogActivate") {
        HideCursors();
        disabled = true;
    } else if (message == "dialogPopOut" || message == "ZoomingWindowInactive" || message == "reset" ||
               message == "gameOverDialogNo") {
        disabled = false;
    }
}

void NavigationMgr::UnlockAll()
{
    for (NavRegion& region : regions) region.isLocked = false;
}

bool NavigationMgr::AnyCursorVisible() const
{
    for (const NavRegion& region : regions)
        if (region.IsVisible()) return true;
    return false;
}

void NavigationMgr::Clear()
{
    regions.clear();
    current = -1;
}

void NavigationMgr::Restore()
{
    regions = savedRegions;
    current = -1;
}

str NavigationMgr::FirstTarget() const
{
    for (size_t i = 0; i < regions.size() && i < 4; ++i)
        if (!regions[i].targetModuleName.empty()) return regions[i].targetModuleName;
    return "";
}

const VeImage* NavigationMgr::GetCurrent() const
{
    return current >= 0 ? &regions[current] : nullptr;
}
