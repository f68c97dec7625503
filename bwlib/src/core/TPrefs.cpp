/*
 * Keeps preferences in memory, one section per profile, and mirrors them to an SQLite table. Slot
 * 0 of sections_ holds user -1 and slot u + 1 holds profile u. The constructor loads the rows,
 * getters read memory alone, and setters change memory and note the key in pending_ until Commit
 * writes it in one transaction. rewriteAll_ asks Commit to replace the whole table instead, after
 * a failed save or a deletion that renumbers profiles. While batchDepth_ is above 0, Store, the
 * deletions and Flush put their commits off.
 */
#include "bwlib/prefs.h"

#include <climits>

#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <iostream>

#include "bwlib/files.h"

namespace {

// The primary key allows one row per user and key, which WriteRow needs for its replace. IF NOT
// EXISTS leaves a prefs table with other columns as it is; the SELECT in LoadAll then fails with
// SQLITE_ERROR.
const char* const kSchema =
    "CREATE TABLE IF NOT EXISTS prefs ("
    " user INTEGER NOT NULL, key TEXT NOT NULL, kind INTEGER NOT NULL, value BLOB,"
    " PRIMARY KEY (user, key))";

// One observer for all TPrefs objects; Commit calls it with false just before COMMIT and with true
// after COMMIT has succeeded.
TPrefs::CommitObserver gCommitObserver = nullptr;

bool Exec(sqlite3* db, const char* sql, std::string& why) {
    char* error = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &error) == SQLITE_OK) return true;
    why = error ? error : sqlite3_errmsg(db);
    sqlite3_free(error);
    return false;
}

}  // namespace

// Whatever goes wrong here, the object stays usable: without a database it works from memory, and
// Commit merely drops the pending list. A negative maxUsers becomes 0, so that LoadAll accepts
// rows of user -1 alone.
TPrefs::TPrefs(bool persistent, int maxUsers)
    : db_(nullptr), sections_(1), rewriteAll_(false), batchDepth_(0), maxUsers_(maxUsers < 0 ? 0 : maxUsers) {
    if (!persistent) return;
    path_ = BwResolveWritePath("common:prefs.db");
    if (path_.empty()) {
        std::cerr << "prefs: no place for the preference store; settings are kept for this run only\n";
        return;
    }
    std::string why;
    int rc = OpenFile(why);
    if (rc == SQLITE_OK) rc = LoadAll(why);
    if (rc == SQLITE_NOTADB || rc == SQLITE_CORRUPT || rc == SQLITE_ERROR) {
        // Not a store we can read (garbage, truncated, another layout): keep it aside.
        SetAside(why);
        // LoadAll may have filled some sections before it met the damage; the fresh store must not
        // start with them.
        sections_.assign(1, Section());
        rc = OpenFile(why);
        if (rc == SQLITE_OK) rc = LoadAll(why);
    }
    if (rc == SQLITE_OK) return;
    // Busy, read-only or failing disk: the file is left as it is.
    std::cerr << "prefs: cannot open " << path_ << " (" << why << "); settings are kept for this run only\n";
    sections_.assign(1, Section());
    CloseDb();
    path_.clear();
}

void TPrefs::SetCommitObserver(CommitObserver observer) {
    gCommitObserver = observer;
}

TPrefs::~TPrefs() {
    if (!pending_.empty() || rewriteAll_) Commit(-1);
    CloseDb();
}

// Turns the last SQLite error into its primary code, as the constructor compares plain codes. A
// reason already in why is kept. The result is never SQLITE_OK, so a caller that reports a failure
// cannot pass it on as success.
int TPrefs::Fail(std::string& why) {
    int code = db_ ? (sqlite3_errcode(db_) & 0xff) : SQLITE_NOMEM;
    if (why.empty()) why = db_ ? sqlite3_errmsg(db_) : "out of memory";
    return code == SQLITE_OK ? SQLITE_ERROR : code;
}

int TPrefs::OpenFile(std::string& why) {
    why.clear();
    if (sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK)
        return Fail(why);
    // Set before the statements below, so that they wait up to two seconds for another
    // connection's lock before they give up as busy.
    sqlite3_busy_timeout(db_, 2000);
    // WAL: one synced append per commit; a killed process leaves the last commit whole.
    if (!Exec(db_, "PRAGMA journal_mode=WAL", why) || !Exec(db_, "PRAGMA synchronous=FULL", why) ||
        !Exec(db_, kSchema, why))
        return Fail(why);

    // The full check: a damaged index passes the quick one, and writes through it
    // would then add rows beside the ones it lost. An index is rebuilt from the
    // rows; a store still damaged after that is set aside by the caller.
    int rc = Check(why);
    if (rc != SQLITE_CORRUPT) return rc;
    std::string ignored;
    // The second Check may overwrite why, so the first finding is saved for the messages.
    const std::string damage = why;
    if (!Exec(db_, "REINDEX prefs", ignored) || Check(why) != SQLITE_OK) {
        why = damage;
        return SQLITE_CORRUPT;
    }
    std::cerr << "prefs: the index of " << path_ << " was damaged (" << damage << "); it was rebuilt from the rows\n";
    return SQLITE_OK;
}

// SQLITE_CORRUPT means the check ran and reported damage, which OpenFile tries to repair; a check
// that could not run returns its own error through Fail.
int TPrefs::Check(std::string& why) {
    sqlite3_stmt* check = nullptr;
    if (sqlite3_prepare_v2(db_, "PRAGMA integrity_check(1)", -1, &check, nullptr) != SQLITE_OK) return Fail(why);
    int rc = sqlite3_step(check);
    const unsigned char* answer = rc == SQLITE_ROW ? sqlite3_column_text(check, 0) : nullptr;
    bool ok = answer && std::strcmp(reinterpret_cast<const char*>(answer), "ok") == 0;
    if (answer && !ok) why = reinterpret_cast<const char*>(answer);
    sqlite3_finalize(check);
    if (ok) return SQLITE_OK;
    return answer ? SQLITE_CORRUPT : Fail(why);
}

int TPrefs::LoadAll(std::string& why) {
    why.clear();
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db_, "SELECT user, key, kind, value FROM prefs", -1, &st, nullptr) != SQLITE_OK)
        return Fail(why);
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        long long user = sqlite3_column_int64(st, 0);
        int kind = sqlite3_column_int(st, 2);
        // Rows the game cannot have written are skipped; a huge index would make
        // thousands of empty profiles.
        if (user < -1 || user >= maxUsers_ || kind < kInt || kind > kBinary) continue;
        // The text is fetched before its length, so the byte count belongs to the UTF-8 form. The
        // explicit length also keeps a key with a zero byte whole.
        const char* keyText = reinterpret_cast<const char*>(sqlite3_column_text(st, 1));
        std::string key(keyText ? keyText : "", static_cast<size_t>(sqlite3_column_bytes(st, 1)));
        Value v;
        v.kind = kind;
        v.number = 0;
        if (kind == kInt) {
            v.number = sqlite3_column_int64(st, 3);
        } else {
            // SQLite returns a null pointer for a zero-length blob; the value is then stored as
            // present but empty.
            const void* bytes = sqlite3_column_blob(st, 3);
            int n = sqlite3_column_bytes(st, 3);
            if (bytes && n > 0) v.bytes.assign(static_cast<const char*>(bytes), static_cast<size_t>(n));
        }
        // Rows come in no fixed order, so the list grows to the highest index seen. A lone row of
        // user 2 makes four slots, with profiles 0 and 1 empty.
        if (static_cast<size_t>(user + 2) > sections_.size()) sections_.resize(static_cast<size_t>(user + 2));
        sections_[static_cast<size_t>(user + 1)][key] = v;
    }
    sqlite3_finalize(st);
    return rc == SQLITE_DONE ? SQLITE_OK : Fail(why);
}

// Closes the database before the files are moved. path_ keeps its name, so the next OpenFile
// creates a new store there.
void TPrefs::SetAside(const std::string& why) {
    CloseDb();
    const std::string stem = path_ + ".corrupt-" + std::to_string(static_cast<long long>(std::time(nullptr)));
    std::string aside = stem;
    for (int n = 2; access(aside.c_str(), F_OK) == 0; ++n) aside = stem + "-" + std::to_string(n);  // keep earlier ones
    std::cerr << "prefs: " << path_ << " cannot be read (" << why << "); it is kept as " << aside
              << " and a fresh store is started\n";
    std::rename(path_.c_str(), aside.c_str());
    // The -wal file may hold commits not yet copied into the main file, so it moves along under
    // the matching name. The -shm file is just an index of it that SQLite can rebuild.
    std::rename((path_ + "-wal").c_str(), (aside + "-wal").c_str());
    std::remove((path_ + "-shm").c_str());
    std::remove((path_ + "-journal").c_str());
}

void TPrefs::CloseDb() {
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
}

// A key stored with another kind counts as absent, so a getter falls back to its default rather
// than reinterpret the value. The pointer leads into sections_ and is good until the section
// changes.
const TPrefs::Value* TPrefs::Find(const str& key, int user, int kind) const {
    if (user < -1 || user + 1 >= static_cast<int>(sections_.size())) return nullptr;
    const Section& section = sections_[static_cast<size_t>(user + 1)];
    auto it = section.find(key.std());
    if (it == section.end() || it->second.kind != kind) return nullptr;
    return &it->second;
}

int TPrefs::GetInt(const str& key, int defaultValue, int user) const {
    const Value* v = Find(key, user, kInt);
    if (!v) return defaultValue;
    // A stored number beyond int (the game writes none) stays at the end it
    // passed, never wraps into a small plausible one.
    if (v->number > INT_MAX) return INT_MAX;
    if (v->number < INT_MIN) return INT_MIN;
    return static_cast<int>(v->number);
}

bool TPrefs::HasInt(const str& key, int user) const { return Find(key, user, kInt) != nullptr; }

bool TPrefs::HasStr(const str& key, int user) const { return Find(key, user, kText) != nullptr; }

// -1 means no such value, 0 a stored but empty one.
int TPrefs::GetBinarySize(const str& key, int user) const {
    const Value* v = Find(key, user, kBinary);
    if (!v) return -1;
    return v->bytes.size() > static_cast<size_t>(INT_MAX) ? INT_MAX : static_cast<int>(v->bytes.size());
}

str TPrefs::GetStr(const str& key, const str& defaultValue, int user) const {
    const Value* v = Find(key, user, kText);
    return v ? str(v->bytes) : defaultValue;
}

// The buffer is zeroed even when the key is missing. Four stored bytes read with size 10 give
// those four and six zeros; a value longer than size is cut. With no buffer or no size it just
// tells whether the value exists.
bool TPrefs::GetBinary(const str& key, void* buffer, int size, int user) const {
    const Value* v = Find(key, user, kBinary);
    if (!buffer || size <= 0) return v != nullptr;
    std::memset(buffer, 0, static_cast<size_t>(size));
    if (v) std::memcpy(buffer, v->bytes.data(), std::min(v->bytes.size(), static_cast<size_t>(size)));
    return v != nullptr;
}

void TPrefs::SetInt(const str& key, int value, int user, bool flush) {
    Value v;
    v.kind = kInt;
    v.number = value;
    Store(key, user, v, flush);
}

void TPrefs::SetStr(const str& key, const str& value, int user, bool flush) {
    Value v;
    v.kind = kText;
    v.number = 0;
    v.bytes = value.std();
    Store(key, user, v, flush);
}

void TPrefs::SetBinary(const str& key, const void* buffer, int size, int user, bool flush) {
    Value v;
    v.kind = kBinary;
    v.number = 0;
    if (buffer && size > 0) v.bytes.assign(static_cast<const char*>(buffer), static_cast<size_t>(size));
    Store(key, user, v, flush);
}

int TPrefs::GetNumUsers() const { return static_cast<int>(sections_.size()) - 1; }

// Accepts existing users and the next free index, which creates that profile. With two profiles,
// user 2 makes the third and user 3 is refused, so there is no gap in the numbering.
void TPrefs::Store(const str& key, int user, const Value& value, bool flush) {
    if (user < -1 || user > GetNumUsers()) {
        std::cerr << "prefs: ignoring \"" << key << "\" for profile " << user << " (there are "
                  << GetNumUsers() << ")\n";
        return;
    }
    if (user == GetNumUsers()) sections_.push_back(Section());  // a new profile
    sections_[static_cast<size_t>(user + 1)][key.std()] = value;
    // Only the user and key are noted; Commit takes the value from sections_, so a key set twice
    // is saved with its latest value.
    pending_.insert(std::make_pair(user, key.std()));
    if (flush && batchDepth_ == 0) Commit(-1);
}

void TPrefs::DeleteUser(int index) {
    if (index < 0 || index >= GetNumUsers()) return;
    if (batchDepth_ > 0) {
        DeleteUsers(std::vector<int>(1, index));
        return;
    }
    // The commit must come before the erase, since it reads sections_ by the old numbering. If it
    // fails, rewriteAll_ is set and the next commit saves the already shortened list.
    Commit(index);
    sections_.erase(sections_.begin() + 1 + index);
}

// The indexes all refer to the numbering before the call, and duplicates do no harm. Deleting 0
// and 2 of four profiles moves slots 2 and 4 to 1 and 2, so old profiles 1 and 3 become 0 and 1.
// Slot 0 is never removed.
void TPrefs::DeleteUsers(const std::vector<int>& indexes) {
    std::vector<bool> gone(sections_.size(), false);
    bool any = false;
    for (int index : indexes) {
        if (index < 0 || index >= GetNumUsers()) continue;
        gone[static_cast<size_t>(index + 1)] = true;
        any = true;
    }
    if (!any) return;
    size_t kept = 1;
    for (size_t s = 1; s < sections_.size(); ++s)
        if (!gone[s]) {
            if (kept != s) sections_[kept] = std::move(sections_[s]);
            ++kept;
        }
    sections_.resize(kept);
    // The profiles' rows change index: the store is written anew, in one commit.
    pending_.clear();
    // The pending entries named old indexes; the full rewrite saves their values anyway.
    rewriteAll_ = true;
    if (batchDepth_ == 0) Commit(-1);
}

void TPrefs::Flush() {
    if (batchDepth_ == 0 && (!pending_.empty() || rewriteAll_)) Commit(-1);
}

TPrefs::Batch::Batch(TPrefs& prefs) : prefs_(prefs) {
    ++prefs_.batchDepth_;
}

TPrefs::Batch::~Batch() {
    // Batches may nest; the outermost one saves. The count must drop first, because Flush does
    // nothing while it is above 0.
    if (--prefs_.batchDepth_ == 0) prefs_.Flush();
}

// Text goes in as a blob too, so its bytes are stored unconverted and the kind column tells the
// two apart.
bool TPrefs::WriteRow(int user, const std::string& key, const Value& value) {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db_, "INSERT OR REPLACE INTO prefs (user, key, kind, value) VALUES (?, ?, ?, ?)", -1,
                           &st, nullptr) != SQLITE_OK)
        return false;
    sqlite3_bind_int(st, 1, user);
    sqlite3_bind_text(st, 2, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    sqlite3_bind_int(st, 3, value.kind);
    if (value.kind == kInt)
        sqlite3_bind_int64(st, 4, value.number);
    else
        sqlite3_bind_blob(st, 4, value.bytes.data(), static_cast<int>(value.bytes.size()), SQLITE_TRANSIENT);
    bool ok = sqlite3_step(st) == SQLITE_DONE;
    sqlite3_finalize(st);
    return ok;
}

// One transaction: the pending writes, and when deletedUser >= 0 the removal of that
// profile with the later ones rewritten one index lower (the memory is shifted by the
// caller afterwards). After a failure the next commit rewrites the whole store.
bool TPrefs::Commit(int deletedUser) {
    if (!db_) {
        pending_.clear();
        return true;
    }
    std::string why;
    // Takes the write lock at once, so a competing writer shows up here and not halfway through
    // the rows.
    bool ok = Exec(db_, "BEGIN IMMEDIATE", why);
    if (ok && rewriteAll_) {
        ok = Exec(db_, "DELETE FROM prefs", why);
        for (size_t s = 0; ok && s < sections_.size(); ++s) {
            if (deletedUser >= 0 && static_cast<int>(s) - 1 >= deletedUser) break;
            for (const auto& kv : sections_[s])
                if (ok) ok = WriteRow(static_cast<int>(s) - 1, kv.first, kv.second);
        }
    } else {
        for (const auto& p : pending_) {
            if (!ok) break;
            if (deletedUser >= 0 && p.first >= deletedUser) continue;  // rewritten below
            // A slot number is the user plus one, here and in the loops around it.
            ok = WriteRow(p.first, p.second, sections_[static_cast<size_t>(p.first + 1)][p.second]);
        }
    }
    if (ok && deletedUser >= 0) {
        sqlite3_stmt* st = nullptr;
        // Clears the deleted profile and those after it before the shift, or the last index would
        // keep its old rows. Deleting 1 of four profiles removes rows 1 to 3, then writes slots 3
        // and 4 as users 1 and 2.
        ok = sqlite3_prepare_v2(db_, "DELETE FROM prefs WHERE user >= ?", -1, &st, nullptr) == SQLITE_OK;
        if (ok) {
            sqlite3_bind_int(st, 1, deletedUser);
            ok = sqlite3_step(st) == SQLITE_DONE;
        }
        sqlite3_finalize(st);
        for (size_t s = static_cast<size_t>(deletedUser + 2); ok && s < sections_.size(); ++s)
            for (const auto& kv : sections_[s])
                if (ok) ok = WriteRow(static_cast<int>(s) - 2, kv.first, kv.second);
    }
    if (ok && gCommitObserver) gCommitObserver(false);
    if (ok) ok = Exec(db_, "COMMIT", why);
    if (ok && gCommitObserver) gCommitObserver(true);
    if (!ok) {
        // WriteRow leaves why empty, so the message is fetched before ROLLBACK replaces it.
        if (why.empty()) why = sqlite3_errmsg(db_);
        std::string ignored;
        Exec(db_, "ROLLBACK", ignored);
        std::cerr << "prefs: could not save to " << path_ << " (" << why << "); will retry at the next save\n";
        rewriteAll_ = true;
    } else {
        rewriteAll_ = false;
    }
    // Cleared after a failure as well: rewriteAll_ now covers these keys, and their indexes may be
    // outdated once DeleteUser has shifted the sections.
    pending_.clear();
    return ok;
}
