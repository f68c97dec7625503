// The main menu: background, title and box, the push buttons of
// "MainMenu/Data/MainMenu.xml", eight zoom-in pop-ups for the sub-screens, a
// help bubble and the menu music. Its messages lead into the game: a new game
// through the intro movie, or the saved game through the loading screen.
// Building it empties the asset cache and loads the menu's own assets as
// permanent ones.
#pragma once

#include <string>
#include <vector>
#include <boost/shared_ptr.hpp>

#include "bwlib/window.h"
#include "modules/ChatBubbleMgr.h"
#include "toolkit/ButtonStyle.h"
#include "toolkit/VeImage.h"
#include "toolkit/VePopupDialog.h"
#include "toolkit/VeScreenFader.h"

class TSound;
class TXmlNode;
class UiButton;

class TMainMenu : public TWindow {
public:
    enum PendingAction { kPlayIntro = 0, kContinue = 1, kNothing = 2 };
    // The pop-ups in the order they are initialised, updated, drawn and told messages.
    enum Popup { kNewGame, kOptions, kHelp, kChangePlayer, kCredits, kQuit, kHighscore, kSkipIntro, kPopupCount };

    TMainMenu();
    ~TMainMenu() override;
    static TWindow* Create();
    static TClassId GetFactory() { return &TMainMenu::Create; }
    str GetTypeName() const override { return "TMainMenu"; }
    bool IsKindOf(TClassId id) const override;

    void Init(TWindowStyle& style) override;
    void PostChildrenInit(TWindowStyle& style) override;
    void Draw() override;
    void PostDraw() override;
    bool OnTaskAnimate() override;
    bool OnMouseDown(const TPoint& point) override;
    bool OnMouseUp(const TPoint& point) override;
    bool OnMouseMove(const TPoint& point) override;
    // For a play script's "look": the dialog on top (the help bubble with its
    // page and button) and the buttons that take clicks.
    std::string Describe() const override;

    void OnGameMessage(str name);
    void SetWelcomeName();
    // The text of the top modal window's text child of that name ("" when there
    // is none): how the player dialogs over the menu read a typed name.
    str GetWindowText(str child);
    void UpdateContinueButton();
    void EnableButton(const str& name);
    void DisableButton(const str& name);
    void ContinueGame();
    void SwapToModal(const str& path);

    int GetPendingAction() const { return pendingAction; }
    const std::vector<UiButton*>& GetButtons() const { return buttons; }
    UiButton* FindButton(const str& name) const;
    const std::vector<ButtonStyle>& GetStyles() const { return styles; }
    const VePopupDialog& GetPopup(int which) const { return popups[which]; }
    const ChatBubbleMgr& GetChatBubbles() const { return chatBubbles; }
    boost::shared_ptr<TSound> GetMusic() const { return music; }

    // "Style1" .. "Style11" name the styles 0 .. 10; anything else is style 0.
    static int StyleIndex(const str& value);

private:
    void LoadMenu();
    void LoadStyles(TXmlNode* menu);
    void LoadButtons(TXmlNode* menu);
    void OpenPopup(int which);

    int pendingAction = kNothing;
    std::vector<UiButton*> buttons;
    std::vector<ButtonStyle> styles;
    VeImage background, box, title;
    unsigned step = 0;
    unsigned previousTime = 0;
    VeScreenFader fader;
    VePopupDialog popups[kPopupCount];
    boost::shared_ptr<TSound> music;
    ChatBubbleMgr chatBubbles;
};
