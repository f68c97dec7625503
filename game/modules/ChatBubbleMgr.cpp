/*
 * Turns a level's bubble entries into template dialogs and runs a shown bubble from its start to
 * its end. Load fills the link list, Show pushes a clone of the matching template onto the dialog
 * stack, and OnGameMessage waits for that clone's pop-out message to store the seen mark and leave
 * for the linked module or chapter. Between Show and that message the manager remembers the
 * clone's address, name and once flag. Seen marks live in the current player's preferences, so
 * they outlast the manager.
 */
#include "modules/ChatBubbleMgr.h"

#include <algorithm>

#include "bwlib/geom.h"
#include "bwlib/prefs.h"
#include "bwlib/sound.h"
#include "bwlib/xml.h"
#include "core/GameScript.h"
#include "core/SaveGameData.h"
#include "core/UserManager.h"
#include "modules/ChatBubbleDialog.h"
#include "modules/ModuleRegistry.h"
#include "modules/NavigationMgr.h"
#include "toolkit/VeAssetMgr.h"
#include "toolkit/VeCursorMgr.h"
#include "toolkit/VeDialogMgr.h"
#include "toolkit/VeScreenFader.h"

namespace {
const char* kClickSound = "HiddenObject/Audio/Sfx/buttonclick.ogg";
const char* kBubblePicture = "HiddenObject/UI/Background/popup";
// Only a module window's fader is updated until it reports black; a bubble's
// target is followed only through that fader.
const char* kModuleFadeInMsg = "screenFadeIn_moduleContainerFader";

// Null without a user manager; WasShown then answers false and MarkBubbleShown drops the mark.
TPrefs* Prefs() {
    UserManager* users = UserManager::GetInstance();
    return users ? users->GetPrefs() : nullptr;
}

int CurrentPlayer() {
    UserManager* users = UserManager::GetInstance();
    return users ? users->GetCurrentUser() : -1;
}
}  // namespace

ChatBubbleMgr::ChatBubbleMgr() {
    VeSound* cached = VeAssetMgr::GetInstance()->GetSound(kClickSound);
    if (cached) clickSound = cached->GetSound();
    if (!clickSound) clickSound = TSound::Get(kClickSound, true, -1);
}

// Frees the templates and their links; a clone still on screen is left to the dialog stack.
ChatBubbleMgr::~ChatBubbleMgr() {
    for (BubbleLink* link : links) {
        delete link->dialog;
        delete link;
    }
}

str ChatBubbleMgr::SeenKey(const str& name, int player) { return name + str::format("%d", player); }

void ChatBubbleMgr::Load(TXmlNode* level) {
    if (!level) return;
    TXmlNode* section = level->GetChild("ChatBubbles");
    if (!section) return;
    section->ResetChildren();
    while (TXmlNode* bubble = section->GetNextChild("Bubble")) {
        str name = bubble->GetAttribute("name");
        TVec2 position(BwClampCoordf(bubble->GetAttribute("posX").to_float()), BwClampCoordf(bubble->GetAttribute("posY").to_float()));
        bool once = bubble->GetAttribute("bubbleUsage") == "once";
        str target = bubble->GetAttribute("targetModuleName");
        int chapter = bubble->GetAttribute("targetChapterNum").to_int();
        // Zero and negative numbers become -1, so the test chapter >= 0 in OnGameMessage passes
        // for chapters from 1 up.
        if (chapter <= 0) chapter = -1;

        std::vector<ChatPage*> pages;
        bubble->ResetChildren();
        while (TXmlNode* data = bubble->GetNextChild("Data")) {
            ChatPage* page = new ChatPage();
            page->text = data->GetAttribute("text");
            page->characterImgPath = data->GetAttribute("characterImgPath");
            page->position = TVec2(BwClampCoordf(data->GetAttribute("posX").to_float()), BwClampCoordf(data->GetAttribute("posY").to_float()));
            pages.push_back(page);
        }
        ChatBubbleDialog* dialog = new ChatBubbleDialog(name, kBubblePicture, position, pages, once);
        links.push_back(new BubbleLink{dialog, target, chapter});
    }

    // A "once" bubble the player has seen does not exist for this visit.
    auto seen = [this](BubbleLink* link) {
        // The predicate frees the link itself, because remove_if leaves unspecified values behind
        // the kept elements and the pointers could not be deleted from there afterwards. It runs
        // once per link, so nothing is freed twice.
        if (!link->dialog->IsOnce() || !WasShown(link->dialog->GetName())) return false;
        delete link->dialog;
        delete link;
        return true;
    };
    links.erase(std::remove_if(links.begin(), links.end(), seen), links.end());
}

bool ChatBubbleMgr::Show(const str& name) {
    BubbleLink* found = nullptr;
    // With duplicate names the first link wins. OnGameMessage searches in the same order and so
    // finds the target belonging to the template shown here.
    for (BubbleLink* link : links)
        if (link->dialog->GetName() == name) {
            found = link;
            break;
        }
    if (!found) return false;
    // This applies to bubbles without the once flag too: one marked through MarkBubbleShown is
    // refused here, although Load keeps its template.
    if (WasShown(name)) return false;

    SendGameMessage("chatBubbleActive");
    bubbleActive = true;
    VeCursorMgr::ShowCursor(true);
    // The template stays, so a bubble that is not "once" can be shown again.
    active = found->dialog->Clone();
    activeName = name;
    activeOnce = active->IsOnce();
    VeDialogMgr::GetInstance()->Push(active);  // pops it in
    return true;
}

ChatBubbleDialog* ChatBubbleMgr::GetActive() const {
    const std::vector<VeDialog*>& stack = VeDialogMgr::GetInstance()->GetStack();
    // The search compares addresses without following them, so a pointer to a bubble the stack has
    // already deleted does no harm here.
    if (!active || std::find(stack.begin(), stack.end(), active) == stack.end()) return nullptr;
    return active;
}

bool ChatBubbleMgr::Contains(const str& name) const {
    for (BubbleLink* link : links)
        if (link->dialog->GetName() == name) return true;
    return false;
}

bool ChatBubbleMgr::WasShown(const str& name) const {
    TPrefs* prefs = Prefs();
    // Just the value 1 counts as seen. Marking a bubble with 0 lets Show accept it again, provided
    // its template was not dropped by an earlier Load.
    return prefs && prefs->GetInt(SeenKey(name, CurrentPlayer()), 0, CurrentPlayer()) == 1;
}

void ChatBubbleMgr::MarkBubbleShown(const str& name, int value) {
    TPrefs* prefs = Prefs();
    if (!prefs) return;
    prefs->SetInt(SeenKey(name, CurrentPlayer()), value, CurrentPlayer(), true);
}

void ChatBubbleMgr::OnGameMessage(const str& message, VeScreenFader* fader, NavigationMgr* navigation) {
    // For a bubble named "intro" the awaited message is "intro_popOutEffect"; the pop-out of
    // another dialog passes by without effect.
    if (!active || message != activeName + "_popOutEffect") return;
    VeCursorMgr::ShowCursor(true);

    str name = activeName;
    str target;
    int chapter = -1;
    for (BubbleLink* link : links)
        if (link->dialog->GetName() == name) {
            target = link->targetModuleName;
            chapter = link->targetChapterNum;
            break;
        }
    // Marked before the checks below, so the bubble counts as seen even when there is nowhere to
    // go or the chapter is refused.
    if (activeOnce) MarkBubbleShown(name, 1);
    // Clearing the pointer also makes a repeated pop-out message stop at the first test.
    active = nullptr;  // the dialog stack deletes the bubble
    bubbleActive = false;

    // Owners without exits (the main menu, the pause dialog) or without the
    // module's fader cannot leave the screen; their bubbles just close.
    if (!navigation || !fader || fader->GetFadeInMsg() != kModuleFadeInMsg) return;
    // A chapter takes precedence over a plain module target. With target "attic" and chapter 3 the
    // call is GoToChapter("attic", 3); with chapter -1 it is GoToModule("attic"); with neither the
    // bubble just closes.
    if (chapter >= 0) {
        // A chapter that cannot be opened is refused before anything is saved;
        // otherwise the module's save and the new place are one commit.
        ModuleRegistry& registry = ModuleRegistry::GetInstance();
        if (!registry.CanEnterChapter(target, chapter)) return;
        // Stays open until the end of this block, so it must be declared before the message is
        // sent for both calls to fall inside it.
        SaveGameData::Transaction transaction;
        SendGameMessage("moveToNextChapter");
        registry.GoToChapter(target, chapter, *fader);
    } else if (!target.empty()) {
        navigation->GoToModule(target, *fader);
    }
}
