// The panel at the bottom of a hidden-object scene: the list of objects still
// to find (a shared category shows its count) and the names found (greyed), the
// score, the hint button (an animation that charges and can be clicked when
// full), the pause button, the collection pot's glow that flashes at each find,
// and the buttons the hidden-object window adds (help, inventory). It parks the
// inventory bar below the screen and updates and draws it; the bar slides up
// over the list when the player asks for it.
//
// The level manager draws it in three calls: DrawFrame, DrawItemList, Draw.
#pragma once

#include <memory>
#include <vector>

#include <boost/shared_ptr.hpp>

#include "bwlib/geom.h"
#include "bwlib/str.h"
#include "hog/HogItemLabel.h"
#include "toolkit/ButtonStyle.h"
#include "toolkit/UiButton.h"
#include "toolkit/VeAnim.h"
#include "toolkit/VeImage.h"
#include "toolkit/VeTextLabel.h"
#include "toolkit/VeTween.h"

class TSound;
class TTextGraphic;

class HogItemPanel {
public:
    HogItemPanel();
    ~HogItemPanel();
    HogItemPanel(const HogItemPanel&) = delete;
    HogItemPanel& operator=(const HogItemPanel&) = delete;

    // listImages is not read.
    void SetItemLists(const std::vector<str>& listNames, const std::vector<str>& listCategories,
                      const std::vector<int>& listStates, const std::vector<str>& listImages);
    void LayoutLabels();
    void CentreLabels();
    void OnItemFound(const str& listName, const str& imagePath);
    void StartGlow() { glowIn.Start(false); }
    // Empty and stopped: nothing is left to find.
    void ResetHintAnim();
    void UpdateScoreText();
    // The frame's opaque pixels: a click there is never a miss.
    bool HitTest(const TPoint& point) const;

    void Update(unsigned dt);
    void DrawFrame();
    void DrawItemList();
    void Draw();
    void OnMouseDown(const TPoint& point);
    void OnMouseUp(const TPoint& point);
    void OnMouseMove(const TPoint& point);
    void OnGameMessage(const str& message);
    // The hint button's charge, for the next scene and for Continue.
    void SaveHintFrame() const;

    void AddButton(const str& name, TVec2 position, const str& labelStringId, ButtonStyle* style,
                   const str& message, bool enabled);
    // Buttons named nameA or nameB show the text nameB as their label.
    void UpdateButton(const str& nameA, const str& nameB);

    // Read access for the window and tests.
    const std::vector<str>& GetNames() const { return names; }
    const std::vector<int>& GetCounts() const { return counts; }
    const std::vector<HogItemLabel>& GetPending() const { return pending; }
    const std::vector<HogItemLabel>& GetFound() const { return found; }
    float GetListWidth() const { return listWidth; }
    const VeAnim& GetHintAnim() const { return hintAnim; }
    const UiButton* FindButton(const str& name) const;
    const VeTextLabel& GetScoreLabel() const { return scoreLabel; }
    // Without a saved frame a new player starts here (the button is then
    // nearly full); a saved frame the animation does not have reads as its last.
    static const int kDefaultHintFrame = 75;
    // The words the list shows for a name: the string table's "hogItem_" entry
    // when there is one (objects whose names other parts of the game match,
    // such as the lid's gems), else the name itself.
    static str ShownName(const str& name);

private:
    str LabelText(const HogItemLabel& label) const;

    TTextGraphic* listText = nullptr;  // owned
    str listFont = "HiddenObject/UI/Font/times.mvec";
    unsigned listFontSize = 17;
    unsigned startX = 120, startY = 540, rowGap = 30;
    std::vector<str> names;
    std::vector<int> counts;
    std::vector<str> images;
    std::vector<str> foundAtLoad;
    std::vector<HogItemLabel> pending;
    std::vector<HogItemLabel> found;
    float listWidth = 0;
    VeImage frame, frameMask, potGlow, scoreImage;
    VeTextLabel scoreLabel;
    VeTween glowIn, glowOut;
    ButtonStyle pauseStyle;
    UiButton pauseButton;
    VeAnim hintAnim;
    boost::shared_ptr<TSound> hintUnavailableSound, hintReadySound;
    std::vector<UiButton*> buttons;  // owned
};
