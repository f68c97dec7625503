// Pictures and sprite sheets from an ".art" description. The format, with
// the painting lines (seed, layer, gradient, shadow, glow, sparkle, palm, tent,
// camel, bricks, dune, rock, scatter, floor, passage) and the shape options
// (texture=, shade=, highlight=, shadow=, blur=, stops=, smooth=), is described
// in tools/README.md under "Pictures" and "Painting scenes".
#pragma once

#include <string>
#include <vector>

struct GenOptions {
    std::string outDir;
    // Every baked word in this file (and bold ones in boldFont) instead of the
    // game's faces; empty: the game's faces.
    std::string font;
    std::string boldFont;
    // The game's data folders, searched for a ".ttf" of a word's font first.
    std::vector<std::string> dataRoots;
};

// Draws every picture of the description into outDir; appends the files
// written. Throws DescError with "file:line: message" on a bad description.
void RunArtScript(const std::string& path, const GenOptions& options, std::vector<std::string>& written);
