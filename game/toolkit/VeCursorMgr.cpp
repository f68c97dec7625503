/*
 * Keeps one instance, created on first use, that holds a borrowed picture pointer and the last
 * mouse position. A mouse move stores the position and passes it to the picture if one is
 * attached; drawing and visibility calls do nothing without one. The system cursor calls go to the
 * platform and touch no instance state.
 */
#include "toolkit/VeCursorMgr.h"

#include "bwlib/platform.h"
#include "toolkit/VeAssetMgr.h"
#include "toolkit/VeImage.h"

static VeCursorMgr* sInstance = nullptr;

VeCursorMgr* VeCursorMgr::GetInstance()
{
    if (!sInstance) sInstance = new VeCursorMgr();
    return sInstance;
}

void VeCursorMgr::Destroy()
{
    delete sInstance;
    // Without the reset, a later GetInstance would return the deleted manager.
    sInstance = nullptr;
}

str VeCursorMgr::GetObjectName() const
{
    return carried ? carried->GetName() : str();
}

bool VeCursorMgr::OnMouseMove(const TPoint& p)
{
    mouse = TVec2(static_cast<float>(p.x), static_cast<float>(p.y));
    if (carried) carried->SetPosition(mouse.x, mouse.y);
    return true;
}

void VeCursorMgr::SetObjectVisible(bool visible)
{
    if (carried) carried->SetVisible(visible);
}

void VeCursorMgr::Draw()
{
    if (carried) carried->Draw();
}

void VeCursorMgr::ShowCursor(bool show)
{
    if (TPlatform* platform = TPlatform::GetInstance()) platform->ShowCursor(show);
}

void VeCursorMgr::SetRedCursor()
{
    VeTexture* red = VeAssetMgr::GetInstance()->GetTexture("HiddenObject/UI/Cursor/cursor_red");
    TPlatform* platform = TPlatform::GetInstance();
    if (!red || !platform) return;
    platform->SetCursor(red->GetTexture(), TPoint(1, 1), true);
}
