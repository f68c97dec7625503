/*
 * Drives four tweens over two images: the dialog's scale and the dim's alpha, each with an in and
 * an out. A finished zoom-in comes back through OnGameMessage as a flag, which Update turns into
 * the DoModal call once the tweens have stepped.
 */
#include "toolkit/VePopupDialog.h"

#include "bwlib/sound.h"
#include "core/LuaQuote.h"
#include "toolkit/VeAssetMgr.h"
#include "toolkit/VeScriptHost.h"

VePopupDialog::VePopupDialog(const str& name, const str& dialogPath, float x, float y, const str& modalName_)
{
    Init(name, dialogPath, x, y, modalName_);
}

void VePopupDialog::Init(const str& name, const str& dialogPath, float x, float y, const str& modalName_)
{
    click = TSound::Get("HiddenObject/Audio/Sfx/buttonclick.ogg", false, 1000);
    if (VeTexture* cached = VeAssetMgr::GetInstance()->GetTexture(dialogPath))
        dialog.InitFromTexture(cached, x, y, "", 1.0f, true, 0);
    else
        dialog.InitFromPath(dialogPath, x, y, "", 1.0f, true, 0);
    dialog.SetScale(0.0f);
    modalName = modalName_;
    zoomInMsg = name + "dialogZoomIn";
    zoomOutMsg = "dialogZoomOut";
    dim.InitFromTexture(VeAssetMgr::GetInstance()->GetTexture("HiddenObject/Image/dialog_bg"), 400, 300, "", 1.0f,
                        true, 0);
    dim.SetAlpha(0.0f);
}

void VePopupDialog::StartZoomIn()
{
    zoomIn.Start(false);
    dimIn.Start(false);
}

void VePopupDialog::StartZoomOut()
{
    zoomOut.Start(false);
    dimOut.Start(false);
}

void VePopupDialog::Update(unsigned dt)
{
    // A tween needs a total step of about 1000, so 5 * dt opens in about 200 ms and 4 * dt closes
    // in about 250 ms.
    zoomIn.Update(&dialog, 0.0f, 1.0f, VeTween::kScale, zoomInMsg, 5 * dt);
    zoomOut.Update(&dialog, 1.0f, 0.0f, VeTween::kScale, zoomOutMsg, 4 * dt);
    dimIn.Update(&dim, 0.0f, 1.0f, VeTween::kAlpha, "transparentBgFadeIn", 5 * dt);
    dimOut.Update(&dim, 1.0f, 0.0f, VeTween::kAlpha, "transparentBgFadeOut", 4 * dt);
    if (zoomInDone) {
        zoomInDone = false;
        VeScriptHost::Run(LuaCall("DoModal", modalName));
        closing = false;
    }
}

void VePopupDialog::Draw()
{
    dim.Draw();
    dialog.Draw();
}

void VePopupDialog::OnGameMessage(str message)
{
    if (message == zoomInMsg) {
        zoomInDone = true;
    } else if (message == zoomOutMsg || message == "dialogPopOut") {
        // The zoom-out announces its own end with zoomOutMsg too; with closing already set, that
        // message cannot start it again.
        if (closing) return;
        if (click) click->Play(false);
        StartZoomOut();
        closing = true;
    }
}
