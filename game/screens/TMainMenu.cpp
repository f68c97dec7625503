/*
 * Runs the main menu: it fills the asset cache, builds styles, buttons and help bubbles from an
 * XML file, and turns button messages into pop-ups or a change of screen. A button or a script
 * sends a name to OnGameMessage, which first passes it to the modules, bubbles, dialogs and
 * pop-ups and then acts on it. Leaving the menu takes two steps: the message sets pendingAction,
 * and a later OnTaskAnimate carries it out. While the fade runs mouse input is swallowed, and an
 * open dialog on the stack takes both the mouse and the frame time from the rest of the menu.
 */
#include "screens/TMainMenu.h"

#include "bwlib/geom.h"
#include "bwlib/controls.h"
#include "bwlib/render.h"
#include "bwlib/sound.h"
#include "bwlib/xml.h"
#include "core/GameScript.h"
#include "core/LuaBinding.h"
#include "core/LuaQuote.h"
#include "core/SaveGameData.h"
#include "core/TopModal.h"
#include "core/UserManager.h"
#include "modules/InventoryBar.h"
#include "modules/ModuleRegistry.h"
#include "screens/PlainText.h"
#include "toolkit/Render2dScope.h"
#include "toolkit/UiButton.h"
#include "toolkit/VeAssetMgr.h"
#include "toolkit/VeDialog.h"
#include "toolkit/VeDialogMgr.h"

namespace {

const char* const kMusicPath = "HiddenObject/Audio/Music/mainmenumusic.ogg";

// Whole paths, unlike the two button lists below, whose names get the button folder put in front
// in the constructor.
const char* const kMenuTextures[] = {"MainMenu/Images/mainMenuBg", "MainMenu/Images/mainmenu_box",
                                     "MainMenu/Images/title"};
const char* const kButtonTextures[] = {
    "mainmenu_but_normal", "mainmenu_but_over", "mainmenu_but_click", "mainmenu_but_disabled",
    "but_normal", "but_over", "but_click", "but_disabled", "NewGameNormal", "NewGameOver", "QuitNormal",
    "QuitOver", "ContinueNormal", "ContinueOver", "OptionsNormal", "OptionsOver", "ChangeNormal",
    "ChangeOver", "CreditsNormal", "CreditsOver", "HelpNormal", "HelpOver"};
const char* const kDialogTexture = "HiddenObject/Image/dialog_bg";
const char* const kMoreButtonTextures[] = {"HighscoresNormal", "HighscoresOver", "uiButtonNormal",
                                           "uiButtonOver", "pausebuttonnormal", "pausebuttonmouseover",
                                           "pausebuttonclick",
                                           // The puzzles' buttons on the scene HUD.
                                           "hudPlateNormal", "hudPlateOver",
                                           // The save and bonus dialogs' check box takes its pictures
                                           // from the cache in every chapter.
                                           "checkbox0", "checkbox1"};
const char* const kSounds[] = {"HiddenObject/Audio/Sfx/screenpopup.ogg", "HiddenObject/Audio/Sfx/buttonclick.ogg",
                               "HiddenObject/Audio/Sfx/buttonrollover.ogg"};

struct PopupSpec {
    const char* name;
    const char* image;
    const char* script;
};
// The rows are picked by the same constants that OpenPopup takes, such as kNewGame or kQuit, so a
// row may not move without its constant. A missing row would leave null strings for LoadMenu to
// pass on.
const PopupSpec kPopups[TMainMenu::kPopupCount] = {
    {"newgame", "HiddenObject/UI/Background/small_popup", "HiddenObject/Script/resetyesno.lua"},
    {"optionsinmainmenu", "HiddenObject/UI/background/options_box", "HiddenObject/Script/options.lua"},
    {"helpinmainmenu", "HiddenObject/UI/background/small_popup", "HiddenObject/Script/help.lua"},
    {"changePlayer", "HiddenObject/UI/Background/sel_player_window", "HiddenObject/Script/chooseplayer.lua"},
    {"credits", "HiddenObject/UI/Background/CreditsScreenBg", "HiddenObject/Script/credits.lua"},
    {"quit", "HiddenObject/UI/Background/small_popup", "HiddenObject/Script/quitverify.lua"},
    {"highscore", "HiddenObject/UI/Background/sel_player_window", "HiddenObject/Script/hiscore.lua"},
    {"skipintroOk", "HiddenObject/UI/Background/small_popup", "HiddenObject/Script/introMovieDialog.lua"},
};

// An element the file lacks reads as an empty node, so every attribute is "".
TXmlNode* ChildOrEmpty(TXmlNode* node, const char* name)
{
    // One node is shared by every failed lookup, so callers may only read from the result. A null
    // parent gives the same empty node as a missing child.
    static TXmlNode empty;
    TXmlNode* child = node ? node->GetChild(name) : nullptr;
    return child ? child : &empty;
}

}  // namespace

TWindow* TMainMenu::Create() { return new TMainMenu(); }

// The address of a class's Create function serves as its id, so the window answers to its own id
// and to that of TWindow.
bool TMainMenu::IsKindOf(TClassId id) const { return id == &TMainMenu::Create || id == TWindow::ClassId(); }

TMainMenu::TMainMenu() : fader("mainmenu")
{
    VeAssetMgr* cache = VeAssetMgr::GetInstance();
    // The cache is emptied before anything is loaded. Done later, it would throw out the menu's
    // own textures and sounds.
    cache->UnloadAll();
    ModuleRegistry::GetInstance().PauseMusic();

    const str buttonFolder = "HiddenObject/UI/Button/";
    for (const char* path : kMenuTextures) cache->LoadTexture(TextureEntry(path, true));
    for (const char* name : kButtonTextures) cache->LoadTexture(TextureEntry(buttonFolder + name, true));
    cache->LoadTexture(TextureEntry(kDialogTexture, true));
    for (const char* name : kMoreButtonTextures) cache->LoadTexture(TextureEntry(buttonFolder + name, true));
    for (const char* path : kSounds) cache->LoadSound(SoundEntry(path, true, true));
    cache->LoadSound(SoundEntry(kMusicPath, false, true));

    background.InitFromTexture(cache->GetTexture("MainMenu/Images/mainMenuBg"), 400, 300, "", 1.0f, true, 0);
    box.InitFromTexture(cache->GetTexture("MainMenu/Images/mainmenu_box"), 400, 375.5f, "", 1.0f, true, 0);
    title.InitFromTexture(cache->GetTexture("MainMenu/Images/title"), 403.5f, 87, "", 1.0f, true, 0);

    if (UserManager* users = UserManager::GetInstance()) {
        // Tells the user manager that the menu is up. The skipintroOk message takes this flag back
        // before the story starts.
        users->SetMainMenu(true);
        users->SetPauseScreenDisabled(true);
    }

    LoadMenu();

    // The menu holds its own share of the music: the cache may be emptied under it.
    if (VeSound* cached = cache->GetSound(kMusicPath)) music = cached->GetSound();
    pendingAction = kNothing;
}

TMainMenu::~TMainMenu()
{
    // The script functions bound in Init point at this window, so they are released before its
    // members go. Otherwise a later SendGameMessage would call into a deleted object.
    if (lua_State* L = GameLuaState()) UnbindLuaObject(L, this);
    // The buttons were made with new in LoadButtons and belong to this window alone.
    for (UiButton* button : buttons) delete button;
    buttons.clear();
    if (music) music->Kill();
}

// Styles come before buttons because each button keeps to a style looked up in the finished list.
// If the file has no MainMenu element, menu is null: LoadStyles and LoadButtons return at once,
// and the pop-ups are still set up from the fixed table.
void TMainMenu::LoadMenu()
{
    TXmlNode doc;
    doc.ParseFile("MainMenu/Data/MainMenu.xml");
    TXmlNode* menu = doc.GetChild("MainMenu");
    LoadStyles(menu);
    LoadButtons(menu);
    chatBubbles.Load(menu);
    for (int i = 0; i < kPopupCount; ++i)
        popups[i].Init(kPopups[i].name, kPopups[i].image, 400, 300, kPopups[i].script);
}

void TMainMenu::LoadStyles(TXmlNode* menu)
{
    TXmlNode* list = menu ? menu->GetChild("ButtonStyles") : nullptr;
    if (!list) return;
    // Starts the walk from the first child, since GetNextChild moves on from where the last search
    // stopped.
    list->ResetChildren();
    while (TXmlNode* node = list->GetNextChild("Style")) {
        ButtonStyle style;
        // Through ChildOrEmpty a style without an ImagePaths, Sounds or Font element is still
        // added, with empty strings in those fields, so the later styles keep their positions in
        // the list.
        TXmlNode* images = ChildOrEmpty(node, "ImagePaths");
        style.image[0] = images->GetAttribute("MouseNormalPath");
        style.image[1] = images->GetAttribute("MouseOverPath");
        style.image[2] = images->GetAttribute("MouseDownPath");
        style.image[3] = images->GetAttribute("MouseDisabledPath");
        TXmlNode* sounds = ChildOrEmpty(node, "Sounds");
        style.clickSound = sounds->GetAttribute("MouseClickedSFX");
        style.rolloverSound = sounds->GetAttribute("MouseOverSFX");
        TXmlNode* font = ChildOrEmpty(node, "Font");
        style.fontPath = font->GetAttribute("path");
        style.fontSize = font->GetAttribute("size").to_int();
        style.r = font->GetAttribute("r").to_int();
        style.g = font->GetAttribute("g").to_int();
        style.b = font->GetAttribute("b").to_int();
        style.labelYOffset = font->GetAttribute("fontOffset").to_int();
        styles.push_back(style);
    }
}

// Turns a style name into a list position: "Style1" gives 0 and "Style11" gives 10. Any other
// text, such as "Style12" or an empty attribute, gives 0. The result can still lie past the end of
// the list, which LoadButtons checks.
int TMainMenu::StyleIndex(const str& value)
{
    for (int i = 1; i <= 11; ++i)
        if (value == str::format("Style%d", i)) return i - 1;
    return 0;
}

void TMainMenu::LoadButtons(TXmlNode* menu)
{
    TXmlNode* list = menu ? menu->GetChild("MenuButtons") : nullptr;
    if (!list) return;
    list->ResetChildren();
    while (TXmlNode* node = list->GetNextChild("Button")) {
        // A style the file does not define falls back to the first; without any
        // style there is nothing to draw the button with.
        if (styles.empty()) continue;
        int index = StyleIndex(node->GetAttribute("style"));
        // With four styles loaded, "Style7" gives 6, which is past the end, so the button takes
        // style 0.
        if (index >= static_cast<int>(styles.size())) index = 0;

        // A target path wins over a message: sendMessage is read only when targetPath is empty. A
        // button starts enabled only if its attribute is exactly "true", so a missing attribute
        // leaves it disabled.
        const str target = node->GetAttribute("targetPath");
        UiButton* button = new UiButton();
        // The button receives a pointer into the styles vector. The vector must not grow or shrink
        // once buttons exist, because moving its elements would leave those pointers dangling.
        button->Init(node->GetAttribute("name"),
                     TVec2(BwClampCoordf(node->GetAttribute("posX").to_float()), BwClampCoordf(node->GetAttribute("posY").to_float())),
                     node->GetAttribute("label"), &styles[index], target,
                     target.empty() ? node->GetAttribute("sendMessage") : str(), false,
                     node->GetAttribute("enabled") == "true" ? UiButton::kNormal : UiButton::kDisabled,
                     node->GetAttribute("rot").to_int(), BwClampCoordf(node->GetAttribute("offSetX").to_float()),
                     BwClampCoordf(node->GetAttribute("offSetY").to_float()));
        buttons.push_back(button);
    }
}

void TMainMenu::Init(TWindowStyle& style)
{
    // From here on the scripts' SendGameMessage reaches this window, which is how other windows
    // and dialogs send it names. The destructor undoes the bindings.
    if (lua_State* L = GameLuaState()) {
        BindLuaMethod(L, "SendGameMessage", this, &TMainMenu::OnGameMessage);
        BindLuaMethod(L, "SetWelcomeName", this, &TMainMenu::SetWelcomeName);
        BindLuaMethod(L, "GetWindowText", this, &TMainMenu::GetWindowText);
    }
    UpdateContinueButton();
    StartWindowAnimation(16, true, true, false);
    if (TModalWindow* modal = FindParentModal()) modal->SetDefaultFocus(this);
    TWindow::Init(style);
    // Taken after the window clock was started, so the first step in OnTaskAnimate covers only the
    // time since this point.
    previousTime = GetWindowAnim();
    // Until this fade is over, the three mouse handlers swallow their events.
    fader.Start(VeScreenFader::kFromBlack);
    if (music) music->Play(true);
}

// The welcome text and the change-player control are child windows, so they are looked up here,
// once the children exist, and not in Init.
void TMainMenu::PostChildrenInit(TWindowStyle& style)
{
    SetWelcomeName();
    // Has to follow SetWelcomeName, which ends in UpdateContinueButton and would switch the button
    // on again for a player whose game is completed.
    if (SaveGameData::GetInstance().IsGameCompleted()) DisableButton("continue");
    TWindow::PostChildrenInit(style);
}

// Gives the first button of that name, or null. EnableButton and DisableButton do not use it: they
// change every button with the name and do nothing when there is none.
UiButton* TMainMenu::FindButton(const str& name) const
{
    for (UiButton* button : buttons)
        if (button->GetName() == name) return button;
    return nullptr;
}

void TMainMenu::EnableButton(const str& name)
{
    for (UiButton* button : buttons)
        if (button->GetName() == name) button->SetNormal();
}

void TMainMenu::DisableButton(const str& name)
{
    for (UiButton* button : buttons)
        if (button->GetName() == name) button->Disable();
}

// Continue depends on the current player's save, so this runs again whenever the player may have
// changed: from SetWelcomeName and on the choosePlayerOk message.
void TMainMenu::UpdateContinueButton()
{
    if (SaveGameData::GetInstance().IsNewUser())
        DisableButton("continue");
    else
        EnableButton("continue");
}

// Scripts can call this too, so it may run many times and sets the whole state afresh on each
// call. Only the 0x100 bit of the child flags is changed and the others are kept.
void TMainMenu::SetWelcomeName()
{
    UserManager* users = UserManager::GetInstance();
    // A missing user manager counts the same as having no players.
    const bool anyPlayer = users && users->GetNumUsers() > 0;
    // Without players the two are switched off; the first player made (the
    // name dialog over the menu) switches them on again.
    for (const char* name : {"welcome", "changeplayer"})
        if (TWindow* child = GetChildWindow(name, -1))
            child->SetFlags(anyPlayer ? (child->GetFlags() | 0x100u) : (child->GetFlags() & ~0x100u));
    // The class is checked before the cast, as a layout could use the name for another kind of
    // window. PlainText keeps a "<" in a player's name from being read as markup. With no players
    // the old text stays.
    if (anyPlayer)
        if (TWindow* child = GetChildWindow("welcome", -1))
            if (child->IsKindOf(TText::ClassId()))
                static_cast<TText*>(child)->SetText(PlainText(users->GetCurrentUserName()));
    UpdateContinueButton();
}

// Searches the top modal window, not the menu itself, so a script can read a text from a dialog
// lying over the menu. A missing child, or one that is not a text, gives an empty string.
str TMainMenu::GetWindowText(str child)
{
    TWindow* top = TopModalWindow();
    TWindow* window = top ? top->GetChildWindow(child, -1) : nullptr;
    return (window && window->IsKindOf(TText::ClassId())) ? static_cast<TText*>(window)->GetText() : str();
}

bool TMainMenu::OnTaskAnimate()
{
    InvalidateScreen();
    const unsigned now = GetWindowAnim();
    // The clock is advanced before the dialog check below. The first step after a dialog closes is
    // therefore one frame long, say 1016 - 1000 = 16, and not the whole time the dialog was open.
    step = now - previousTime;
    previousTime = now;

    VeDialogMgr* dialogs = VeDialogMgr::GetInstance();
    // An open dialog holds everything else still: buttons, pop-ups, the fade and also a pending
    // action, which waits until the stack is empty.
    if (!dialogs->IsEmpty()) {
        int dt = static_cast<int>(step);
        dialogs->Update(&dt);
        return true;
    }
    for (UiButton* button : buttons) button->Update(step);
    for (VePopupDialog& popup : popups) popup.Update(step);
    fader.Update(step);

    // The change of screen happens here and not in OnGameMessage, so it does not run inside the
    // button or script call that sent the message.
    if (pendingAction == kPlayIntro) {
        pendingAction = kNothing;  // the swap is asked for once
        SwapToModal("HiddenObject/Script/storyPlayer.lua");
    }
    else if (pendingAction == kContinue)
        ContinueGame();
    return true;
}

void TMainMenu::Draw()
{
    Render2dScope pass;
    TRenderer::FillRect(GetScreenRect(), TColor(0, 0, 0, 1));
    background.Draw();
    title.Draw();
    // The highscore button is left out of this pass and drawn after the box, which would otherwise
    // cover it where the two overlap.
    for (UiButton* button : buttons)
        if (button->GetName() != "highscore") button->Draw();
    box.Draw();
    for (UiButton* button : buttons)
        if (button->GetName() == "highscore") button->Draw();
}

// The rest of the menu's picture goes over its child windows (the welcome
// line), so pop-ups and the fade cover them as they cover the menu.
void TMainMenu::PostDraw()
{
    Render2dScope pass;
    // Later drawing covers earlier, so the pop-ups lie over the stacked dialogs and the fade comes
    // last to cover both.
    VeDialogMgr::GetInstance()->Draw();
    for (VePopupDialog& popup : popups) popup.Draw();
    fader.Draw();
}

bool TMainMenu::OnMouseDown(const TPoint& point)
{
    if (fader.IsFading()) return true;
    VeDialogMgr* dialogs = VeDialogMgr::GetInstance();
    // With a dialog open the event goes to the stack alone, so the menu buttons under it cannot be
    // pressed. OnMouseUp and OnMouseMove follow the same order: fade, dialogs, buttons.
    if (!dialogs->IsEmpty()) {
        dialogs->OnMouseDown(point);
        return true;
    }
    for (UiButton* button : buttons) button->OnMouseDown(point);
    return true;
}

bool TMainMenu::OnMouseUp(const TPoint& point)
{
    if (fader.IsFading()) return true;
    VeDialogMgr* dialogs = VeDialogMgr::GetInstance();
    if (!dialogs->IsEmpty()) {
        dialogs->OnMouseUp(point);
        return true;
    }
    // Stops at the first button that takes the release, so overlapping buttons cannot both act on
    // one click. Presses and moves go to every button instead, letting each keep its own state up
    // to date.
    for (UiButton* button : buttons)
        if (button->OnMouseUp(point)) break;
    return true;
}

bool TMainMenu::OnMouseMove(const TPoint& point)
{
    if (fader.IsFading()) return true;
    VeDialogMgr* dialogs = VeDialogMgr::GetInstance();
    if (!dialogs->IsEmpty()) {
        dialogs->OnMouseMove(point);
        return true;
    }
    for (UiButton* button : buttons) button->OnMouseMove(point);
    return true;
}

// Tells the top dialog and the buttons that are not disabled, joined by ";". With no dialog and no
// enabled button the text is "dialog=- buttons=-".
std::string TMainMenu::Describe() const
{
    VeDialog* dialog = VeDialogMgr::GetInstance()->GetTop();
    std::string told = dialog ? dialog->Describe() : std::string("dialog=-");
    std::string enabled;
    for (const UiButton* button : buttons)
        if (button->GetState() != UiButton::kDisabled) enabled += (enabled.empty() ? "" : ";") + button->Describe();
    return told + " buttons=" + (enabled.empty() ? std::string("-") : enabled);
}

void TMainMenu::OpenPopup(int which)
{
    // A pop-up still in its animation is left alone, so a quick second click does not start the
    // zoom over. The index must be one of the pop-up constants, as it is used unchecked.
    if (!popups[which].IsAnimating()) popups[which].StartZoomIn();
}

void TMainMenu::OnGameMessage(str name)
{
    // The other listeners hear every name first, including names the menu itself has no branch
    // for. Pop-ups hear a message before a branch below opens one, so a pop-up meets the message
    // that opens it in its earlier state.
    ModuleRegistry::GetInstance().OnGameMessage(name, fader.GetFadeInMsg(), nullptr);
    chatBubbles.OnGameMessage(name, &fader, nullptr);
    VeDialogMgr::GetInstance()->BroadcastMessage(name);
    for (VePopupDialog& popup : popups) popup.OnGameMessage(name);

    SaveGameData& save = SaveGameData::GetInstance();
    if (name == "newGame") {
        // A new player has nothing to lose and goes straight to the intro question. Anyone else
        // sees the new-game pop-up first, and the profile is reset only when "resetgame" arrives,
        // which then leads to the same intro question.
        OpenPopup(save.IsNewUser() ? kSkipIntro : kNewGame);
    } else if (name == "resetgame") {
        if (UserManager* users = UserManager::GetInstance()) users->ResetCurrentProfile();
        OpenPopup(kSkipIntro);
    } else if (name == "continue") {
        // The child windows go at once, while the game itself is loaded by ContinueGame from
        // OnTaskAnimate.
        DestroyAllChildren();
        pendingAction = kContinue;
    } else if (name == "options") {
        OpenPopup(kOptions);
    } else if (name == "help") {
        // Help is a chat bubble rather than a pop-up, and a request is dropped while a bubble is
        // already showing.
        if (!chatBubbles.IsBubbleActive()) chatBubbles.Show("mainMenuHelpDialog");
    } else if (name == "choosePlayer") {
        OpenPopup(kChangePlayer);
    } else if (name == "credits") {
        OpenPopup(kCredits);
    } else if (name == "quitVerify") {
        OpenPopup(kQuit);
    } else if (name == "highscore") {
        OpenPopup(kHighscore);
    } else if (name == "choosePlayerOk") {
        UpdateContinueButton();
    } else if (name == "skipintroOk") {
        // Both pop-ups on the way to a new game are hidden, whichever path led here. The story is
        // then started from OnTaskAnimate through kPlayIntro.
        popups[kSkipIntro].SetVisible(false);
        popups[kNewGame].SetVisible(false);
        if (UserManager* users = UserManager::GetInstance()) users->SetMainMenu(false);
        DestroyAllChildren();
        pendingAction = kPlayIntro;
    }
}

// Restores the saved game and then opens the loading screen. The chapter, start module, inventory
// and screen state are all in place before the swap at the end, so the loading screen finds them
// ready.
void TMainMenu::ContinueGame()
{
    // Cleared first so that the next frame does not load the game a second time.
    pendingAction = kNothing;
    ModuleRegistry& registry = ModuleRegistry::GetInstance();
    SaveGameData& save = SaveGameData::GetInstance();
    registry.LoadAllCompleted();

    // Must come before the name and number of the screen are read from the save.
    save.LoadCurrentScreen();
    const str screen = save.CurrentScreenName();
    // A saved game always names a chapter; a store without one starts at the first.
    int chapter = save.CurrentScreenNum();
    // A stored 0 becomes 1, while a stored 3 stays 3.
    if (chapter < 1) chapter = 1;

    // The registry counts chapters from 1, as the loading screen passes them.
    registry.SelectChapter(chapter);
    // The asset cache gets the same corrected number as the registry, so both work on one chapter.
    VeAssetMgr::GetInstance()->SetChapter(chapter);
    registry.SetStartModule(screen);

    // The bar is emptied before the saved items go in, so items left from an earlier game do not
    // mix with them.
    InventoryBar::GetInstance()->RemoveAllItems();
    save.LoadInventory();
    InventoryBar::GetInstance()->RestoreFrom(save.Inventory());
    save.LoadScreenState(screen);

    SwapToModal(registry.GetLuaPath("LoadingBarWindow"));
}

// The swap is a script function. LuaCall builds the call text from the function's name and the
// path, and the result runs in the game's Lua state.
void TMainMenu::SwapToModal(const str& path)
{
    RunGameLua(LuaCall("SwapToModal", path));
}
