/*
 * Reads roles and path points from XML, then carries one role at a time along straight legs
 * between the points. Update drives it all: it moves the figure, starts the wait once the target
 * is reached, and calls Arrive when the wait is over to set up the next leg.
 */
#include "toolkit/VeAnimRoleMgr.h"

#include "bwlib/geom.h"
#include "bwlib/xml.h"
#include "toolkit/NumericFunctions.h"
#include "toolkit/VeAnim.h"

VeAnimRoleMgr::VeAnimRoleMgr(str xmlPath, float x, float y, bool play)
{
    ReadFile(xmlPath);
    home = from = TVec2(x, y);
    currentRole = 0;
    currentPoint = 0;
    progress = 0;
    stayTimer = -1;
    // Past this check both roles[0] and points[0] exist.
    if (IsIdle()) return;
    target = points[0]->pos;
    speed = points[0]->speedFromPrevPt;
    // Without play only the first role's frames stay unstarted: Update still moves it, and Arrive
    // plays whichever role comes next.
    if (play) roles[0]->Play();
}

VeAnimRoleMgr::~VeAnimRoleMgr()
{
    for (VeAnim* role : roles) delete role;
    for (RolePoint* point : points) delete point;
}

void VeAnimRoleMgr::ReadFile(const str& xmlPath)
{
    TXmlNode doc;
    doc.ParseFile(xmlPath);
    TXmlNode* root = doc.GetChild("AnimRoleMgr");
    if (!root) return;
    if (TXmlNode* list = root->GetChild("AnimRoles")) {
        list->ResetChildren();
        // A role's id is its place in this list, so nextRoleId depends on the file order.
        while (TXmlNode* node = list->GetNextChild("Role"))
            roles.push_back(new VeAnim(node->GetAttribute("path"), "", 0, 0, false, true, 1.0f, 0));
    }
    if (TXmlNode* list = root->GetChild("RolePoints")) {
        list->ResetChildren();
        while (TXmlNode* node = list->GetNextChild("Points")) {
            RolePoint* point = new RolePoint;
            point->pos = TVec2(BwClampCoordf(node->GetAttribute("x").to_float()), BwClampCoordf(node->GetAttribute("y").to_float()));
            point->speedFromPrevPt = node->GetAttribute("speedFromPrevPt").to_float();
            point->stayDuration = node->GetAttribute("stayDuration").to_int();
            point->nextRoleId = node->GetAttribute("nextRoleId").to_int();
            points.push_back(point);
        }
    }
}

VeAnim* VeAnimRoleMgr::GetRole(int id) const
{
    return (id >= 0 && id < GetRoleCount()) ? roles[id] : nullptr;
}

void VeAnimRoleMgr::Update(unsigned dt)
{
    if (IsIdle()) return;
    float t = ClampedLerp(0, 1, speed * progress);
    TVec2 p = from * (1 - t) + target * t;

    // While waiting, progress stands still, so p remains the target and becomes the start of the
    // next leg.
    if (stayTimer >= 0) {
        stayTimer += static_cast<int>(dt);
        if (stayTimer >= stayDuration) {
            stayTimer = -1;
            stayDuration = 0;
            Arrive(p);
        }
    } else if (!(p == target)) {
        // Speed counts legs per 10 s, whatever their length: at speed 2, t reaches 1 when progress
        // is 0.5, after 5000 ms.
        progress += dt / 10000.0f;
        roles[currentRole]->SetPosition(p.x, p.y);
    } else {
        // Even a stay of 0 lasts until the next update, which calls Arrive.
        stayDuration = points[currentPoint]->stayDuration;
        stayTimer = 0;
    }

    roles[currentRole]->Update(dt);
}

void VeAnimRoleMgr::Arrive(const TVec2& p)
{
    // A role id the file does not have keeps the role that is walking.
    int next = points[currentPoint]->nextRoleId;
    if (GetRole(next)) currentRole = next;
    roles[currentRole]->SetPosition(p.x, p.y);
    roles[currentRole]->Play();

    ++currentPoint;
    from = p;
    if (currentPoint >= static_cast<int>(points.size())) {
        currentPoint = 0;
        roles[currentRole]->SetPosition(home.x, home.y);
        from = home;
    }

    target = points[currentPoint]->pos;
    speed = points[currentPoint]->speedFromPrevPt;
    progress = 0;
}

void VeAnimRoleMgr::Draw()
{
    if (!IsIdle()) roles[currentRole]->Draw();
}
