/*
 * Converts between UTF-8 bytes and code points and finds cut positions that do not split a
 * character. Malformed input is dropped without an error.
 */
#include "core/Utf8.h"

namespace Utf8 {

std::vector<int> Decode(const std::string& text) {
    std::vector<int> out;
    size_t i = 0, n = text.size();
    while (i < n) {
        unsigned char b = static_cast<unsigned char>(text[i]);
        // The lead byte gives the length; 0 marks a continuation byte or an invalid lead.
        int length = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 0;
        if (length == 0 || i + length > n) {
            // Skips a single byte, so a valid character right after a broken one is still found.
            ++i;
            continue;
        }
        // Keeps the payload bits of the lead byte. For E2 82 AC the mask is 0x0F, and cp goes from
        // 0x2 to 0x82 to 0x20AC.
        int cp = length == 1 ? b : b & (0xFF >> (length + 1));
        bool ok = true;
        for (int k = 1; k < length; ++k) {
            char c = text[i + k];
            if (!IsContinuation(c)) {
                ok = false;
                break;
            }
            cp = (cp << 6) | (static_cast<unsigned char>(c) & 0x3F);
        }
        // Overlong forms, surrogates and values past the last plane are not characters.
        static const int kMin[] = {0, 0, 0x80, 0x800, 0x10000};
        if (!ok || cp < kMin[length] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
            ++i;
            continue;
        }
        out.push_back(cp);
        i += length;
    }
    return out;
}

std::string Encode(int cp) {
    std::string out;
    // What Decode rejects is not encoded either; the result is empty.
    if (cp < 0 || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return out;
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
    return out;
}

// Steps back to the start of a character: in "a" followed by a two-byte character, a cut at 2
// becomes 1.
int CutAtOrBelow(const std::string& text, int n) {
    if (n <= 0) return 0;
    if (n >= static_cast<int>(text.size())) return static_cast<int>(text.size());
    while (n > 0 && IsContinuation(text[n])) --n;
    return n;
}

}  // namespace Utf8
