// Scene buttons: pictures in a scene that lead into the module of the same
// name (a close-up, a hidden-object spot, a puzzle). An active button shows the
// green cursor under the pointer and switches on a press; a button into a
// finished module is never active.
#pragma once

#include <algorithm>
#include <vector>

#include <boost/shared_ptr.hpp>

#include "bwlib/geom.h"
#include "bwlib/particles.h"
#include "bwlib/str.h"
#include "toolkit/VeImage.h"

class TSound;
class TXmlNode;
class VeScreenFader;

class SceneButton : public VeImage {
public:
    SceneButton() {}
    ~SceneButton() override {}

    void Init(const str& path, TVec2 position, const str& name, const str& particleScript, bool active,
              bool visible);
    void InitParticles();
    // Only an active button's particles run.
    void StartParticles();
    void Activate();
    void Deactivate();
    // The button's name when the active button's picture is under the point (any
    // pixel of it counts); "" otherwise.
    str Click(const TPoint& point);
    // Active and an opaque pixel under the point.
    bool IsHovered(const TPoint& point) const;
    void UpdateParticles(int dt);
    void DrawParticles();

    bool IsActive() const { return active; }
    void SetActive(bool on) { active = on; }
    TVec2 GetButtonPosition() const { return position; }
    TLuaParticleSystem& GetParticles() { return particles; }

protected:
    TVec2 position;
    str particleScript;
    TLuaParticleSystem particles;
    bool active = false;
    boost::shared_ptr<TSound> clickSound;
};

class SceneButtonMgr {
public:
    SceneButtonMgr();
    ~SceneButtonMgr();
    SceneButtonMgr(const SceneButtonMgr&) = delete;
    SceneButtonMgr& operator=(const SceneButtonMgr&) = delete;

    // level > "Buttons" > "Button"; saved bits only activate; completed targets
    // are inactive.
    void Load(TXmlNode* level);
    void SaveState();
    void Update(unsigned dt);
    void Draw();
    void DrawParticles();
    void StartAllParticles();
    // True when a button took the press and the switch into its module began.
    bool OnMouseDown(const TPoint& point, VeScreenFader& fader);
    bool OnMouseMove(const TPoint& point);
    bool OnMouseHover(const TPoint& point);
    void Activate(const str& name);
    bool IsActive(const str& name) const;

    const std::vector<SceneButton*>& GetButtons() const { return buttons; }
    bool IsGreenCursorSet() const { return greenCursorSet; }
    bool IsSwitching() const { return switching; }

private:
    std::vector<SceneButton*> buttons;  // owned, in file order
    bool greenCursorSet = false;
    bool switching = false;
    boost::shared_ptr<TSound> clickSound;
    boost::shared_ptr<TSound> popupSound;
};
