// The base of the in-window modal dialogs (pause, save and bonus questions,
// chat bubbles). Open dialogs live on VeDialogMgr's stack, which updates the
// top one, draws them all and gives the top one all input.
#pragma once

#include "bwlib/geom.h"
#include "bwlib/str.h"
#include "toolkit/VeTween.h"

class VeImage;

class VeDialog {
public:
    VeDialog() {}
    VeDialog(const str& backgroundPath, const str& dialogPath, const str& name, float x, float y);
    virtual ~VeDialog();
    VeDialog(const VeDialog&) = delete;
    VeDialog& operator=(const VeDialog&) = delete;

    // Both pictures centred at (x, y); each is taken from the asset cache when it
    // is there, else loaded by path.
    void Init(const str& backgroundPath, const str& dialogPath, const str& name, float x, float y);

    // The four alpha tweens (0.98 <-> 1.0) time the pop-in (about 1 s) and the
    // pop-out (about 250 ms).
    virtual void Update(int* dt);
    virtual void Draw();
    // The end of the own pop-out asks the stack to remove this dialog.
    virtual void OnGameMessage(str message);
    virtual void PopIn();
    virtual void PopOut();
    virtual bool IsAnimating();
    // Input handlers answer true when they consumed the event.
    virtual bool OnKeyDown(int key) = 0;
    virtual bool OnKeyUp(int key) = 0;
    virtual bool OnMouseDown(TPoint point) = 0;
    virtual bool OnMouseMove(TPoint point) = 0;
    virtual bool OnMouseHover(TPoint point) = 0;
    virtual bool OnMouseUp(TPoint point) = 0;

    const str& GetDialogName() const { return name; }
    // What the dialog shows, for "look": "dialog=NAME" and its buttons.
    virtual std::string Describe() const { return "dialog=" + name.std(); }
    TVec2 GetPosition() const { return position; }
    const str& GetPopInEffectMsg() const { return popInEffectMsg; }
    const str& GetPopOutEffectMsg() const { return popOutEffectMsg; }

protected:
    VeImage* background = nullptr;
    VeTween popIn;
    VeTween popOut;
    VeImage* dialog = nullptr;
    VeTween popInEffect;
    VeTween popOutEffect;
    str popInEffectMsg;
    str popOutEffectMsg;
    str name;
    TVec2 position;
};
