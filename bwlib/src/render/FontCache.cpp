#include "render/FontCache.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cctype>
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

// The faces the system's font packages give for the game's font names (the
// base name of the path, in lower case). Each name lists its files in order of
// preference, regular and bold; the first one present is taken.
struct SystemFace {
    const char* name;
    const char* regular[3];
    const char* bold[3];
};

const SystemFace kSystemFaces[] = {
    // A serif with the metrics of the classic Times (fonts-liberation).
    {"times",
     {"/usr/share/fonts/truetype/liberation/LiberationSerif-Regular.ttf",
      "/usr/share/fonts/truetype/liberation2/LiberationSerif-Regular.ttf", nullptr},
     {"/usr/share/fonts/truetype/liberation/LiberationSerif-Bold.ttf",
      "/usr/share/fonts/truetype/liberation2/LiberationSerif-Bold.ttf", nullptr}},
    // The classical face of the titles, buttons and signs (fonts-linuxlibertine).
    {"requiem",
     {"/usr/share/fonts/opentype/linux-libertine/LinLibertine_R.otf",
      "/usr/share/fonts/truetype/linux-libertine/LinLibertine_R.ttf", nullptr},
     {"/usr/share/fonts/opentype/linux-libertine/LinLibertine_RB.otf",
      "/usr/share/fonts/truetype/linux-libertine/LinLibertine_RB.ttf", nullptr}},
};


// The path without folders and extension: "HiddenObject/UI/Font/times.mvec" -> "times".
str BaseName(const str& fontPath) {
    str base = fontPath;
    int slash = std::max(base.rfind('/'), base.rfind('\\'));
    if (slash >= 0) base = base.substr(slash + 1);
    int dot = base.rfind('.');
    if (dot > 0) base = base.substr(0, dot);
    return base;
}

// The data's own ".ttf" for a game font path, or "".
std::string DataFont(const str& fontPath) {
    if (fontPath.empty()) return std::string();
    str base = fontPath;
    int dot = base.rfind('.');
    int slash = std::max(base.rfind('/'), base.rfind('\\'));
    if (dot > slash) base = base.substr(0, dot);
    return BwResolveWithExtensions(base + ".ttf", {});
}

// The system face for a game font's name, or "" when the name has none or its
// package is not installed. A bold face missing from the package leaves the
// regular one, which is then emboldened.
std::string SystemFont(const str& fontPath, bool bold) {
    std::string name = BaseName(fontPath).c_str();
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (const SystemFace& face : kSystemFaces) {
        if (name != face.name) continue;
        if (bold)
            for (const char* file : face.bold)
                if (file && FileExists(file)) return file;
        for (const char* file : face.regular)
            if (file && FileExists(file)) return file;
    }
    return std::string();
}

// Whether a file is a bold face of its own (not to be emboldened again).
bool IsBoldFace(const std::string& file) {
    if (file == kFallbackBold) return true;
    for (const SystemFace& face : kSystemFaces)
        for (const char* bold : face.bold)
            if (bold && file == bold) return true;
    return false;
}

}  // namespace

std::string ResolveFontFile(const str& fontPath, bool bold) {
    std::string data = DataFont(fontPath);
    if (!data.empty()) return data;
    std::string system = SystemFont(fontPath, bold);
    if (!system.empty()) return system;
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
    // A face without a bold file of its own is emboldened instead.
    bool synthetic = bold && !IsBoldFace(file);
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

