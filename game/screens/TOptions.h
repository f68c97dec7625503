// The window behind the options screen: it gives the layout's sliders and
// toggles the current player's settings, changes the volumes live while the
// sliders move, and offers the script SaveVolumes, OnApply, OnClose (restore
// what was in force when the window opened) and OnReset. Opened from a game in
// progress it plays the menu music, so the music level can be heard.
#pragma once

#include <boost/shared_ptr.hpp>

#include "bwlib/window.h"

class TSound;
class TButton;
class TSlider;

class TOptions : public TWindow {
public:
    TOptions();
    ~TOptions() override;
    static TWindow* Create();
    static TClassId GetFactory() { return &TOptions::Create; }
    str GetTypeName() const override { return "TOptions"; }
    bool IsKindOf(TClassId id) const override;

    void PostChildrenInit(TWindowStyle& style) override;
    bool OnMessage(TMessage* message) override;

    void SaveVolumes();
    void OnApply();
    void OnClose();
    void OnReset();

    // A music level that is not off is never below this.
    static constexpr float kMusicFloor = 0.4f;

    boost::shared_ptr<TSound> GetMusic() const { return music; }

private:
    TButton* FindButton(const char* name) const;
    TSlider* FindSlider(const char* name) const;
    int Player() const;

    float keptSfxVolume;
    float keptMusicVolume;
    int keptMute;
    boost::shared_ptr<TSound> music;
};
