// Where the game's files live: the read-only data roots and the writable home folder.
//
// Data paths are relative ("HiddenObject/UI/Background/small_popup"), use "/" or "\",
// and resolve case-insensitively, one path component at a time, against each data
// root in order (the source data first, then the generated art). A path that would
// climb out of its root with ".." never resolves. "common:" names a file in the home
// folder, the place shared by every profile (high scores, the preference store).
// An absolute path is taken as it is.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "bwlib/str.h"

// The data roots, searched in order. Default: DUNEHOLD_DATA_DIR, then DUNEHOLD_GEN_DIR.
void BwSetDataRoots(const std::vector<std::string>& roots);
std::vector<std::string> BwDataRoots();

// The data of an installed program: the folder DUNEHOLD_INSTALLED_DATA names relative
// to the folder of the running program (e.g. "../share/dunehold"), when it exists;
// else "" (a program run from its build tree).
std::string BwInstalledDataDir();

// The home folder: BwSetHomeDir (the --home option) wins, else $DUNEHOLD_HOME, else
// $XDG_DATA_HOME/dunehold, else ~/.local/share/dunehold. BwHomeDir creates it on demand.
// BwSetHomeDir("") returns to the environment's choice.
void BwSetHomeDir(const std::string& dir);
std::string BwHomeDir();

// The real path of an existing file or folder, or "" when nothing matches.
// "common:x" looks in the home folder; other paths look in each data root, then in
// the home folder (where plain paths are written, see below).
std::string BwResolvePath(const str& path);

// Where to write a file: "common:x" -> home/x, any other path -> home/path
// (never into the data roots). Missing folders are made. "" for a path that climbs out
// with "..", or when the folder cannot be made. An existing file of another letter case
// is reused, so one name never exists twice.
std::string BwResolveWritePath(const str& path);

// The first existing regular file among: the path as given, then the path with each
// extension appended in order. Pictures: {".png", ".jpg"}; sounds: {".ogg"}.
// "" when none exists.
std::string BwResolveWithExtensions(const str& path, const std::vector<std::string>& extensions);

// A binary file of the game. Modes: kRead (0) opens an existing file for reading;
// kWrite (2) creates or overwrites. A file opened for writing is written next to its
// place and moved over the old one by Close, so a crash mid-write leaves the old file.
class TFile {
public:
    enum { kRead = 0, kWrite = 2 };

    TFile();
    ~TFile();  // closes
    TFile(const TFile&) = delete;
    TFile& operator=(const TFile&) = delete;

    bool Open(const str& path, int mode);
    bool IsOpen() const { return fp_ != nullptr; }
    // Bytes read or written; 0 when the file is not open or on error.
    int Read(void* buffer, int size);
    int Write(const void* buffer, int size);
    // Size in bytes of the open file (-1 when not open).
    int Size() const;
    // For a written file: true when the contents reached their place.
    bool Close();

private:
    FILE* fp_;
    int mode_;
    std::string path_;     // final place
    std::string tmpPath_;  // while writing
    bool failed_;
};

// Text files read line by line. bw_open(path, 1) opens a data file for reading
// (modes 0 and 1 both read; others give null); a missing file gives null.
// bw_gets works like fgets: at most size - 1 characters, keeps the "\n", a "\r\n"
// line end is given as "\n"; null at the end of the file or for a null handle.
// bw_close(null) does nothing.
struct BwFile;
BwFile* bw_open(const str& path, int mode);
char* bw_gets(char* buffer, int size, BwFile* file);
void bw_close(BwFile* file);
