/*
 * Loads texts by key from XML files and fills in their placeholders on request. Each load adds to
 * the table, and a key met again replaces the earlier text, so the order of loading decides which
 * one wins.
 */
#include "bwlib/stringtable.h"

#include <iostream>

#include <pugixml.hpp>

#include "bwlib/files.h"

bool TStringTable::LoadStringTable(const str& file) {
    std::string real = BwResolveWithExtensions(file, {});
    if (real.empty()) {
        std::cerr << "strings: no file " << file << "\n";
        return false;
    }
    pugi::xml_document doc;
    pugi::xml_parse_result result = doc.load_file(real.c_str());
    pugi::xml_node root = doc.child("strings");
    if (!result || !root) {
        std::cerr << "strings: " << file << ": "
                  << (result ? "no <strings> element" : result.description()) << "\n";
        return false;
    }
    for (pugi::xml_node s = root.child("string"); s; s = s.next_sibling("string")) {
        pugi::xml_attribute key = s.attribute("key");
        if (key) strings_[key.value()] = s.text().get();
    }
    return true;
}

str TStringTable::GetString(const str& key, const str& a1, const str& a2, const str& a3,
                            const str& a4, const str& a5) const {
    auto it = strings_.find(key.std());
    // A missing text shows up as its own key.
    if (it == strings_.end()) return key;
    const std::string& text = it->second;
    const str* args[5] = {&a1, &a2, &a3, &a4, &a5};
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        // The zero stands for the end of the text, so a final lone "%" is copied as it is.
        char next = i + 1 < text.size() ? text[i + 1] : '\0';
        if (text[i] == '%' && next >= '1' && next <= '5') {
            // Inserted text is not scanned again, so a "%2" inside an argument stays literal. "%1
            // of %2, 100%%" with "3" and "7" gives "3 of 7, 100%".
            out += args[next - '1']->std();
            ++i;
        } else if (text[i] == '%' && next == '%') {
            out += '%';
            ++i;
        } else {
            out += text[i];
        }
    }
    return str(out);
}
