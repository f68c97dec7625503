// What a module's level file says about its ways out: the exits (and where to
// click them) and the scene buttons. A player learns a scene's ways by looking
// at it; a test reads them here, and finds routes through them.
#pragma once

#include <deque>
#include <map>
#include <string>
#include <vector>

#include "Player.h"
#include "bwlib/files.h"
#include "bwlib/xml.h"

namespace play {

// The level file of a module of any chapter ("" when none).
inline std::string LevelPath(const std::string& module)
{
    for (int chapter = 1; chapter <= 4; ++chapter) {
        const std::string path = "Modules/Chapter" + std::to_string(chapter) + "/" + module + "/Data/level.xml";
        if (!BwResolvePath(str(path.c_str())).empty()) return path;
    }
    return "";
}

struct Way {
    std::string target;
    Point at;
    bool exit = true;  // an exit at the edge (false: a scene button)
};

// The exits and scene buttons of a module, in file order.
inline std::vector<Way> WaysOut(const std::string& module)
{
    std::vector<Way> ways;
    TXmlNode doc;
    const std::string path = LevelPath(module);
    if (path.empty() || !doc.ParseFile(str(path.c_str()))) return ways;
    TXmlNode* level = doc.GetChild("Level");
    if (!level) return ways;
    if (TXmlNode* exits = level->GetChild("screenBoundaries")) {
        exits->ResetChildren();
        while (TXmlNode* r = exits->GetNextChild("boundRect")) {
            Way w;
            w.target = r->GetAttribute("targetModuleName").c_str();
            w.at = {r->GetAttribute("x").to_int() + r->GetAttribute("w").to_int() / 2,
                    r->GetAttribute("y").to_int() + r->GetAttribute("h").to_int() / 2};
            if (!w.target.empty()) ways.push_back(w);
        }
    }
    if (TXmlNode* buttons = level->GetChild("Buttons")) {
        buttons->ResetChildren();
        while (TXmlNode* b = buttons->GetNextChild("Button")) {
            Way w;
            w.target = b->GetAttribute("windowname").c_str();
            w.at = {b->GetChildContent("x").to_int(), b->GetChildContent("y").to_int()};
            w.exit = false;
            if (!w.target.empty()) ways.push_back(w);
        }
    }
    return ways;
}

// Where module's exit to target is clicked (invalid when it has none).
inline Point ExitTo(const std::string& module, const std::string& target)
{
    for (const Way& w : WaysOut(module))
        if (w.exit && w.target == target) return w.at;
    return {};
}

// The scenes walked through from one scene to another by exits only, the
// first step first (empty when there is no way, or from == to).
inline std::vector<std::string> Route(const std::string& from, const std::string& to)
{
    std::map<std::string, std::string> cameFrom = {{from, ""}};
    std::deque<std::string> open = {from};
    while (!open.empty()) {
        const std::string here = open.front();
        open.pop_front();
        if (here == to) break;
        for (const Way& w : WaysOut(here))
            if (w.exit && !cameFrom.count(w.target)) {
                cameFrom[w.target] = here;
                open.push_back(w.target);
            }
    }
    std::vector<std::string> route;
    if (from == to || !cameFrom.count(to)) return route;
    for (std::string at = to; at != from; at = cameFrom[at]) route.insert(route.begin(), at);
    return route;
}

}  // namespace play
