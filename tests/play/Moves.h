// The moves every chapter's run is made of, each a few clicks decided from what
// the screen shows: closing bubbles, walking through exits, pressing a scene
// button, putting an item from the bar onto the scene, finding everything a
// hidden-object scene lists, saving to the menu and continuing.
#pragma once

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "Levels.h"
#include "Player.h"

namespace play {

const Point kMenuNewGame = {400, 228}, kMenuContinue = {400, 285};

inline void Require(bool ok, const std::string& why, Player& p)
{
    if (!ok) throw Stuck(why + "; the screen shows:\n" + p.Last().Text());
}

// Closes every bubble that is open or opens within settleMs: each page's
// button once the bubble has popped in. Returns the pages closed.
inline int CloseBubbles(Player& p, int settleMs = 1200)
{
    int pages = 0;
    for (int quiet = 0; quiet <= settleMs;) {
        Look look = p.See();
        if (!look.Bubble()) {
            p.Wait(200);
            quiet += 200;
            continue;
        }
        const std::vector<Spot> button = look.Spots("button");
        Require(!button.empty(), "a bubble without its button", p);
        p.Wait(900).Click(button[0].at, 400);
        ++pages;
        quiet = 0;
        Require(pages < 60, "a bubble that does not close", p);
    }
    return pages;
}

// The module on screen (the top window when it is a scene).
inline std::string Here(Player& p)
{
    const std::string module = p.See().Get("module");
    return module.empty() ? p.Last().top : module;
}

// The scarabs the scene on screen shows, picked up (when the player takes them).
inline int PickScarabs(Player& p)
{
    if (!p.takeScarabs) return 0;
    int picked = 0;
    for (const Spot& s : p.See().Spots("objects"))
        if (s.kind == "scarab") {
            p.Click(s.at, 250);
            ++picked;
        }
    if (picked) {
        p.Wait(2600);
        CloseBubbles(p, 600);
    }
    return picked;
}

// From the scene on screen through exits to target, each scene's bubbles
// closed and its scarabs picked up.
inline void WalkTo(Player& p, const std::string& target)
{
    const std::string from = Here(p);
    if (from == target) return;
    const std::vector<std::string> route = Route(from, target);
    Require(!route.empty(), "no way from " + from + " to " + target, p);
    std::string at = from;
    for (const std::string& next : route) {
        p.Click(ExitTo(at, next), 300);
        p.WaitFor(next);
        CloseBubbles(p);
        PickScarabs(p);
        at = next;
    }
}

// The scene button into module, pressed; the module's opening bubbles closed.
inline void Press(Player& p, const std::string& module, bool closeBubbles = true)
{
    const Point at = p.See().SpotOf("buttons", module);
    Require(at.Valid(), "no active button into " + module, p);
    p.Click(at, 300);
    p.WaitFor(module);
    if (!closeBubbles) return;
    CloseBubbles(p);
    // A scene behind a button may hide scarabs too (a hidden-object scene's
    // own are found with the rest of its list).
    if (p.See().Get("objects").find(":find") == std::string::npos) PickScarabs(p);
}

// Takes item from the bar: items beyond its arrows scroll in while the
// pointer rests on an arrow.
inline void PickFromBar(Player& p, const std::string& item)
{
    Look look = p.See();
    for (int tries = 0; !look.Has("bar", item) && tries < 2 * 20; ++tries) {
        Point left, right;
        std::sscanf(look.Get("arrows").c_str(), "%d,%d;%d,%d", &left.x, &left.y, &right.x, &right.y);
        p.Move(tries < 20 ? right : left).Wait(400);
        look = p.See();
    }
    const Point in = look.SpotOf("bar", item);
    Require(in.Valid(), item + " is not in the bar", p);
    p.Click(in, 300);
}

// The item from the bar onto the scene's object that takes it; the bubbles
// after it closed.
inline void UseItem(Player& p, const std::string& item, bool closeBubbles = true)
{
    Look look = p.See();
    const Point on = look.SpotOf("takes", item);
    Require(on.Valid(), "nothing here takes " + item, p);
    PickFromBar(p, item);
    p.Click(on, 1500);
    if (closeBubbles) CloseBubbles(p);
}

struct HogTally {
    int finds = 0, scarabs = 0;
};

// Every object the hidden-object scene shows, clicked; the pieces of a
// composite gathered until it shows whole, then it; the level-end object once
// it appears; scarabs unless skipped. Ends when nothing is left to click and the
// bubbles are closed.
inline HogTally FindEverything(Player& p, bool takeScarabs = true, const std::string& shotPrefix = "")
{
    HogTally tally;
    std::set<std::string> clicked;
    for (int round = 0; round < 40; ++round) {
        Look look = p.See();
        std::vector<Spot> objects;
        for (const Spot& s : look.Spots("objects"))
            if ((takeScarabs || s.kind != "scarab") && !clicked.count(s.name + "@" + s.kind)) objects.push_back(s);
        if (objects.empty()) {
            // Flights still running, a level-end object about to show, a bubble.
            if (CloseBubbles(p, 2500) == 0) {
                look = p.See();
                bool more = false;
                for (const Spot& s : look.Spots("objects"))
                    more = more || ((takeScarabs || s.kind != "scarab") && !clicked.count(s.name + "@" + s.kind));
                if (!more) return tally;
            }
            continue;
        }
        for (const Spot& s : objects) {
            p.Click(s.at, 250);
            clicked.insert(s.name + "@" + s.kind);
            if (s.kind == "scarab") ++tally.scarabs;
            else if (s.kind != "piece") ++tally.finds;
        }
        if (!shotPrefix.empty() && round == 0) p.Shot(shotPrefix + "-finding");
        p.Wait(2600);  // the flights to the panel
        CloseBubbles(p, 600);
    }
    throw Stuck("a hidden-object scene that never ends; the screen shows:\n" + p.Last().Text());
}

// The first count findable objects the hidden-object scene shows, clicked (no
// scarab, no piece): a visit left half done.
inline int FindSome(Player& p, int count)
{
    int found = 0;
    for (const Spot& s : p.See().Spots("objects"))
        if (found < count && (s.kind == "find" || s.kind == "item")) {
            p.Click(s.at, 250);
            ++found;
        }
    p.Wait(2600);
    CloseBubbles(p, 600);
    return found;
}

// The logos of a start, clicked away, to the main menu (or the name dialog of
// a first start).
inline Look PastTheLogos(Player& p)
{
    // A click skips a logo; the corner is clear of the menu's buttons, should
    // the menu come first.
    for (int k = 0; k < 12; ++k) {
        Look look = p.See();
        if (look.top == "mainmenu" || look.top == "mustentername") return look;
        p.Wait(600);
        look = p.See();
        if (look.top == "mainmenu" || look.top == "mustentername") return look;
        p.Click({40, 40}, 300);
    }
    return p.WaitFor("mainmenu");
}

// Escape, the pause dialog's main menu, yes to saving: at the main menu.
inline void SaveToMenu(Player& p)
{
    p.Key("Escape", 1100);
    Look look = p.See();
    Point menu = look.SpotOf("button", "mainMenuButton");
    Require(menu.Valid(), "no pause dialog", p);
    p.Click(menu, 1000);
    look = p.See();
    const Point yes = look.SpotOf("button", "yesButton");
    Require(yes.Valid(), "no question whether to save", p);
    p.Click(yes, 1500);
    p.WaitFor("mainmenu");
}

// Continue from the main menu: the loading screen, then the saved scene.
inline void ContinueGame(Player& p, const std::string& scene)
{
    p.WaitFor("mainmenu");
    p.Wait(1200);  // the menu fades in before it takes clicks
    p.Click(kMenuContinue, 300);
    p.WaitFor("LoadingBarWindow", 3000);
    p.WaitWhile("LoadingBarWindow", 20000);
    p.WaitFor(scene);
    CloseBubbles(p);
}

}  // namespace play
