// The game's texts by key, from the platform's string table.
#pragma once

#include "bwlib/str.h"

// The string table's text for a key; the key itself while there is no table.
str GameString(const str& key);
