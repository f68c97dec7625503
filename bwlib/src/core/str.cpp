/*
 * Gives a std::string wrapper its searching, slicing, case, number and formatting operations, with
 * int positions and npos for "not found". The text operations return new strings and leave the
 * original alone. Positions outside the text are clamped or give an empty or npos result, so
 * std::string does not throw for them.
 */
#include "bwlib/str.h"

#include <cctype>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <ostream>
#include <vector>

int str::find(const str& what, int from) const {
    if (from < 0) from = 0;
    // A start exactly at length() is let through, so an empty search text is still found there.
    if (from > length()) return npos;
    size_t p = s_.find(what.s_, static_cast<size_t>(from));
    return p == std::string::npos ? npos : static_cast<int>(p);
}

int str::find(char c, int from) const {
    if (from < 0) from = 0;
    if (from > length()) return npos;
    size_t p = s_.find(c, static_cast<size_t>(from));
    return p == std::string::npos ? npos : static_cast<int>(p);
}

int str::rfind(char c) const {
    size_t p = s_.rfind(c);
    return p == std::string::npos ? npos : static_cast<int>(p);
}

str str::substr(int pos, int len) const {
    if (pos < 0) pos = 0;
    if (pos >= length()) return str();
    // A negative len means up to the end: on "abcdef", substr(4, 9) and substr(4, -1) both give
    // "ef".
    if (len < 0 || pos + len > length()) len = length() - pos;
    return str(s_.substr(static_cast<size_t>(pos), static_cast<size_t>(len)));
}

str str::downcase() const {
    std::string r = s_;
    // The cast matters for bytes above 127: tolower is undefined for negative values other than
    // EOF.
    for (char& c : r) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return str(r);
}

str str::upcase() const {
    std::string r = s_;
    for (char& c : r) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return str(r);
}

str str::trim() const {
    size_t b = s_.find_first_not_of(" \t");
    if (b == std::string::npos) return str();
    size_t e = s_.find_last_not_of(" \t");
    return str(s_.substr(b, e - b + 1));
}

int str::to_int() const {
    // Text without a leading number gives 0, and anything after the digits is ignored.
    long v = std::strtol(s_.c_str(), nullptr, 10);
    if (v > 2147483647L) return 2147483647;
    if (v < -2147483647L - 1) return -2147483647 - 1;
    return static_cast<int>(v);
}

float str::to_float() const { return std::strtof(s_.c_str(), nullptr); }

str str::format(const char* fmt, ...) {
    if (!fmt) return str();
    va_list ap;
    va_start(ap, fmt);
    va_list copy;
    // The measuring pass uses up its argument list, so it runs on a copy and leaves ap for the
    // real pass.
    va_copy(copy, ap);
    int n = std::vsnprintf(nullptr, 0, fmt, copy);
    va_end(copy);
    if (n < 0) {
        va_end(ap);
        return str();
    }
    std::vector<char> buf(static_cast<size_t>(n) + 1);
    std::vsnprintf(buf.data(), buf.size(), fmt, ap);
    va_end(ap);
    return str(buf.data(), static_cast<size_t>(n));
}

std::ostream& operator<<(std::ostream& os, const str& s) { return os << s.std(); }
