// The preference store: integers, texts and byte blocks by key and user index.
//
// User -1 is the global section; users 0 .. GetNumUsers() - 1 are the profiles.
// Writing any key for the user index equal to GetNumUsers() creates that profile;
// writes for other indexes outside -1 .. GetNumUsers() are ignored (message on
// standard error). A key never written (or written with another kind) reads as the
// default passed.
//
// The store is an SQLite file "prefs.db" in the home folder. Reads come from an
// in-memory copy. A write with flush true is committed to disk before the call
// returns, together with any earlier unflushed writes; writes with flush false wait
// for the next flushed write, Flush() or the destructor. The store is checked whole
// when it opens: a damaged index is rebuilt from the rows; a store file that cannot
// be read, or is still damaged, is set aside as "prefs.db.corrupt-<time>" and a
// fresh store is started.
// While a Batch lives, every write and deletion waits, and the outermost Batch
// commits them all in one transaction: a process killed meanwhile keeps the
// store as it was before the Batch.
#pragma once

#include <set>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "bwlib/str.h"

struct sqlite3;

class TPrefs {
public:
    // persistent true: the file in the home folder; false: memory only (tests, and the
    // fallback when the home folder cannot hold a store). Rows of profile indexes at
    // or above maxUsers are damage: they are not loaded, and go at the next full
    // rewrite of the store.
    explicit TPrefs(bool persistent = true, int maxUsers = 100000);
    ~TPrefs();  // commits pending writes
    TPrefs(const TPrefs&) = delete;
    TPrefs& operator=(const TPrefs&) = delete;

    // A stored number beyond the int range reads as INT_MAX or INT_MIN.
    int GetInt(const str& key, int defaultValue, int user = -1) const;
    // Whether the key holds a number (a text) for that user.
    bool HasInt(const str& key, int user = -1) const;
    bool HasStr(const str& key, int user = -1) const;
    void SetInt(const str& key, int value, int user = -1, bool flush = true);

    str GetStr(const str& key, const str& defaultValue, int user = -1) const;
    void SetStr(const str& key, const str& value, int user = -1, bool flush = true);

    // Copies up to size bytes of the block into buffer and zero-fills the rest (all of
    // it when the key is missing). True when the key holds a block.
    bool GetBinary(const str& key, void* buffer, int size, int user = -1) const;
    // The length of the block in bytes; -1 when the key holds none.
    int GetBinarySize(const str& key, int user = -1) const;
    void SetBinary(const str& key, const void* buffer, int size, int user = -1, bool flush = true);

    int GetNumUsers() const;
    // Removes profile index; the later profiles move down by one. Out-of-range indexes
    // (the global section included) are ignored. Committed at once (outside a Batch).
    void DeleteUser(int index);
    // Removes all these profiles at once (indexes as they are now; out-of-range ones
    // ignored), the others closing up in order: one pass and one commit.
    void DeleteUsers(const std::vector<int>& indexes);

    // Commits every pending write (outside a Batch; the outermost Batch commits).
    void Flush();

    class Batch {
    public:
        explicit Batch(TPrefs& prefs);
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

    private:
        TPrefs& prefs_;
    };

    // The store file in use ("" for a memory-only store).
    std::string GetFilePath() const { return path_; }

    // For tests that stop a process at a chosen moment of a save: called just
    // before each transaction's COMMIT (false) and just after it (true).
    typedef void (*CommitObserver)(bool committed);
    static void SetCommitObserver(CommitObserver observer);

private:
    enum Kind { kInt = 0, kText = 1, kBinary = 2 };
    struct Value {
        int kind;
        long long number;
        std::string bytes;
    };
    typedef std::unordered_map<std::string, Value> Section;

    const Value* Find(const str& key, int user, int kind) const;
    void Store(const str& key, int user, const Value& value, bool flush);
    int Fail(std::string& why);
    int OpenFile(std::string& why);  // SQLite result codes
    int Check(std::string& why);     // SQLITE_OK, SQLITE_CORRUPT or the failure
    int LoadAll(std::string& why);
    void SetAside(const std::string& why);
    void CloseDb();
    bool Commit(int deletedUser);
    bool WriteRow(int user, const std::string& key, const Value& value);

    std::string path_;
    sqlite3* db_;
    std::vector<Section> sections_;                  // [0] global, [1 + i] profile i
    std::set<std::pair<int, std::string>> pending_;  // (user, key) written, not committed
    bool rewriteAll_;                                // write everything next time (a failed commit, a deletion in a batch)
    int batchDepth_;
    int maxUsers_;
};
