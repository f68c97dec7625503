// Data roots, the home folder and case-insensitive path resolution.
#include "bwlib/files.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <iostream>
#include <mutex>

#ifndef DUNEHOLD_DATA_DIR
#define DUNEHOLD_DATA_DIR "data"
#endif
#ifndef DUNEHOLD_GEN_DIR
#define DUNEHOLD_GEN_DIR "gen-data"
#endif

namespace {

// Guards g_roots and g_home. It is not recursive, so code already holding it calls
// HomeDirUnlocked, not BwHomeDir.
std::mutex g_mutex;
// Searched in order; the first root with a match wins.
std::vector<std::string> g_roots = {DUNEHOLD_DATA_DIR, DUNEHOLD_GEN_DIR};
std::string g_home;

bool Exists(const std::string& path, bool wantFile = false) {
    struct stat st;
    if (stat(path.c_str(), &st) != 0) return false;
    return !wantFile || S_ISREG(st.st_mode);
}

bool IsDir(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool EqualNoCase(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    // Compares byte by byte. The casts matter because tolower is undefined for negative char
    // values.
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// "common:" in any letter case.
bool StripCommon(std::string& path) {
    static const std::string prefix = "common:";
    if (path.size() < prefix.size() || !EqualNoCase(path.substr(0, prefix.size()), prefix)) return false;
    path.erase(0, prefix.size());
    return true;
}

// Splits a relative path on "/" and "\" into its components, dropping empty and "."
// parts and folding "..". False when ".." would climb above the start.
bool Split(const std::string& path, std::vector<std::string>& parts) {
    parts.clear();
    std::string part;
    // Runs one step past the end with a made-up "/", so the last component is stored like the
    // others: "a//./b/../c" gives "a" and "c".
    for (size_t i = 0; i <= path.size(); ++i) {
        char c = i < path.size() ? path[i] : '/';
        if (c != '/' && c != '\\') {
            part += c;
            continue;
        }
        if (part == "..") {
            // Refusing here keeps "a/../../b" from leaving the folder it is resolved under.
            if (parts.empty()) return false;
            parts.pop_back();
        } else if (!part.empty() && part != ".") {
            parts.push_back(part);
        }
        part.clear();
    }
    return true;
}

// The entry of folder dir whose name equals name: the exact name when it exists,
// else the first (in name order) that differs only in letter case; "" when none.
std::string FindEntry(const std::string& dir, const std::string& name) {
    if (Exists(dir + "/" + name)) return name;
    DIR* d = opendir(dir.c_str());
    if (!d) return "";
    std::string best;
    while (struct dirent* e = readdir(d)) {
        std::string entry = e->d_name;
        // readdir returns entries in no fixed order; keeping the smallest name makes the choice
        // repeatable.
        if (EqualNoCase(entry, name) && (best.empty() || entry < best)) best = entry;
    }
    closedir(d);
    return best;
}

// The entries of folder dir, other than name itself, that differ from name only
// in letter case, in name order.
std::vector<std::string> OtherCaseEntries(const std::string& dir, const std::string& name) {
    std::vector<std::string> found;
    DIR* d = opendir(dir.c_str());
    if (!d) return found;
    while (struct dirent* e = readdir(d)) {
        std::string entry = e->d_name;
        if (entry != name && EqualNoCase(entry, name)) found.push_back(entry);
    }
    closedir(d);
    std::sort(found.begin(), found.end());
    return found;
}

// Resolves the components from parts[i] on under base, each one case-insensitively:
// the exact name first, then the other spellings, so two folders that differ only
// in letter case ("Sfx" and "sfx") are both searched. "" when nothing matches.
std::string ResolveUnder(const std::string& base, const std::vector<std::string>& parts, size_t i = 0) {
    if (i == parts.size()) return base;
    const std::string exact = base + "/" + parts[i];
    if (Exists(exact)) {
        // An existing folder may still lack the rest of the path. An empty result here is no final
        // failure: the search goes on with the other spellings.
        std::string found = ResolveUnder(exact, parts, i + 1);
        if (!found.empty()) return found;
    }
    for (const std::string& entry : OtherCaseEntries(base, parts[i])) {
        std::string found = ResolveUnder(base + "/" + entry, parts, i + 1);
        if (!found.empty()) return found;
    }
    return "";
}

// Creates the missing parents first, by recursion. A leading "/" is not taken as a parent to
// create.
bool MakeDirs(const std::string& path) {
    if (path.empty() || IsDir(path)) return true;
    size_t slash = path.rfind('/');
    if (slash != std::string::npos && slash > 0 && !MakeDirs(path.substr(0, slash))) return false;
    // EEXIST counts as success, since another process may create the folder between the check and
    // this call.
    return mkdir(path.c_str(), 0755) == 0 || errno == EEXIST;
}

// The caller holds g_mutex. The folder set by BwSetHomeDir comes first, then DUNEHOLD_HOME,
// XDG_DATA_HOME and HOME; empty variables count as unset. The folder is created on the way, even
// for a lookup, and a failure to create it is only logged: the path is still returned.
std::string HomeDirUnlocked() {
    std::string home = g_home;
    if (home.empty()) {
        const char* env = std::getenv("DUNEHOLD_HOME");
        if (env && *env) {
            home = env;
        } else if ((env = std::getenv("XDG_DATA_HOME")) && *env) {
            home = std::string(env) + "/dunehold";
        } else {
            const char* user = std::getenv("HOME");
            home = std::string(user && *user ? user : ".") + "/.local/share/dunehold";
        }
    }
    while (home.size() > 1 && home.back() == '/') home.pop_back();
    if (!MakeDirs(home)) std::cerr << "files: cannot create the home folder " << home << "\n";
    return home;
}

}  // namespace

void BwSetDataRoots(const std::vector<std::string>& roots) {
    std::lock_guard<std::mutex> lock(g_mutex);
    g_roots = roots;
}

// Returns a copy, so the caller can walk it without the lock.
std::vector<std::string> BwDataRoots() {
    std::lock_guard<std::mutex> lock(g_mutex);
    return g_roots;
}

std::string BwInstalledDataDir() {
#ifdef DUNEHOLD_INSTALLED_DATA
    // Relative to the program itself, so a copy installed under any prefix (or
    // into a staging folder) finds the data installed beside it.
    char exe[4096];
    const ssize_t n = readlink("/proc/self/exe", exe, sizeof exe - 1);
    if (n <= 0) return "";
    exe[n] = '\0';
    std::string dir(exe);
    dir.erase(dir.rfind('/') + 1);
    const std::string data = dir + DUNEHOLD_INSTALLED_DATA;
    if (IsDir(data)) return data;
#endif
    return "";
}

void BwSetHomeDir(const std::string& dir) {
    std::lock_guard<std::mutex> lock(g_mutex);
    g_home = dir;
}

std::string BwHomeDir() {
    std::lock_guard<std::mutex> lock(g_mutex);
    return HomeDirUnlocked();
}

// Finds an existing file or folder, or returns "". A "common:" path is looked up in the home
// folder only; other relative paths try the data roots first and then the home folder.
std::string BwResolvePath(const str& path) {
    std::string p = path.std();
    if (p.empty()) return "";
    // Absolute paths skip the roots and must match in exact letter case.
    if (p[0] == '/') return Exists(p) ? p : "";
    std::vector<std::string> parts;
    bool common = StripCommon(p);
    // A path that folds to nothing, such as "a/..", is refused rather than resolved to the root
    // itself.
    if (!Split(p, parts) || parts.empty()) return "";

    std::lock_guard<std::mutex> lock(g_mutex);
    if (!common) {
        for (const std::string& root : g_roots) {
            std::string found = ResolveUnder(root, parts);
            if (!found.empty()) return found;
        }
    }
    return ResolveUnder(HomeDirUnlocked(), parts);
}

// Gives a place under the home folder, creating the folders on the way but not the file. Even
// "/a/b" lands there, because Split drops the empty first component.
std::string BwResolveWritePath(const str& path) {
    std::string p = path.std();
    StripCommon(p);
    std::vector<std::string> parts;
    if (!Split(p, parts) || parts.empty()) return "";

    std::lock_guard<std::mutex> lock(g_mutex);
    std::string cur = HomeDirUnlocked();
    for (size_t i = 0; i < parts.size(); ++i) {
        // Reuses the spelling already on disk, so saving "Game.sav" over "game.sav" replaces that
        // file instead of adding a second one.
        std::string entry = FindEntry(cur, parts[i]);
        cur += "/" + (entry.empty() ? parts[i] : entry);
        // The last component names the file, so only those before it are made as folders.
        if (i + 1 < parts.size() && !MakeDirs(cur)) {
            std::cerr << "files: cannot create the folder " << cur << "\n";
            return "";
        }
    }
    return cur;
}

// Tries the path as given, then with each extension appended in order. Since BwResolvePath may
// also return a folder, each hit is checked to be a regular file before it is accepted.
std::string BwResolveWithExtensions(const str& path, const std::vector<std::string>& extensions) {
    std::string found = BwResolvePath(path);
    if (!found.empty() && Exists(found, true)) return found;
    for (const std::string& ext : extensions) {
        found = BwResolvePath(path + ext.c_str());
        if (!found.empty() && Exists(found, true)) return found;
    }
    return "";
}
