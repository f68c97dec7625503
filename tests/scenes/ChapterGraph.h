// A chapter's ways as data: from a module, its exits, scene buttons and the
// bubbles that lead somewhere when they close; from the chapter's map, every
// module reached through them.
#pragma once

#include <map>
#include <set>
#include <vector>

#include "bwlib/xml.h"
#include "modules/ModuleRegistry.h"

inline std::set<str> WaysOn(const str& module)
{
    std::set<str> ways;
    TXmlNode doc;
    const str path = ModuleRegistry::GetInstance().GetLevelDataPath(module);
    if (path.empty() || !doc.ParseFile(path)) return ways;
    TXmlNode* level = doc.GetChild("Level");
    if (!level) return ways;
    if (TXmlNode* exits = level->GetChild("screenBoundaries")) {
        exits->ResetChildren();
        while (TXmlNode* rect = exits->GetNextChild("boundRect")) ways.insert(rect->GetAttribute("targetModuleName"));
    }
    if (TXmlNode* buttons = level->GetChild("Buttons")) {
        buttons->ResetChildren();
        while (TXmlNode* button = buttons->GetNextChild("Button")) ways.insert(button->GetAttribute("windowname"));
    }
    if (TXmlNode* bubbles = level->GetChild("ChatBubbles")) {
        bubbles->ResetChildren();
        while (TXmlNode* bubble = bubbles->GetNextChild("Bubble")) ways.insert(bubble->GetAttribute("targetModuleName"));
    }
    ways.erase("");
    return ways;
}

// Every module of the selected chapter reached from its map, with the ways of each.
inline std::map<str, std::set<str>> WalkFrom(const str& map)
{
    std::map<str, std::set<str>> graph;
    std::vector<str> open = {map};
    while (!open.empty()) {
        const str module = open.back();
        open.pop_back();
        if (graph.count(module)) continue;
        graph[module] = WaysOn(module);
        for (const str& next : graph[module])
            if (ModuleRegistry::GetInstance().GetCurrentModules().count(next)) open.push_back(next);
    }
    return graph;
}
