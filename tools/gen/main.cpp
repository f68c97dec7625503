// dunehold_gen: draws the placeholder pictures and makes the placeholder
// sounds of the game from text descriptions (tools/README.md).
//
//   dunehold_gen --out DIR [--data DIR...] [--font TTF] [--bold-font TTF] [--stamp FILE] FILE.art|FILE.snd...
//   dunehold_gen --contact-sheet Modules/ChapterN --data DIR [--data DIR...] --out FILE.png --font TTF
//   dunehold_gen --scene Modules/ChapterN/Module --data DIR [--data DIR...] --out FILE.png
// The second form puts a chapter's art on one picture, the third one module at
// full size with what covers its hidden objects (ContactSheet.h). Words of the
// pictures are drawn in the game's faces (a ".ttf" under a --data folder first),
// or all in --font when it is given.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include "ArtScript.h"
#include "ContactSheet.h"
#include "Desc.h"
#include "SoundScript.h"

namespace {

// The length test comes first because the subtraction would wrap for a string shorter than the
// tail. Case matters: "a.ART" does not end with ".art".
bool EndsWith(const std::string& s, const char* tail) {
    size_t n = std::strlen(tail);
    return s.size() >= n && s.compare(s.size() - n, n, tail) == 0;
}

int Usage() {
    std::fprintf(stderr, "usage: dunehold_gen --out DIR [--data DIR...] [--font TTF] [--bold-font TTF] [--stamp FILE] FILE.art|FILE.snd...\n"
                         "       dunehold_gen --contact-sheet Modules/ChapterN --data DIR [--data DIR...] --out FILE.png --font TTF\n"
                         "       dunehold_gen --scene Modules/ChapterN/Module --data DIR [--data DIR...] --out FILE.png\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    GenOptions options;
    std::string stamp;
    std::vector<std::string> inputs;
    std::string chapter, scene;
    std::vector<std::string> roots;
    for (int k = 1; k < argc; ++k) {
        std::string a = argv[k];
        auto value = [&](std::string& into) {
            if (k + 1 >= argc) return false;
            into = argv[++k];
            return true;
        };
        if (a == "--out") { if (!value(options.outDir)) return Usage(); }
        else if (a == "--font") { if (!value(options.font)) return Usage(); }
        else if (a == "--bold-font") { if (!value(options.boldFont)) return Usage(); }
        else if (a == "--stamp") { if (!value(stamp)) return Usage(); }
        else if (a == "--contact-sheet") { if (!value(chapter)) return Usage(); }
        else if (a == "--scene") { if (!value(scene)) return Usage(); }
        else if (a == "--data") {
            std::string root;
            if (!value(root)) return Usage();
            roots.push_back(root);
        }
        else if (!a.empty() && a[0] == '-') return Usage();
        else inputs.push_back(a);
    }
    options.dataRoots = roots;
    if (!scene.empty()) {
        if (options.outDir.empty() || roots.empty() || !inputs.empty()) return Usage();
        try {
            RenderScene(scene, roots, options.outDir);
        } catch (const std::exception& e) {
            std::fprintf(stderr, "dunehold_gen: %s\n", e.what());
            return 1;
        }
        return 0;
    }
    if (!chapter.empty()) {
        if (options.outDir.empty() || roots.empty() || options.font.empty() || !inputs.empty()) return Usage();
        if (TTF_Init() != 0) {
            std::fprintf(stderr, "dunehold_gen: cannot start the font renderer: %s\n", TTF_GetError());
            return 1;
        }
        int status = 0;
        try {
            RenderContactSheet(chapter, roots, options, options.outDir);
        } catch (const std::exception& e) {
            std::fprintf(stderr, "dunehold_gen: %s\n", e.what());
            status = 1;
        }
        TTF_Quit();
        return status;
    }
    if (options.outDir.empty() || inputs.empty()) return Usage();

    if (TTF_Init() != 0) {
        std::fprintf(stderr, "dunehold_gen: cannot start the font renderer: %s\n", TTF_GetError());
        return 1;
    }
    std::vector<std::string> written;
    int status = 0;
    for (const std::string& input : inputs) {
        try {
            if (EndsWith(input, ".art")) RunArtScript(input, options, written);
            else if (EndsWith(input, ".snd")) RunSoundScript(input, options, written);
            else throw DescError(input + ": not an .art or .snd description");
        } catch (const std::exception& e) {
            std::fprintf(stderr, "dunehold_gen: %s\n", e.what());
            status = 1;
        }
    }
    TTF_Quit();
    if (status == 0 && !stamp.empty()) {
        std::error_code ec;
        std::filesystem::create_directories(std::filesystem::path(stamp).parent_path(), ec);
        std::ofstream out(stamp);
        for (const std::string& w : written) out << w << "\n";
        if (!out) {
            std::fprintf(stderr, "dunehold_gen: cannot write %s\n", stamp.c_str());
            return 1;
        }
    }
    return status;
}
