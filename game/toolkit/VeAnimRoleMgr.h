// A walking figure: it follows a closed path of points, showing one animation
// ("role") per leg and waiting at each point for the time the file gives. After
// the last point it jumps back to its start and walks the path again.
#pragma once

#include <vector>

#include "bwlib/geom.h"
#include "bwlib/str.h"
#include "toolkit/VeDisplayObject.h"

class VeAnim;

struct RolePoint {
    TVec2 pos;
    float speedFromPrevPt = 0;
    int stayDuration = 0;
    int nextRoleId = 0;
};

class VeAnimRoleMgr : public VeDisplayObject {
public:
    // A file without a role or a point leaves the figure idle: it draws nothing.
    VeAnimRoleMgr(str xmlPath, float x, float y, bool play);
    ~VeAnimRoleMgr() override;
    VeAnimRoleMgr(const VeAnimRoleMgr&) = delete;
    VeAnimRoleMgr& operator=(const VeAnimRoleMgr&) = delete;

    void Update(unsigned dt);
    void Draw() override;

    bool IsIdle() const { return roles.empty() || points.empty(); }
    int GetCurrentRole() const { return currentRole; }
    int GetCurrentPoint() const { return currentPoint; }
    bool IsWaiting() const { return stayTimer >= 0; }
    int GetRoleCount() const { return static_cast<int>(roles.size()); }
    VeAnim* GetRole(int id) const;

private:
    void ReadFile(const str& xmlPath);
    void Arrive(const TVec2& p);

    std::vector<VeAnim*> roles;
    std::vector<RolePoint*> points;
    TVec2 home;
    int currentRole = 0;
    int currentPoint = 0;
    float progress = 0;
    TVec2 from;
    TVec2 target;
    int stayDuration = 0;
    int stayTimer = -1;
    float speed = 0;
};
