// Reading description files: lines of words, "quoted texts", key=value
// options, colours and small arithmetic with frame variables.
#pragma once

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

struct DescError : std::runtime_error {
    explicit DescError(const std::string& what) : std::runtime_error(what) {}
};

struct Rgba {
    float r = 0, g = 0, b = 0, a = 0;
};

// One line split into positional words and key=value options.
struct DescLine {
    int number = 0;
    std::vector<std::string> words;
    std::map<std::string, std::string> options;

    bool Has(const std::string& key) const { return options.count(key) != 0; }
    std::string Option(const std::string& key, const std::string& fallback) const;
};

// Splits one line; "#" outside quotes starts a comment. An empty result means
// a blank line.
DescLine SplitLine(const std::string& text, int number);

// Reads the whole file into lines (blank lines dropped).
std::vector<DescLine> ReadDescription(const std::string& path);

// Values that may use variables ($i frame index, $n frame count) and + - * / ( ).
double Evaluate(const std::string& expr, const std::map<std::string, double>& vars);
// "$i" and "$n" (and "$i+1" inside braces: "{$i+1}") replaced in a text.
std::string Substitute(const std::string& text, const std::map<std::string, double>& vars);

// "#rgb", "#rrggbb", "#rrggbbaa" or "none".
Rgba ParseColour(const std::string& text);
