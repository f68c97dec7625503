// The sarcophagus lid's gems as chapter 4's level file lists them: each gem's
// item, the middle of its slot, and the turns it must make to lock.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "bwlib/xml.h"

struct LidGem {
    str item;
    int x, y;
    int turn;
};

inline std::vector<LidGem> LidGems()
{
    std::vector<LidGem> gems;
    TXmlNode doc;
    EXPECT_TRUE(doc.ParseFile("Modules/Chapter4/SarcophagusPuzzle/Data/level.xml"));
    TXmlNode* list = doc.GetChild("Level")->GetChild("Gems");
    list->ResetChildren();
    while (TXmlNode* gem = list->GetNextChild("Gem")) {
        TXmlNode* at = gem->GetChild("Position");
        gems.push_back({gem->GetAttribute("type"), at->GetAttribute("posX").to_int(), at->GetAttribute("posY").to_int(),
                        gem->GetChildContent("ReqRotRad").to_int()});
    }
    return gems;
}
