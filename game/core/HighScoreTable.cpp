#include "core/HighScoreTable.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "bwlib/files.h"
#include "core/UserManager.h"

namespace {

const char* const kHighScoreFile = "common:highscores.txt";

void PutInt32(uint8_t* p, int32_t v)
{
    uint32_t u = static_cast<uint32_t>(v);
    p[0] = static_cast<uint8_t>(u);
    p[1] = static_cast<uint8_t>(u >> 8);
    p[2] = static_cast<uint8_t>(u >> 16);
    p[3] = static_cast<uint8_t>(u >> 24);
}

int32_t GetInt32(const uint8_t* p)
{
    uint32_t u = static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
                 (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
    return static_cast<int32_t>(u);
}

}  // namespace

HighScoreTable& HighScoreTable::GetInstance()
{
    static HighScoreTable* table = [] {
        static HighScoreTable t;
        t.Clear();
        return &t;
    }();
    return *table;
}

void HighScoreTable::Clear()
{
    for (int i = 0; i < kEntries; ++i) {
        names[i] = str();
        scores[i] = 0;
    }
}

str HighScoreTable::FitName(const str& name)
{
    if (name.length() <= kNameMax) return name;
    int cut = kNameMax;
    // Step back over UTF-8 continuation bytes so no character is split.
    while (cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80) --cut;
    return name.substr(0, cut);
}

void HighScoreTable::ToBytes(uint8_t out[kFileSize]) const
{
    std::memset(out, 0, kFileSize);
    for (int i = 0; i < kEntries; ++i) {
        str n = FitName(names[i]);
        std::memcpy(out + kNameField * i, n.c_str(), static_cast<size_t>(n.length()));
        PutInt32(out + kScoresOffset + 4 * i, scores[i]);
    }
}

void HighScoreTable::FromBytes(const uint8_t* data, int size)
{
    uint8_t image[kFileSize];
    std::memset(image, 0, sizeof image);
    if (data && size > 0) std::memcpy(image, data, static_cast<size_t>(std::min(size, kFileSize)));

    struct Entry {
        str name;
        int score;
    };
    std::vector<Entry> entries;
    for (int i = 0; i < kEntries; ++i) {
        const uint8_t* field = image + kNameField * i;
        int len = 0;
        // A field ends at its NUL, after 14 characters, or at a control character.
        while (len < kNameMax && field[len] >= 0x20 && field[len] != 0x7F) ++len;
        Entry e{FitName(str(reinterpret_cast<const char*>(field), static_cast<size_t>(len))),
                GetInt32(image + kScoresOffset + 4 * i)};
        if (e.name.empty() || e.score <= 0) continue;  // 0 and below never enter the table
        bool repeated = false;
        for (const Entry& k : entries) repeated = repeated || k.name == e.name;
        if (!repeated) entries.push_back(e);
    }
    // Repeated names keep their first entry; the order is restored by score.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const Entry& a, const Entry& b) { return a.score > b.score; });
    Clear();
    for (size_t i = 0; i < entries.size(); ++i) {
        names[i] = entries[i].name;
        scores[i] = entries[i].score;
    }
}

void HighScoreTable::Load()
{
    TFile file;
    if (file.Open(kHighScoreFile, TFile::kRead)) {
        uint8_t image[kFileSize];
        int got = file.Read(image, kFileSize);
        file.Close();
        // Unread bytes stay as the table held them: merge the read part over it.
        uint8_t current[kFileSize];
        ToBytes(current);
        if (got > 0) std::memcpy(current, image, static_cast<size_t>(std::min(got, kFileSize)));
        FromBytes(current, kFileSize);
    } else {
        Save();
    }
}

void HighScoreTable::Save() const
{
    uint8_t image[kFileSize];
    ToBytes(image);
    TFile file;
    if (file.Open(kHighScoreFile, TFile::kWrite)) {
        file.Write(image, kFileSize);
        file.Close();
    }
}

void HighScoreTable::Insert(int score)
{
    UserManager* users = UserManager::GetInstance();
    InsertFor(users ? users->GetCurrentUserName() : str(), score);
}

void HighScoreTable::InsertFor(const str& player, int s)
{
    const str p = FitName(player);
    // 1. The first entry with a lower score; an equal score stays above.
    int i = 0;
    while (i < kEntries && !(scores[i] < s)) ++i;
    if (i == kEntries) return;
    // 2. The player keeps a better entry.
    for (int j = 0; j < i; ++j)
        if (names[j] == p) return;
    // 3. The player's own entry improves in place.
    if (names[i] == p) {
        scores[i] = s;
        return;
    }
    // 4./5. Move the entries down to the player's old entry, or off the end.
    int n = kEntries - 1;
    for (int k = kEntries - 1; k > i; --k)
        if (names[k] == p) {
            n = k;
            break;
        }
    for (int k = n; k > i; --k) {
        names[k] = names[k - 1];
        scores[k] = scores[k - 1];
    }
    names[i] = p;
    scores[i] = s;
}

void HighScoreTable::RenamePlayer(const str& newName)
{
    UserManager* users = UserManager::GetInstance();
    if (users) RenameEntry(users->GetCurrentUserName(), newName);
}

void HighScoreTable::RenameEntry(const str& oldName, const str& newName)
{
    const str old = FitName(oldName);
    if (old.empty()) return;  // a free entry belongs to nobody
    for (int i = 0; i < kEntries; ++i)
        if (names[i] == old) {
            names[i] = FitName(newName);
            return;
        }
}

bool HighScoreTable::Contains(const str& name) const
{
    const str wanted = FitName(name).downcase();
    for (int i = 0; i < kEntries; ++i)
        if (names[i].downcase() == wanted) return true;
    return false;
}

void HighScoreTable::Get(int i, str& name, int& score) const
{
    if (i < 0 || i >= kEntries) return;
    name = names[i];
    score = scores[i];
}
