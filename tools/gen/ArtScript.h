// Pictures and sprite sheets from an ".art" description (format: tools/README.md).
#pragma once

#include <string>
#include <vector>

struct GenOptions {
    std::string outDir;
    std::string font;
    std::string boldFont;
};

// Draws every picture of the description into outDir; appends the files
// written. Throws DescError with "file:line: message" on a bad description.
void RunArtScript(const std::string& path, const GenOptions& options, std::vector<std::string>& written);
