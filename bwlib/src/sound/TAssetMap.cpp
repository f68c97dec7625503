/*
 * Keeps sounds under their full asset keys, so the same file with different options is a separate
 * entry. Adding a key splits it into path and volume type and gets the sound at once; lookups use
 * the unsplit key.
 */
#include "bwlib/sound.h"

#include <cstdlib>

void TAssetMap::SplitKey(const str& key, str& path, int& type) {
    type = 1000;
    int query = key.find('?');
    if (query == str::npos) {
        path = key;
        return;
    }
    path = key.substr(0, query);
    str options = key.substr(query + 1);
    int at = options.find("group=");
    // The option must start the list or follow an '&', so "a?x=1&group=3" gives type 3 while
    // "a?subgroup=3" keeps 1000.
    if (at == 0 || (at > 0 && options[at - 1] == '&')) {
        str number = options.substr(at + 6);
        int end = number.find('&');
        if (end != str::npos) number = number.substr(0, end);
        char* stop = nullptr;
        long value = std::strtol(number.c_str(), &stop, 10);
        // The whole value must be a number that fits an int; "12x" or an empty value keeps 1000.
        if (!number.empty() && stop && *stop == '\0' && value >= -2147483647L && value <= 2147483647L)
            type = static_cast<int>(value);
    }
}

void TAssetMap::AddAssets(const std::vector<str>& keys) {
    for (const str& key : keys) AddAsset(key);
}

void TAssetMap::AddAsset(const str& key) {
    // A repeated key keeps the sound it already has, so handles given out earlier remain the
    // mapped ones.
    if (sounds_.count(key)) return;
    str path;
    int type = 1000;
    SplitKey(key, path, type);
    sounds_[key] = TSound::Get(path, true, type);
}

boost::shared_ptr<TSound> TAssetMap::GetSound(const str& key) const {
    auto it = sounds_.find(key);
    return it == sounds_.end() ? boost::shared_ptr<TSound>() : it->second;
}

bool TAssetMap::Contains(const str& key) const { return sounds_.count(key) != 0; }

void TAssetMap::Clear() { sounds_.clear(); }
