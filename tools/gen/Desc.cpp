/*
 * Turns description text into words, options, numbers and colours. ReadDescription passes each
 * line through SplitLine, which strips comments, quotes and backslashes; variables and arithmetic
 * stay raw text until a caller hands them to Evaluate or Substitute with a table of variables.
 * Substitute sends each braced part to Evaluate, which runs ExprParser over the whole string.
 * Malformed input ends in a DescError, and only SplitLine puts the line number into the message.
 */
#include "Desc.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <fstream>

std::string DescLine::Option(const std::string& key, const std::string& fallback) const {
    auto it = options.find(key);
    return it == options.end() ? fallback : it->second;
}

// Quotes may open in the middle of a word, so text="a b" gives the option text with the value a b.
// An empty pair of quotes still counts as a positional word.
DescLine SplitLine(const std::string& text, int number) {
    DescLine line;
    line.number = number;
    size_t i = 0;
    bool first = true;
    while (i < text.size()) {
        while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
        if (i >= text.size()) break;
        // "#" starts a comment at the start of a line or before a blank;
        // elsewhere it starts a colour word such as #ff8000.
        if (text[i] == '#' && (first || i + 1 >= text.size() || std::isspace(static_cast<unsigned char>(text[i + 1]))))
            break;
        first = false;
        std::string word;
        size_t eqPos = std::string::npos;
        bool quoteSeen = false;
        while (i < text.size() && !std::isspace(static_cast<unsigned char>(text[i]))) {
            if (text[i] == '"') {
                quoteSeen = true;
                ++i;
                while (i < text.size() && text[i] != '"') {
                    // A backslash takes the next character as it is, so \" puts a quote into the
                    // word and \n gives a plain n.
                    if (text[i] == '\\' && i + 1 < text.size()) ++i;
                    word += text[i++];
                }
                if (i >= text.size()) throw DescError("line " + std::to_string(number) + ": unterminated quote");
                ++i;
            } else {
                // Only an = before the first quote separates a key, so a fully quoted "a=b" stays
                // a word. The position is counted in word, not in text, because quotes and
                // backslashes are left out of word.
                if (text[i] == '=' && !quoteSeen && eqPos == std::string::npos) eqPos = word.size();
                word += text[i++];
            }
        }
        // A word that starts with = has no key and stays positional. A key given twice keeps its
        // last value.
        if (eqPos != std::string::npos && eqPos > 0)
            line.options[word.substr(0, eqPos)] = word.substr(eqPos + 1);
        else
            line.words.push_back(word);
    }
    return line;
}

std::vector<DescLine> ReadDescription(const std::string& path) {
    std::ifstream in(path);
    if (!in) throw DescError("cannot read " + path);
    std::vector<DescLine> lines;
    std::string text;
    int number = 0;
    while (std::getline(in, text)) {
        // Counted before blank lines are dropped, so the number matches the line in the file.
        ++number;
        if (!text.empty() && text.back() == '\r') text.pop_back();
        DescLine line = SplitLine(text, number);
        if (!line.words.empty() || !line.options.empty()) lines.push_back(line);
    }
    return lines;
}

namespace {

// Recursive descent with one method per level of precedence: Sum calls Product, Product calls
// Primary, and Primary goes back to Sum for brackets. They share the cursor p. s and vars are
// references, so both must outlive the parser.
struct ExprParser {
    const std::string& s;
    const std::map<std::string, double>& vars;
    size_t p = 0;

    void Blank() {
        while (p < s.size() && std::isspace(static_cast<unsigned char>(s[p]))) ++p;
    }
    double Primary() {
        Blank();
        if (p >= s.size()) throw DescError("value missing in \"" + s + "\"");
        if (s[p] == '(') {
            ++p;
            double v = Sum();
            Blank();
            if (p >= s.size() || s[p] != ')') throw DescError("missing ) in \"" + s + "\"");
            ++p;
            return v;
        }
        if (s[p] == '-') {
            ++p;
            return -Primary();
        }
        if (s[p] == '$') {
            // The name runs over letters and digits, so $i2 looks up i2 and does not mean i
            // followed by 2.
            size_t start = ++p;
            while (p < s.size() && std::isalnum(static_cast<unsigned char>(s[p]))) ++p;
            auto it = vars.find(s.substr(start, p - start));
            if (it == vars.end()) throw DescError("unknown variable in \"" + s + "\"");
            return it->second;
        }
        const char* begin = s.c_str() + p;
        char* end = nullptr;
        double v = std::strtod(begin, &end);
        if (end == begin) throw DescError("not a number: \"" + s + "\"");
        p += static_cast<size_t>(end - begin);
        return v;
    }
    double Product() {
        double v = Primary();
        for (;;) {
            Blank();
            if (p < s.size() && s[p] == '*') { ++p; v *= Primary(); }
            else if (p < s.size() && s[p] == '/') {
                ++p;
                double d = Primary();
                if (d == 0) throw DescError("division by zero in \"" + s + "\"");
                v /= d;
            } else if (p < s.size() && s[p] == '%') {
                ++p;
                double d = Primary();
                if (d == 0) throw DescError("division by zero in \"" + s + "\"");
                // fmod accepts fractions and keeps the sign of the left side: 5.5 % 2 is 1.5 and
                // -1 % 4 is -1.
                v = std::fmod(v, d);
            } else return v;
        }
    }
    double Sum() {
        double v = Product();
        for (;;) {
            Blank();
            if (p < s.size() && s[p] == '+') { ++p; v += Product(); }
            else if (p < s.size() && s[p] == '-') { ++p; v -= Product(); }
            else return v;
        }
    }
};

}  // namespace

double Evaluate(const std::string& expr, const std::map<std::string, double>& vars) {
    ExprParser parser{expr, vars};
    double v = parser.Sum();
    parser.Blank();
    // Sum stops at the first character it cannot use, so leftovers such as the 3 in "2 3" are
    // caught here.
    if (parser.p != expr.size()) throw DescError("cannot read \"" + expr + "\"");
    return v;
}

std::string Substitute(const std::string& text, const std::map<std::string, double>& vars) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '{') {
            size_t close = text.find('}', i);
            if (close == std::string::npos) throw DescError("missing } in \"" + text + "\"");
            double v = Evaluate(text.substr(i + 1, close - i - 1), vars);
            // Text gets whole numbers only, with halves rounded away from zero: {5/2} becomes 3.
            out += std::to_string(static_cast<long long>(std::llround(v)));
            i = close;
        } else if (text[i] == '$' && i + 1 < text.size() && std::isalpha(static_cast<unsigned char>(text[i + 1]))) {
            size_t j = i + 1;
            while (j < text.size() && std::isalnum(static_cast<unsigned char>(text[j]))) ++j;
            auto it = vars.find(text.substr(i + 1, j - i - 1));
            if (it == vars.end()) {
                // An unknown name outside braces is kept as text: the $ is copied here and the
                // loop copies the letters after it. Inside braces the same name throws.
                out += text[i];
                continue;
            }
            out += std::to_string(static_cast<long long>(std::llround(it->second)));
            // The loop adds one, so this continues right behind the name.
            i = j - 1;
        } else {
            out += text[i];
        }
    }
    return out;
}

Rgba ParseColour(const std::string& text) {
    Rgba c;
    if (text == "none" || text.empty()) return c;
    if (text[0] != '#') throw DescError("not a colour: \"" + text + "\"");
    std::string hex = text.substr(1);
    for (char ch : hex)
        if (!std::isxdigit(static_cast<unsigned char>(ch))) throw DescError("not a colour: \"" + text + "\"");
    // Short forms grow to eight digits step by step: #f80 becomes ff8800, then ff8800ff, an opaque
    // orange. Other lengths, such as four digits, are refused below.
    if (hex.size() == 3) hex = {hex[0], hex[0], hex[1], hex[1], hex[2], hex[2]};
    if (hex.size() == 6) hex += "ff";
    if (hex.size() != 8) throw DescError("not a colour: \"" + text + "\"");
    unsigned v[4];
    for (int k = 0; k < 4; ++k) v[k] = static_cast<unsigned>(std::stoul(hex.substr(k * 2, 2), nullptr, 16));
    c.r = v[0] / 255.0f;
    c.g = v[1] / 255.0f;
    c.b = v[2] / 255.0f;
    c.a = v[3] / 255.0f;
    return c;
}
