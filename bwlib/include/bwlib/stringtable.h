// The game's texts by key, loaded from an XML file of this form:
//
//   <strings>
//     <string key="windowtitle">Dunehold</string>
//     <string key="yourRankIs">%1, your rank is %2</string>
//   </strings>
//
// A text is taken exactly as written between the tags (XML escapes such as "&amp;" are
// decoded). GetString substitutes its extra arguments for the placeholders %1 to %5; "%%" gives
// one "%"; any other "%" stays as it is. A key that is not in the table gives the key
// itself, so a missing text shows up on screen instead of a blank.
#pragma once

#include <unordered_map>

#include "bwlib/str.h"

class TStringTable {
public:
    // Adds the file's strings (a later file wins for a key it repeats). False when the
    // file is missing or malformed; the table then keeps what it had.
    bool LoadStringTable(const str& file);

    str GetString(const str& key, const str& a1 = "", const str& a2 = "", const str& a3 = "",
                  const str& a4 = "", const str& a5 = "") const;

private:
    std::unordered_map<std::string, std::string> strings_;
};
