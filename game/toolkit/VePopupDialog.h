// A picture that zooms in over a dimmed screen and, once fully shown, opens a
// framework modal window by name. The next "dialogZoomOut" or "dialogPopOut"
// (the opened window closing) zooms it back out. Owners embed it by value.
#pragma once

#include <boost/shared_ptr.hpp>

#include "bwlib/str.h"
#include "toolkit/VeImage.h"
#include "toolkit/VeTween.h"

class TSound;

class VePopupDialog {
public:
    VePopupDialog() {}
    VePopupDialog(const str& name, const str& dialogPath, float x, float y, const str& modalName);
    virtual ~VePopupDialog() {}

    // The dim is the cached "HiddenObject/Image/dialog_bg"; without it the screen
    // is simply not dimmed.
    virtual void Init(const str& name, const str& dialogPath, float x, float y, const str& modalName);
    virtual void Update(unsigned dt);
    virtual void Draw();
    virtual void OnGameMessage(str message);
    virtual void StartZoomIn();
    virtual void StartZoomOut();

    void SetVisible(bool visible) { dialog.SetVisible(visible); }
    bool IsAnimating() const { return zoomIn.IsActive() || dimOut.IsActive(); }
    // False while the opened modal window is showing.
    bool IsClosing() const { return closing; }
    const str& GetZoomInMsg() const { return zoomInMsg; }
    const VeImage& GetDialog() const { return dialog; }
    const VeImage& GetDim() const { return dim; }

protected:
    VeImage dim;
    VeImage dialog;
    VeTween zoomIn;
    VeTween zoomOut;
    VeTween dimIn;
    VeTween dimOut;
    boost::shared_ptr<TSound> click;
    str modalName;
    str zoomInMsg;
    str zoomOutMsg;
    bool zoomInDone = false;
    bool closing = true;
};
