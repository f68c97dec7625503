// The picture that travels with the mouse pointer (an inventory item or a
// puzzle piece), and the system cursor. Modules forward their mouse moves here
// and draw the carried picture last.
#pragma once

#include "bwlib/geom.h"
#include "bwlib/str.h"

class VeImage;

class VeCursorMgr {
public:
    static VeCursorMgr* GetInstance();
    static void Destroy();

    // The picture is not owned: whoever attached it keeps and deletes it.
    void SetObject(VeImage* image) { carried = image; }
    void ClearObject() { carried = nullptr; }
    VeImage* GetObject() const { return carried; }
    bool HasObject() const { return carried != nullptr; }
    // "" when nothing is carried.
    str GetObjectName() const;

    // The carried picture follows the pointer (its anchor decides whether the
    // pointer is at its centre or its top-left corner). Always true.
    bool OnMouseMove(const TPoint& p);
    void SetObjectVisible(bool visible);
    void Draw();
    TVec2 GetMouse() const { return mouse; }

    static void ShowCursor(bool show);
    // The game's red arrow from the asset cache; nothing happens while the
    // cache does not hold it.
    static void SetRedCursor();

private:
    VeCursorMgr() {}
    VeImage* carried = nullptr;
    TVec2 mouse;
};
