// The scene buttons that the end of a module's level activates, by name.
#pragma once

#include <vector>

#include "bwlib/str.h"

class TXmlNode;

class LevelEndActivationList {
public:
    // level > "LevelEndActivationBtns" > "ActivationBtn" "name", in file order.
    void Load(TXmlNode* level);
    const std::vector<str>& GetNames() const { return names; }

private:
    std::vector<str> names;
};
