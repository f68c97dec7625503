/*
 * Resolves a game font path to a file and keeps one open font per file, clamped size and
 * emboldening; callers share the pointer, so none may close it.
 */
#include "render/FontCache.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <tuple>

#include "bwlib/files.h"
#include "render/FontFaces.h"

namespace FontCache {

std::string ResolveFontFile(const str& fontPath, bool bold) {
    return FontFaces::Resolve(fontPath.std(), bold, [](const std::string& ttf) {
        return BwResolveWithExtensions(str(ttf.c_str()), {});
    });
}

TTF_Font* GetFont(const str& fontPath, int size, bool bold) {
    static auto* fonts = new std::map<std::tuple<std::string, int, bool>, TTF_Font*>();
    // A failed start is not remembered: the next call tries again.
    if (!TTF_WasInit() && TTF_Init() != 0) return nullptr;
    // Size 0 shares the entry of 1, size 1000 that of 400.
    size = std::max(1, std::min(size, 400));
    std::string file = ResolveFontFile(fontPath, bold);
    if (file.empty()) return nullptr;
    // A face without a bold file of its own is emboldened instead.
    bool synthetic = bold && !FontFaces::IsBoldFace(file);
    // The style is set on the font itself, so plain and emboldened text from one file need
    // separate entries; paths resolving to the same file share one.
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

