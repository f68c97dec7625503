/*
 * Turns text with <b> and <font> tags into runs that each have a single style. ParseTextMarkup
 * walks the text once, gathering plain characters and closing a run whenever a tag changes the
 * style. Tags are tried on a second cursor, so anything that isn't a complete, valid tag stays in
 * the text as written.
 */
#include "render/TextMarkup.h"

#include <cctype>
#include <cstdlib>

namespace {

struct Style {
    bool bold = false;
    bool hasColor = false;
    TColor color;
    int size = 0;
};

// A cursor over the text that answers '\0' past its end.
struct Reader {
    // Only a reference, so the text must outlive the reader.
    const std::string& s;
    size_t pos;
    char Peek(size_t ahead = 0) const { return pos + ahead < s.size() ? s[pos + ahead] : '\0'; }
    void SkipBlanks() {
        while (Peek() == ' ' || Peek() == '\t') ++pos;
    }
    // Case-insensitive match of a word at the cursor; moves past it when found.
    bool Take(const char* word) {
        size_t i = 0;
        for (; word[i]; ++i)
            if (std::tolower(static_cast<unsigned char>(Peek(i))) != word[i]) return false;
        pos += i;
        return true;
    }
};

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// "rrggbbaa" or "rrggbb" (opaque).
bool ParseColor(const std::string& v, TColor& out) {
    if (v.size() != 8 && v.size() != 6) return false;
    // Alpha starts at 1 for the short form: "ff8000" gives 1, 128/255, 0 and 1.
    float c[4] = {0, 0, 0, 1};
    for (size_t i = 0; i < v.size() / 2; ++i) {
        int hi = HexDigit(v[2 * i]), lo = HexDigit(v[2 * i + 1]);
        if (hi < 0 || lo < 0) return false;
        c[i] = (hi * 16 + lo) / 255.0f;
    }
    out = TColor(c[0], c[1], c[2], c[3]);
    return true;
}

bool ParseSize(const std::string& v, int& out) {
    // At most four digits, so the number can't exceed 9999 or overflow in atoi.
    if (v.empty() || v.size() > 4) return false;
    for (char ch : v)
        if (!std::isdigit(static_cast<unsigned char>(ch))) return false;
    out = std::atoi(v.c_str());
    return true;
}

// After "<font": attributes up to ">". False when anything does not fit.
bool ParseFontTag(Reader& r, Style& style) {
    // Each round reads one attribute, and a repeated one overrides the earlier. The style may be
    // half changed when this fails, so callers pass a copy.
    for (;;) {
        r.SkipBlanks();
        if (r.Peek() == '>') {
            ++r.pos;
            return true;
        }
        bool isColor = r.Take("color");
        bool isSize = !isColor && r.Take("size");
        if (!isColor && !isSize) return false;
        r.SkipBlanks();
        if (r.Peek() != '=') return false;
        ++r.pos;
        r.SkipBlanks();
        char quote = r.Peek();
        if (quote != '\'' && quote != '"') return false;
        ++r.pos;
        std::string value;
        while (r.Peek() != quote) {
            // The check for '\0' also ends the loop when the closing quote is missing.
            if (r.Peek() == '\0' || r.Peek() == '>' || value.size() > 16) return false;
            value += r.Peek();
            ++r.pos;
        }
        ++r.pos;
        if (isColor) {
            if (!ParseColor(value, style.color)) return false;
            style.hasColor = true;
        } else {
            int size = 0;
            if (!ParseSize(value, size)) return false;
            if (size > 0) style.size = size;  // 0 keeps the text's own size
        }
    }
}

}  // namespace

std::vector<TTextRun> ParseTextMarkup(const std::string& text) {
    std::vector<TTextRun> runs;
    std::vector<Style> fontStack;  // styles in force before each open <font>
    Style current;
    int boldDepth = 0;
    std::string pending;

    // Stores the gathered text under the style still in force, so it must run before boldDepth or
    // current changes. Adjacent tags produce no empty runs.
    auto flush = [&]() {
        if (pending.empty()) return;
        TTextRun run;
        run.text = pending;
        run.bold = boldDepth > 0;
        run.hasColor = current.hasColor;
        run.color = current.color;
        run.size = current.size;
        runs.push_back(run);
        pending.clear();
    };

    Reader r{text, 0};
    while (r.pos < text.size()) {
        char c = text[r.pos];
        if (c == '<') {
            Reader t{text, r.pos + 1};
            if (t.Take("b>")) {
                flush();
                ++boldDepth;
                r.pos = t.pos;
                continue;
            }
            // A closing tag with nothing open is kept as text. Bold is counted apart from fonts,
            // so the two may overlap: in "<b><font size='20'>x</b>y</font>" the y keeps size 20
            // but isn't bold.
            if (boldDepth > 0 && t.Take("/b>")) {
                flush();
                --boldDepth;
                r.pos = t.pos;
                continue;
            }
            if (!fontStack.empty() && t.Take("/font>")) {
                flush();
                current = fontStack.back();
                fontStack.pop_back();
                r.pos = t.pos;
                continue;
            }
            // The character after the word is checked so that "<fonts>" isn't taken for a tag.
            if (t.Take("font") && (t.Peek() == ' ' || t.Peek() == '\t' || t.Peek() == '>')) {
                // Starts from the current style, so a nested tag that sets only the size keeps the
                // outer colour.
                Style next = current;
                if (ParseFontTag(t, next)) {
                    flush();
                    fontStack.push_back(current);
                    current = next;
                    r.pos = t.pos;
                    continue;
                }
            }
        }
        // Also reached by a '<' that began no valid tag, as in "a < b".
        pending += c;
        ++r.pos;
    }
    // Tags still open at the end need no closing; the last text simply keeps their style.
    flush();
    return runs;
}
