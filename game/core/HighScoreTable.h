// The ten best players, shared by every profile, kept in "common:highscores.txt"
// as one 192-byte image: ten 15-byte NUL-terminated names, two reserved bytes,
// then ten little-endian int32 scores. Loaded once at start-up, saved at exit.
#pragma once

#include <cstdint>

#include "bwlib/str.h"

class HighScoreTable {
public:
    static constexpr int kEntries = 10;
    static constexpr int kNameField = 15;     // bytes per name, NUL included
    static constexpr int kNameMax = 14;       // characters a name may hold
    static constexpr int kScoresOffset = 152;
    static constexpr int kFileSize = 192;

    static HighScoreTable& GetInstance();

    // Zeroes every name and score.
    void Clear();
    // Reads the file over the table; when it cannot be read, writes the current
    // table so that the file exists afterwards.
    void Load();
    void Save() const;

    // Offers the current player's score.
    void Insert(int score);
    // The current player's entry takes newName.
    void RenamePlayer(const str& newName);
    // Any entry with this name, letter case ignored.
    bool Contains(const str& name) const;
    // Entry i (0..9); any other index leaves both outputs unchanged.
    void Get(int i, str& name, int& score) const;

    // The same operations for a given player name (Insert and RenamePlayer use
    // the current profile's name).
    void InsertFor(const str& player, int score);
    void RenameEntry(const str& oldName, const str& newName);

    // The file image, and the table read back from one. A short image leaves
    // the rest cleared; a name without its NUL is cut at 14 characters; entries
    // out of order, repeated names, free entries with a score and names with
    // control characters are cleaned up, so the table keeps its rules.
    void ToBytes(uint8_t out[kFileSize]) const;
    void FromBytes(const uint8_t* data, int size);

    // A name as a 15-byte field holds it: at most 14 bytes, never cutting a
    // UTF-8 character in half.
    static str FitName(const str& name);

private:
    str names[kEntries];
    int scores[kEntries] = {};
};
