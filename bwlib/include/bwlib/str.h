// The framework string: every name, path, key and message of the game is a str.
#pragma once

#include <cstddef>
#include <iosfwd>
#include <string>

class str {
public:
    static constexpr int npos = -1;

    str() {}
    str(const char* text) : s_(text ? text : "") {}
    str(const char* text, size_t len) : s_(text ? std::string(text, len) : std::string()) {}
    str(const std::string& text) : s_(text) {}
    str(size_t count, char c) : s_(count, c) {}

    const char* c_str() const { return s_.c_str(); }
    const std::string& std() const { return s_; }
    int length() const { return static_cast<int>(s_.size()); }
    int size() const { return length(); }
    bool empty() const { return s_.empty(); }

    // Out-of-range reads give '\0' instead of undefined behaviour, on a const str or
    // not; an out-of-range write goes to a scratch character and changes nothing.
    char operator[](int i) const { return (i >= 0 && i < length()) ? s_[i] : '\0'; }
    char& operator[](int i) {
        static char scratch;
        scratch = '\0';
        return (i >= 0 && i < length()) ? s_[static_cast<size_t>(i)] : scratch;
    }

    // Positions are ints; npos (-1) when not found.
    int find(const str& what, int from = 0) const;
    int find(char c, int from = 0) const;
    int rfind(char c) const;
    // Clamped to the text: a start past the end gives "", a length past the end stops at the end.
    str substr(int pos, int len = npos) const;

    // A lower-cased copy (ASCII).
    str downcase() const;
    str upcase() const;
    // Blanks and tabs removed at both ends.
    str trim() const;

    // Leading integer/float as strtol/strtod read it; "" or garbage gives 0.
    int to_int() const;
    float to_float() const;

    // printf-style formatting into a new str.
    static str format(const char* fmt, ...)
#if defined(__GNUC__)
        __attribute__((format(printf, 1, 2)))
#endif
        ;

    str& operator+=(const str& o) { s_ += o.s_; return *this; }
    str& operator+=(const char* o) { if (o) s_ += o; return *this; }
    str& operator+=(char c) { s_ += c; return *this; }

    friend str operator+(const str& a, const str& b) { return str(a.s_ + b.s_); }
    friend str operator+(const str& a, const char* b) { return str(a.s_ + (b ? b : "")); }
    friend str operator+(const char* a, const str& b) { return str((a ? a : "") + b.s_); }
    friend str operator+(const str& a, char c) { return str(a.s_ + c); }

    friend bool operator==(const str& a, const str& b) { return a.s_ == b.s_; }
    friend bool operator==(const str& a, const char* b) { return a.s_ == (b ? b : ""); }
    friend bool operator==(const char* a, const str& b) { return b == a; }
    friend bool operator!=(const str& a, const str& b) { return !(a == b); }
    friend bool operator!=(const str& a, const char* b) { return !(a == b); }
    friend bool operator!=(const char* a, const str& b) { return !(b == a); }
    friend bool operator<(const str& a, const str& b) { return a.s_ < b.s_; }

private:
    std::string s_;
};

std::ostream& operator<<(std::ostream& os, const str& s);

namespace std {
template <> struct hash<::str> {
    size_t operator()(const ::str& s) const { return hash<string>()(s.std()); }
};
}
