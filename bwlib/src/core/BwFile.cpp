// Line-by-line reading of text files.
#include "bwlib/files.h"

#include <cstdio>

struct BwFile {
    FILE* fp;
};

// Only modes 0 and 1 are accepted, and both open for reading. A non-null result is released with
// bw_close.
BwFile* bw_open(const str& path, int mode) {
    if (mode != 0 && mode != 1) return nullptr;
    std::string real = BwResolveWithExtensions(path, {});
    if (real.empty()) return nullptr;
    FILE* fp = std::fopen(real.c_str(), "rb");
    if (!fp) return nullptr;
    return new BwFile{fp};
}

// A line longer than size - 1 arrives in pieces: with size 4, "abcdef\n" gives "abc", "def" and
// "\n".
char* bw_gets(char* buffer, int size, BwFile* file) {
    // A one-character buffer could never hold a line: refusing it keeps loops finite.
    if (!file || !buffer || size < 2) return nullptr;
    int n = 0;
    while (n < size - 1) {
        int c = std::getc(file->fp);
        if (c == EOF) break;
        if (c == '\r') {
            // The file is open in binary mode, so CR LF is folded here; a lone CR stays in the
            // text and the character after it is pushed back.
            int next = std::getc(file->fp);
            if (next == '\n') c = '\n';
            else if (next != EOF) std::ungetc(next, file->fp);
        }
        buffer[n++] = static_cast<char>(c);
        if (c == '\n') break;
    }
    if (n == 0) return nullptr;
    buffer[n] = '\0';
    return buffer;
}

void bw_close(BwFile* file) {
    if (!file) return;
    std::fclose(file->fp);
    delete file;
}
