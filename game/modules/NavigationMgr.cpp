/*
 * Turns the level's rectangles into exits and tracks the one under the pointer by its index,
 * `current`. OnMouseHover sets that index and the pointer position, Update pulses the chosen
 * picture, and Draw paints the faint signs first and the cursor picture over them. The sign list
 * is worked out afresh on each call, so Draw and GetSignRects follow the same state. The pulse
 * goes on only while its messages come back through OnGameMessage, where each half starts the
 * other.
 */
#include "modules/NavigationMgr.h"

#include <algorithm>
#include <cmath>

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
            // The far corner is the near one plus the size and lies outside the exit: x 100 and w
            // 50 give x2 150, so pixel 149 is in and 150 is out.
            region.x1 = BwClampCoord(node->GetAttribute("x").to_int());
            region.y1 = BwClampCoord(node->GetAttribute("y").to_int());
            region.x2 = region.x1 + BwClampCoord(node->GetAttribute("w").to_int());
            region.y2 = region.y1 + BwClampCoord(node->GetAttribute("h").to_int());
            region.targetModuleName = node->GetAttribute("targetModuleName");
            region.isLocked = node->GetAttribute("isLocked") == "true";
            // A way that a puzzle elsewhere opens stays open once that puzzle is done.
            const str opener = node->GetAttribute("openWhenCompleted");
            // Only ever unlocks, and is asked once, at load. The copy for Restore is taken
            // afterwards, so it includes this result.
            if (!opener.empty() && ModuleRegistry::GetInstance().IsCompleted(opener)) region.isLocked = false;
            const str chapter = node->GetAttribute("targetChapterNum");
            // Chapter 0 counts as a target in LeadsSomewhere, so a missing attribute has to become
            // -1 rather than a number from zero up.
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
    // Runs without a current exit too, since the way-out pictures breathe by it.
    wayOutClock += dt;
    if (current < 0) return;
    VeImage* picture = &regions[current];
    zoomIn.Update(picture, 0.9f, 1.0f, VeTween::kScale, "navigatorZoomIn", 2 * dt);
    // A handler of the pulse's message may have cleared the exits.
    if (current < 0) return;
    // Looked up again by index: a handler may have chosen another exit or refilled the vector, and
    // the earlier pointer would then be stale.
    picture = &regions[current];
    zoomOut.Update(picture, 1.0f, 0.9f, VeTween::kScale, "navigatorZoomOut", 2 * dt);
}

TVec2 NavigationMgr::OnScreen(const VeImage& picture, TVec2 at)
{
    // A scale below 1 counts as 1, so the place doesn't shift while the pulse shrinks the picture
    // to 0.9.
    const float halfW = picture.GetTextureWidth() * std::max(1.0f, picture.GetScaleX()) / 2;
    const float halfH = picture.GetTextureHeight() * std::max(1.0f, picture.GetScaleY()) / 2;
    // A picture 100 wide asked for at x 10 is moved to 50, and at 790 to 750. The upper limit is
    // applied last, so a picture wider than the screen ends flush with the right edge.
    at.x = std::min(std::max(at.x, halfW), 800 - halfW);
    at.y = std::min(std::max(at.y, halfH), 600 - halfH);
    return at;
}

std::vector<NavigationMgr::Sign> NavigationMgr::Signs() const
{
    std::vector<Sign> signs;
    if (disabled) return signs;
    for (size_t i = 0; i < regions.size(); ++i) {
        const NavRegion& r = regions[i];
        // The current exit is left out because Draw paints it as the cursor. Empty rectangles are
        // dropped because the nearest-edge step below needs at least one pixel inside.
        if (static_cast<int>(i) == current || r.isLocked || !LeadsSomewhere(r) || r.x2 <= r.x1 || r.y2 <= r.y1)
            continue;
        if (wayOut) {
            const TVec2 middle((r.x1 + r.x2) / 2.0f, (r.y1 + r.y2) / 2.0f);
            // Swings between 0 and 1, giving an alpha from 0.7 to 1.0; at clock 0 it is 0.5 and
            // the alpha 0.85.
            const float breath = 0.5f + 0.5f * std::sin(static_cast<float>(wayOutClock) * 0.004f);
            signs.push_back({static_cast<int>(i), OnScreen(r, middle), 0.7f + 0.3f * breath});
            continue;
        }
        if (!pointerKnown) continue;
        // The exit's edge nearest the pointer.
        const float nx = std::min(std::max(static_cast<float>(pointer.x), static_cast<float>(r.x1)), r.x2 - 1.0f);
        // The last pixel inside is x2 - 1, matching the hit test.
        const float ny = std::min(std::max(static_cast<float>(pointer.y), static_cast<float>(r.y1)), r.y2 - 1.0f);
        const float distance = std::hypot(nx - pointer.x, ny - pointer.y);
        // Zero means the pointer is inside the rectangle, where the hover picture takes over. At
        // 45 pixels the alpha is 0.75 - 0.225 = 0.525, and at the limit of 90 it is 0.3.
        if (distance <= 0 || distance > kNearExit) continue;
        signs.push_back({static_cast<int>(i), OnScreen(r, TVec2(nx, ny)), 0.75f - 0.45f * distance / kNearExit});
    }
    return signs;
}

std::vector<TRect> NavigationMgr::GetSignRects() const
{
    std::vector<TRect> rects;
    for (const Sign& sign : Signs()) {
        const NavRegion& r = regions[sign.region];
        const int w = static_cast<int>(r.GetTextureWidth()), h = static_cast<int>(r.GetTextureHeight());
        // A sign's place is its centre: a picture 64 wide at x 400 spans 368 to 432. The texture's
        // own size is used, without the scale.
        const int left = static_cast<int>(sign.at.x) - w / 2, top = static_cast<int>(sign.at.y) - h / 2;
        rects.push_back(TRect(left, top, left + w, top + h));
    }
    return rects;
}

void NavigationMgr::Draw()
{
    for (const Sign& sign : Signs()) {
        // The region's own picture, borrowed for one draw.
        NavRegion& r = regions[sign.region];
        const TVec2 was = r.GetPosition();
        const float alpha = r.GetAlpha();
        const bool visible = r.IsVisible();
        r.SetPosition(sign.at.x, sign.at.y);
        r.SetAlpha(sign.alpha);
        r.SetVisible(true);
        r.Draw();
        // Put back so that a sign doesn't count as a shown cursor in AnyCursorVisible, nor move
        // the hover picture.
        r.SetPosition(was.x, was.y);
        r.SetAlpha(alpha);
        r.SetVisible(visible);
    }
    if (current >= 0) regions[current].Draw();
}

// Changes visibility alone; `current` stays, so the pulse keeps running.
void NavigationMgr::HideCursors()
{
    for (NavRegion& region : regions) region.SetVisible(false);
}

void NavigationMgr::ShowSystemCursorOnly()
{
    HideCursors();
    VeCursorMgr::ShowCursor(true);
}

// Where exits overlap, the one earlier in the file wins. A miss leaves the outputs alone, so a
// caller presets the index to -1 to recognise it. An exit without a target is still reported as a
// hit.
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
    const bool carrying = VeCursorMgr::GetInstance()->HasObject();
    pointer = point;
    // Near-exit signs are held back while an item is carried or a bubble is open.
    pointerKnown = !carrying && !chatBubbles.IsBubbleActive();
    if (index < 0 || chatBubbles.IsBubbleActive() || carrying) {
        HideCursors();
        current = -1;
        VeCursorMgr::ShowCursor(true);
        return;
    }
    NavRegion& region = regions[index];
    if (region.targetModuleName.empty() && region.targetChapterNum < 0) return;
    // Hiding all of them first keeps at most one exit picture visible.
    HideCursors();
    region.SetVisible(true);
    current = index;
    zoomIn.Start(false);
    // Centred on the pointer as far as the screen allows: an exit along the
    // window's edge shows its whole picture.
    const TVec2 at = OnScreen(region, TVec2(static_cast<float>(point.x), static_cast<float>(point.y)));
    region.SetPosition(at.x, at.y);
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
    // The cursor, the Lua name and the chapter change only after the switch has been accepted, so
    // a refusal leaves all three as they were.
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

// The loaded copy is kept for Restore. The index must be reset, or Draw and Update would reach
// into an empty vector.
void NavigationMgr::Clear()
{
    regions.clear();
    current = -1;
}

void NavigationMgr::Restore()
{
    // Brings back the locks as loaded, undoing an UnlockAll.
    regions = savedRegions;
    current = -1;
}

str NavigationMgr::FirstTarget() const
{
    // An exit that has only a chapter number is passed over, though it uses up one of the four
    // places.
    for (size_t i = 0; i < regions.size() && i < 4; ++i)
        if (!regions[i].targetModuleName.empty()) return regions[i].targetModuleName;
    return "";
}

const VeImage* NavigationMgr::GetCurrent() const
{
    // Points into the vector, so it must not be kept across Clear or Restore.
    return current >= 0 ? &regions[current] : nullptr;
}
