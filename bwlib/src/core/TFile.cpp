/*
 * Reads files found through the data roots and writes files under the home folder. A write goes to
 * a temporary file, and Close moves it over the target only if every step succeeded. Until then
 * readers of the target still see the old content. The destructor closes too, but only an explicit
 * Close tells the caller whether the save worked.
 */
#include "bwlib/files.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <iostream>

TFile::TFile() : fp_(nullptr), mode_(kRead), failed_(false) {}

TFile::~TFile() { Close(); }

bool TFile::Open(const str& path, int mode) {
    // Reopening first finishes the previous file, which commits it if it was being written.
    Close();
    failed_ = false;
    mode_ = mode;
    if (mode == kRead) {
        path_ = BwResolvePath(path);
        if (path_.empty()) return false;
        // Only a regular file: opening a FIFO or a device would block the game or read forever.
        struct stat st;
        if (stat(path_.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) {
            std::cerr << "files: " << path_ << " is not a regular file; it is not read\n";
            return false;
        }
        fp_ = std::fopen(path_.c_str(), "rb");
    } else if (mode == kWrite) {
        path_ = BwResolveWritePath(path);
        if (path_.empty()) return false;
        // In the same folder as the target, so that the rename stays within one file system.
        tmpPath_ = path_ + ".tmp";
        fp_ = std::fopen(tmpPath_.c_str(), "wb");
        if (!fp_) std::cerr << "files: cannot write " << path_ << "\n";
    }
    return fp_ != nullptr;
}

int TFile::Read(void* buffer, int size) {
    if (!fp_ || mode_ != kRead || !buffer || size <= 0) return 0;
    return static_cast<int>(std::fread(buffer, 1, static_cast<size_t>(size), fp_));
}

int TFile::Write(const void* buffer, int size) {
    if (!fp_ || mode_ != kWrite || !buffer || size <= 0) return 0;
    size_t n = std::fwrite(buffer, 1, static_cast<size_t>(size), fp_);
    // One short write marks the whole file as failed, and Close then discards it.
    if (n != static_cast<size_t>(size)) failed_ = true;
    return static_cast<int>(n);
}

int TFile::Size() const {
    if (!fp_) return -1;
    // Pushes buffered writes to the file first, or fstat would miss them.
    std::fflush(fp_);
    struct stat st;
    if (fstat(fileno(fp_), &st) != 0) return -1;
    return static_cast<int>(st.st_size);
}

// Returns false when nothing is open, so a second Close reports false even after a good save.
bool TFile::Close() {
    if (!fp_) return false;
    bool ok = true;
    if (mode_ == kWrite) {
        // On disk before it replaces the old file: a crash leaves one or the other whole.
        ok = !failed_ && std::fflush(fp_) == 0 && fsync(fileno(fp_)) == 0;
        // fclose stands first in the condition so that the stream is released even after an
        // earlier failure.
        ok = std::fclose(fp_) == 0 && ok;
        if (ok) ok = std::rename(tmpPath_.c_str(), path_.c_str()) == 0;
        if (!ok) {
            std::remove(tmpPath_.c_str());
            std::cerr << "files: could not write " << path_ << "\n";
        }
    } else {
        std::fclose(fp_);
    }
    fp_ = nullptr;
    return ok;
}
