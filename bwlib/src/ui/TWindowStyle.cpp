// Style keys of a window as its layout gave them.
#include <cmath>
#include <cstdlib>

#include "bwlib/window.h"

namespace {

// "3" and "-2.5" are numbers; "", "3x" and " " are not.
bool ParseNumber(const str& text, double& out) {
    const char* s = text.c_str();
    if (!*s) return false;
    char* end = nullptr;
    // Parses as far as it can; the checks below then demand at least one digit run and nothing but
    // blanks after it. So "3 " passes and "3x" fails. On failure out is left untouched.
    double v = std::strtod(s, &end);
    if (end == s) return false;
    while (*end == ' ' || *end == '\t') ++end;
    if (*end) return false;
    out = v;
    return true;
}

// Colour components stay inside 0..1 (NaN counts as 0).
float Unit(double v) {
    // Written as a negated compare because each compare with NaN is false; v <= 0 would let it
    // through.
    if (!(v > 0)) return 0.0f;
    return v > 1 ? 1.0f : static_cast<float>(v);
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

void TWindowStyle::SetNumber(const str& key, double value) {
    Value v;
    v.kind = Value::kNumber;
    v.number = value;
    // Replaces the whole entry, so a key set twice keeps only the last value and its kind. The
    // other setters do the same.
    mValues[key] = v;
}

void TWindowStyle::SetString(const str& key, const str& value) {
    Value v;
    v.kind = Value::kString;
    v.text = value;
    mValues[key] = v;
}

void TWindowStyle::SetBool(const str& key, bool value) {
    Value v;
    v.kind = Value::kBool;
    v.flag = value;
    mValues[key] = v;
}

void TWindowStyle::SetList(const str& key, const std::vector<double>& values) {
    Value v;
    v.kind = Value::kList;
    v.list = values;
    mValues[key] = v;
}

bool TWindowStyle::Has(const str& key) const {
    return mValues.count(key) != 0;
}

// Null tells a missing key from one that holds zero or an empty text. The pointer leads into
// mValues and is good only while that entry exists.
const TWindowStyle::Value* TWindowStyle::Find(const str& key) const {
    auto it = mValues.find(key);
    return it == mValues.end() ? nullptr : &it->second;
}

float TWindowStyle::GetNumber(const str& key, float def) const {
    const Value* v = Find(key);
    if (!v) return def;
    double d = 0;
    switch (v->kind) {
        case Value::kNumber: return static_cast<float>(v->number);
        // Layouts may quote numbers: "2.5" reads as 2.5, while unreadable text gives the default.
        // A list gives the default too.
        case Value::kString: return ParseNumber(v->text, d) ? static_cast<float>(d) : def;
        case Value::kBool: return v->flag ? 1.0f : 0.0f;
        default: return def;
    }
}

int TWindowStyle::GetInt(const str& key, int def) const {
    const Value* v = Find(key);
    if (!v) return def;
    double d = 0;
    if (v->kind == Value::kNumber) d = v->number;
    else if (v->kind == Value::kString) {
        if (!ParseNumber(v->text, d)) return def;
    } else if (v->kind == Value::kBool) return v->flag ? 1 : 0;
    else return def;
    // Out-of-range values from data stay inside int.
    if (!(d > -2147483648.0 && d < 2147483648.0)) return def;
    // The fraction is cut toward zero: 2.9 gives 2 and -2.9 gives -2. The range check above also
    // catches NaN, as its compares fail, and the cast would be undefined for such values.
    return static_cast<int>(d);
}

str TWindowStyle::GetString(const str& key, const str& def) const {
    const Value* v = Find(key);
    if (!v) return def;
    switch (v->kind) {
        case Value::kString: return v->text;
        // Fourteen digits hide the rounding of a double: 3 becomes "3" and 0.1 stays "0.1".
        case Value::kNumber: return str::format("%.14g", v->number);
        case Value::kBool: return v->flag ? "true" : "false";
        default: return def;
    }
}

bool TWindowStyle::GetBool(const str& key, bool def) const {
    const Value* v = Find(key);
    if (!v) return def;
    switch (v->kind) {
        case Value::kBool: return v->flag;
        case Value::kNumber: return v->number != 0;
        case Value::kString: {
            // Case and outer blanks do not matter, so " Yes " is true. Other words give the
            // default, and so does the text "2", though the number 2 counts as true.
            str t = v->text.downcase().trim();
            if (t == "true" || t == "1" || t == "yes") return true;
            if (t == "false" || t == "0" || t == "no") return false;
            return def;
        }
        default: return def;
    }
}

TColor TWindowStyle::GetColor(const str& key, const TColor& def) const {
    const Value* v = Find(key);
    if (!v) return def;
    if (v->kind == Value::kList) {
        // Three components are required. A fourth is the alpha, which is otherwise 1, and further
        // ones are ignored.
        if (v->list.size() < 3) return def;
        return TColor(Unit(v->list[0]), Unit(v->list[1]), Unit(v->list[2]),
                      v->list.size() > 3 ? Unit(v->list[3]) : 1.0f);
    }
    if (v->kind == Value::kString) {
        str t = v->text.trim();
        if (t[0] == '#') t = t.substr(1);
        // Six digits give red, green and blue, eight add alpha; the leading # is optional. This
        // check also keeps the loop within the four parts.
        if (t.length() != 6 && t.length() != 8) return def;
        float parts[4] = {0, 0, 0, 1};
        for (int i = 0; i < t.length() / 2; ++i) {
            int hi = HexDigit(t[2 * i]), lo = HexDigit(t[2 * i + 1]);
            // One bad digit rejects the whole colour instead of giving a partly read one.
            if (hi < 0 || lo < 0) return def;
            // For "#FF8000" the pairs are 255, 128 and 0, which gives 1, about 0.502 and 0, with
            // alpha left at 1.
            parts[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
        }
        return TColor(parts[0], parts[1], parts[2], parts[3]);
    }
    return def;
}
