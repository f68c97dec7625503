/*
 * Builds a dialog from two pictures at one position and times its entry and exit with tweens.
 * PopIn and PopOut only start the tweens; Update advances them, and when the pop-out message
 * reaches OnGameMessage the dialog asks the manager for its removal. The dialog owns both
 * pictures.
 */
#include "toolkit/VeDialog.h"

#include "toolkit/VeAssetMgr.h"
#include "toolkit/VeDialogMgr.h"
#include "toolkit/VeImage.h"

VeDialog::VeDialog(const str& backgroundPath, const str& dialogPath, const str& name_, float x, float y)
{
    Init(backgroundPath, dialogPath, name_, x, y);
}

VeDialog::~VeDialog()
{
    delete background;
    delete dialog;
}

static VeImage* MakePicture(const str& path, float x, float y)
{
    VeImage* image = new VeImage();
    if (VeTexture* cached = VeAssetMgr::GetInstance()->GetTexture(path))
        image->InitFromTexture(cached, x, y, "", 1.0f, true, 0);
    else
        image->InitFromPath(path, x, y, "", 1.0f, true, 0);
    return image;
}

void VeDialog::Init(const str& backgroundPath, const str& dialogPath, const str& name_, float x, float y)
{
    // Init may run again on a built dialog, so the old pictures go first; on a new one both are
    // null, which delete accepts.
    delete background;
    delete dialog;
    background = MakePicture(backgroundPath, x, y);
    dialog = MakePicture(dialogPath, x, y);
    name = name_;
    position = TVec2(x, y);
    // The name keeps broadcasts apart: "pause" gives "pause_popOutEffect", which a dialog of
    // another name ignores.
    popInEffectMsg = name + "_popInEffect";
    popOutEffectMsg = name + "_popOutEffect";
}

void VeDialog::Update(int* dt)
{
    if (!dialog) return;
    // A null or negative dt counts as 0; cast directly, -1 would become a huge unsigned step.
    unsigned step = (dt && *dt > 0) ? static_cast<unsigned>(*dt) : 0u;
    popIn.Update(background, 0.98f, 1.0f, VeTween::kAlpha, "dialogPopIn", step);
    // Four times the step shortens the pop-out: a 16 ms frame counts as 64.
    popOut.Update(background, 1.0f, 0.98f, VeTween::kAlpha, "dialogPopOut", 4 * step);
    popInEffect.Update(dialog, 0.98f, 1.0f, VeTween::kAlpha, popInEffectMsg, step);
    popOutEffect.Update(dialog, 1.0f, 0.98f, VeTween::kAlpha, popOutEffectMsg, 4 * step);
}

void VeDialog::Draw()
{
    if (background) background->Draw();
    if (dialog) dialog->Draw();
}

void VeDialog::OnGameMessage(str message)
{
    if (message == popOutEffectMsg) VeDialogMgr::GetInstance()->BeginPop(this);
}

void VeDialog::PopIn()
{
    popIn.Start(false);
    popInEffect.Start(false);
}

void VeDialog::PopOut()
{
    popOut.Start(false);
    popOutEffect.Start(false);
}

bool VeDialog::IsAnimating()
{
    return popInEffect.IsActive() || popOutEffect.IsActive();
}
