// The typefaces that stand for the game's font names. The game's texts and the
// art generator's baked words both resolve their fonts here, so a player sees
// one family of faces in live and in painted text. Plain C++ without the rest of
// the framework, so that the generator can build it too.
#pragma once

#include <functional>
#include <string>

namespace FontFaces {

// The font of a text that names none: the game's display face.
extern const char* const kDefaultFontPath;

// The font file a game font path (".mvec" or ".ttf") stands for, in this order:
// the ".ttf" of the same path in the data (dataFile maps that data-relative path
// to a file, or to "" when the data has none); the system face for the path's
// base name ("times": Liberation Serif, "requiem": Linux Libertine); the last
// fallback (DejaVu Sans, Bold for bold). An empty path is kDefaultFontPath.
// "" only when not even the fallback is installed.
std::string Resolve(const std::string& fontPath, bool bold,
                    const std::function<std::string(const std::string&)>& dataFile);

// Whether a file is a bold face of its own; any other file drawn bold is
// emboldened by the renderer.
bool IsBoldFace(const std::string& file);

}  // namespace FontFaces
