// The exits of a module: rectangles of the screen from the level file's
// "screenBoundaries". Over an exit that leads somewhere the system cursor gives
// way to the exit's own picture, which follows the pointer and breathes in
// size; a press there leaves the module. Exits can be locked until the scene
// is finished, the whole navigation is disabled while a chat bubble, the pause
// dialog or a game-over dialog is open, and an item's use removes every exit
// for a while and brings them back.
//
// An exit's picture is always drawn whole on the screen, pulled in from the
// edges. An exit the pointer comes near shows its picture faintly at its edge
// nearest the pointer, so a player sweeping the scene finds every way out; and
// a finished scene may show every way out at once (ShowWayOut).
#pragma once

#include <vector>

#include "bwlib/geom.h"
#include "bwlib/str.h"
#include "toolkit/VeImage.h"
#include "toolkit/VeTween.h"

class ChatBubbleMgr;
class TXmlNode;
class VeScreenFader;

// One exit; the picture is its cursor. Copies share the cursor's sprite.
struct NavRegion : public VeImage {
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // x1 <= x < x2, y1 <= y < y2
    str targetModuleName;                // "" for none
    int targetChapterNum = -1;           // -1 for none
    bool isLocked = false;
};

class NavigationMgr {
public:
    NavigationMgr() {}

    // level > "screenBoundaries" > "boundRect"; the loaded regions are kept for Restore.
    void Load(TXmlNode* level);
    // The cursor's pulse.
    void Update(unsigned dt);
    void Draw();
    void OnMouseHover(const TPoint& point, ChatBubbleMgr& chatBubbles);
    // The first open region under the point; the outputs stay as they are without one.
    void HitTest(const TPoint& point, str& targetModuleName, int& targetChapterNum, int& index);
    // Refused while disabled (the system cursor comes back instead); an empty
    // target does nothing. "LoadingBarWindow" also moves the asset cache to the
    // next chapter.
    // True when the switch began; a target that cannot be opened changes nothing.
    bool GoToModule(const str& targetModuleName, VeScreenFader& fader);
    // "chatBubbleActive" and "gameOverDialogActivate" disable the exits;
    // "dialogPopOut", "ZoomingWindowInactive", "reset" and "gameOverDialogNo"
    // enable them again; the pulse's two halves hand over to each other.
    void OnGameMessage(const str& message);

    void SetDisabled(bool on) { disabled = on; }
    bool IsDisabled() const { return disabled; }
    void HideCursors();
    void UnlockAll();
    bool AnyCursorVisible() const;
    // Every exit removed; Restore brings back the regions as they were loaded.
    void Clear();
    void Restore();
    // The first target among the first four regions, or "".
    str FirstTarget() const;

    // The cursor picture now shown, or null.
    const VeImage* GetCurrent() const;
    const std::vector<NavRegion>& GetRegions() const { return regions; }
    // Every open exit that leads somewhere shows its picture, breathing, in its
    // middle while the navigation is enabled.
    void ShowWayOut(bool on) { wayOut = on; }
    bool IsShowingWayOut() const { return wayOut; }
    // Where the pictures are drawn now besides the cursor: the way out and the
    // exits near the pointer.
    std::vector<TRect> GetSignRects() const;
    // The point where the centred picture lies whole on the 800 x 600 screen,
    // as near to at as that allows.
    static TVec2 OnScreen(const VeImage& picture, TVec2 at);

    static const int kNearExit = 90;  // pixels from an exit at which its picture shows

private:
    void ShowSystemCursorOnly();
    bool LeadsSomewhere(const NavRegion& r) const { return !r.targetModuleName.empty() || r.targetChapterNum >= 0; }
    struct Sign {
        int region;
        TVec2 at;
        float alpha;
    };
    std::vector<Sign> Signs() const;

    // An index, not a pointer: Clear and Restore replace the vector.
    int current = -1;
    VeTween zoomIn;
    VeTween zoomOut;
    std::vector<NavRegion> regions;
    std::vector<NavRegion> savedRegions;
    bool disabled = false;
    bool wayOut = false;
    unsigned wayOutClock = 0;  // the breath of the way-out pictures
    bool pointerKnown = false;
    TPoint pointer;
};
