#include "render/FontFaces.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

namespace FontFaces {

const char* const kDefaultFontPath = "HiddenObject/UI/Font/Requiem.mvec";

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

size_t LastSlash(const std::string& path) {
    size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? 0 : slash + 1;
}

// "HiddenObject/UI/Font/Requiem.mvec" -> "HiddenObject/UI/Font/Requiem.ttf"
std::string TtfPath(const std::string& fontPath) {
    size_t dot = fontPath.rfind('.');
    std::string base = dot != std::string::npos && dot > LastSlash(fontPath) ? fontPath.substr(0, dot) : fontPath;
    return base + ".ttf";
}

// "HiddenObject/UI/Font/Requiem.mvec" -> "requiem"
std::string FaceName(const std::string& fontPath) {
    std::string name = fontPath.substr(LastSlash(fontPath));
    size_t dot = name.rfind('.');
    if (dot != std::string::npos && dot > 0) name = name.substr(0, dot);
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return name;
}

// The system face for a font's name, or "" when the name has none or its
// package is not installed. A bold face missing from the package leaves the
// regular one, which is then emboldened.
std::string SystemFont(const std::string& name, bool bold) {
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

}  // namespace

std::string Resolve(const std::string& fontPath, bool bold,
                    const std::function<std::string(const std::string&)>& dataFile) {
    const std::string path = fontPath.empty() ? std::string(kDefaultFontPath) : fontPath;
    std::string data = dataFile ? dataFile(TtfPath(path)) : std::string();
    if (!data.empty()) return data;
    std::string system = SystemFont(FaceName(path), bold);
    if (!system.empty()) return system;
    if (bold && FileExists(kFallbackBold)) return kFallbackBold;
    return FileExists(kFallback) ? kFallback : "";
}

bool IsBoldFace(const std::string& file) {
    if (file == kFallbackBold) return true;
    for (const SystemFace& face : kSystemFaces)
        for (const char* bold : face.bold)
            if (bold && file == bold) return true;
    return false;
}

}  // namespace FontFaces
