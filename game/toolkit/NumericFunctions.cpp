#include "toolkit/NumericFunctions.h"

#include <cstdlib>
#include <ctime>
#include <utility>

#include "bwlib/platform.h"

float ClampedLerp(float a, float b, float t)
{
    float v = static_cast<float>((1.0 - static_cast<double>(t)) * a + static_cast<double>(t) * b);
    if (b < a) {
        if (v <= b) return b;
    } else if (v >= b) {
        return b;
    }
    return v;
}

TVec2 LerpVec2(TVec2 a, TVec2 b, float t)
{
    return TVec2(a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t);
}

void DivMod(int a, int b, int* quotient, int* remainder)
{
    int q = 0, r = 0;
    if (b != 0) {
        q = a / b;
        r = a % b;
    }
    if (quotient) *quotient = q;
    if (remainder) *remainder = r;
}

int FindLastChar(const str& s, char c)
{
    return s.rfind(c);
}

// The time in seconds that seeds the shuffles: the framework's clock when it
// is virtual, so play scripts and tests deal the same way every run; else the
// wall clock.
static unsigned ShuffleSeed()
{
    TPlatform* platform = TPlatform::GetInstance();
    if (platform && platform->HasVirtualClock()) return platform->Timer() / 1000;
    return static_cast<unsigned>(std::time(nullptr));
}

void ShuffleVector(std::vector<int>& v)
{
    std::srand(ShuffleSeed());
    int n = static_cast<int>(v.size());
    for (int round = 0; round < n; ++round) {
        int i = std::rand() % n;
        int j = std::rand() % n;
        if (v[i] == j || v[j] == i) continue;
        std::swap(v[i], v[j]);
    }
}

std::vector<int> MakeShuffledRange(int count, int first)
{
    std::vector<int> range;
    for (int k = first; k < count; ++k) range.push_back(k);
    ShuffleVector(range);
    return range;
}

void ShuffleByPermutation(std::vector<int>& v)
{
    std::vector<int> p = MakeShuffledRange(static_cast<int>(v.size()), 0);
    std::vector<int> old = v;
    for (size_t k = 0; k < p.size(); ++k) v[k] = old[p[k]];
}

std::vector<str> SplitBySpace(const str& s)
{
    // Empty pieces (doubled or outer blanks) are skipped, so a stray blank in
    // data never turns into a spurious 0 further on.
    std::vector<str> tokens;
    int start = 0;
    while (start <= s.length()) {
        int blank = s.find(' ', start);
        int end = blank < 0 ? s.length() : blank;
        if (end > start) tokens.push_back(s.substr(start, end - start));
        start = end + 1;
    }
    return tokens;
}

std::vector<int> ToIntVector(const std::vector<str>& tokens)
{
    std::vector<int> numbers;
    numbers.reserve(tokens.size());
    for (const str& t : tokens) numbers.push_back(t.to_int());
    return numbers;
}
