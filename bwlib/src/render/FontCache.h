// Open fonts by file, size and weight. A game font path (".mvec" or ".ttf")
// resolves to a ".ttf" of the same base name in the data; else, by its base
// name, to the system face that stands for it ("times": Liberation Serif,
// "requiem": Linux Libertine, see FontFaces); anything else, or a face whose
// package is missing, falls back to the system's DejaVu Sans (Bold for bold
// text). A text that names no font is drawn in the display face ("Requiem").
#pragma once

#include <string>

#include "bwlib/str.h"

typedef struct _TTF_Font TTF_Font;

namespace FontCache {

// The font file a game font path stands for (the DejaVu fallback when neither
// the data nor the system has its face; "" only when not even that exists).
std::string ResolveFontFile(const str& fontPath, bool bold);

// An open font, shared; null when no font file can be opened (text then draws
// nothing and measures 0).
TTF_Font* GetFont(const str& fontPath, int size, bool bold);

}  // namespace FontCache
