/*
 * Turns a game font path, size and weight into one shared SDL_ttf font. GetFont starts the font
 * library if needed, gets a file from ResolveFontFile and looks it up in a map that is never
 * freed. Nothing here closes a font, and a caller must not either: the map would hand out the
 * closed one again.
 */
#include "render/FontCache.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <tuple>

#include "bwlib/files.h"

namespace FontCache {

namespace {

const char* const kFallback = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
const char* const kFallbackBold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

bool FileExists(const char* path) {
    FILE* f = std::fopen(path, "rb");
    if (!f) return false;
    std::fclose(f);
    return true;
}

// The data's own ".ttf" for a game font path, or "".
std::string DataFont(const str& fontPath) {
    if (fontPath.empty()) return std::string();
    str base = fontPath;
    int dot = base.rfind('.');
    // A dot starts an extension only after the last slash: in "ui.v2/title" dot is 2 and slash 5,
    // so the name stays whole and gains ".ttf".
    int slash = std::max(base.rfind('/'), base.rfind('\\'));
    if (dot > slash) base = base.substr(0, dot);
    return BwResolveWithExtensions(base + ".ttf", {});
}

}  // namespace

std::string ResolveFontFile(const str& fontPath, bool bold) {
    std::string data = DataFont(fontPath);
    if (!data.empty()) return data;
    const char* fallback = bold ? kFallbackBold : kFallback;
    if (FileExists(fallback)) return fallback;
    return FileExists(kFallback) ? kFallback : "";
}

TTF_Font* GetFont(const str& fontPath, int size, bool bold) {
    static auto* fonts = new std::map<std::tuple<std::string, int, bool>, TTF_Font*>();
    if (!TTF_WasInit() && TTF_Init() != 0) return nullptr;
    size = std::max(1, std::min(size, 400));
    std::string file = ResolveFontFile(fontPath, bold);
    if (file.empty()) return nullptr;
    // The data's own font has no bold file of its own: it is emboldened instead.
    bool synthetic = bold && file != kFallbackBold;
    // Keyed by the resolved file and clamped size, so paths that fall back alike share a font. The
    // style is set on the font itself, so emboldened and regular need separate entries.
    auto key = std::make_tuple(file, size, synthetic);
    auto found = fonts->find(key);
    if (found != fonts->end()) return found->second;
    TTF_Font* font = TTF_OpenFont(file.c_str(), size);
    if (!font) {
        std::fprintf(stderr, "font: cannot open %s: %s\n", file.c_str(), TTF_GetError());
    } else if (synthetic) {
        TTF_SetFontStyle(font, TTF_STYLE_BOLD);
    }
    (*fonts)[key] = font;  // a failure is remembered too, so it is reported once
    return font;
}

}  // namespace FontCache

