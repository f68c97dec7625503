// The chat bubbles of one owner (a module window, the main menu, the pause
// dialog): loaded from a level's "ChatBubbles" section, shown by name, marked
// as seen per player, and leading to a module or chapter when they close.
#pragma once

#include <vector>

#include <boost/shared_ptr.hpp>

#include "bwlib/str.h"

class ChatBubbleDialog;
class NavigationMgr;
class TSound;
class TXmlNode;
class VeScreenFader;

struct BubbleLink {
    ChatBubbleDialog* dialog;  // owned template, never pushed itself
    str targetModuleName;      // empty for none
    int targetChapterNum;      // -1 for none
};

class ChatBubbleMgr {
public:
    ChatBubbleMgr();
    ~ChatBubbleMgr();
    ChatBubbleMgr(const ChatBubbleMgr&) = delete;
    ChatBubbleMgr& operator=(const ChatBubbleMgr&) = delete;

    // Reads level > "ChatBubbles"; a null level or no section loads nothing.
    void Load(TXmlNode* level);
    // Pushes a copy of the named bubble; false when there is none or the current
    // player has seen it.
    bool Show(const str& name);
    bool Contains(const str& name) const;
    bool WasShown(const str& name) const;
    void MarkBubbleShown(const str& name, int value);
    // The end of the active bubble's pop-out: its seen mark and its target.
    void OnGameMessage(const str& message, VeScreenFader* fader, NavigationMgr* navigation);

    bool IsBubbleActive() const { return bubbleActive; }
    // The copy now shown, while the dialog stack still holds it (null otherwise).
    ChatBubbleDialog* GetActive() const;
    const std::vector<BubbleLink*>& GetLinks() const { return links; }

    // The preference key of a seen mark: bubble name + the player's index.
    static str SeenKey(const str& name, int player);

private:
    bool bubbleActive = false;
    std::vector<BubbleLink*> links;
    // The stack owns the shown copy and may delete it without a pop-out (when a
    // dialog closes them all), so its end is recognised by name, never through it.
    ChatBubbleDialog* active = nullptr;
    str activeName;
    bool activeOnce = false;
    boost::shared_ptr<TSound> clickSound;
};
