/*
 * Draws level scenes from their XML data as PNG pictures for checking the art. RenderContactSheet
 * goes through a chapter's modules, has ReadModule turn each level file into lists of placed
 * pictures and exits, then draws one panel per module with the scene at half size beside a grid of
 * its parts. RenderScene draws a single level at full size and prints how much of each hidden
 * object stays in view. Both look files up through Find, where the order of the roots decides, and
 * load pictures through Load, whose empty image means a missing picture. A missing main XML file,
 * too large a sheet or a failed save ends in a DescError, while a missing picture is only marked
 * or printed.
 */
#include "ContactSheet.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <pugixml.hpp>

#include "Canvas.h"
#include "Desc.h"

namespace {

namespace fs = std::filesystem;

// One picture a level places: where, and whether (x, y) is its centre.
struct Placed {
    // The detail is the small second line under a part in the grid, but RenderScene also compares
    // it with "HIDDENOBJ" to pick the objects it measures, so the object type must stay in it
    // unchanged.
    std::string label, detail, path;
    // In pixels of the full-size 800 x 600 scene; DrawPanel halves them when drawing.
    float x = 0, y = 0;
    bool centred = true;
    bool inScene = true;   // drawn in the scene at the start (revealed images are not)
    bool picture = true;   // false: a particle script or an animation description
};

struct Exit {
    std::string target;
    // Top left and size in full-size scene pixels, unlike the mostly centred pictures.
    int x = 0, y = 0, w = 0, h = 0;
};

struct Module {
    std::string name, type;
    // Later entries cover earlier ones, and RenderScene uses the index in this list as the owner
    // number of a pixel.
    std::vector<Placed> scene;  // in the order the game draws them
    std::vector<Placed> parts;  // every picture but the backgrounds, for the grid
    bool hasBackground = false;
    std::vector<Exit> exits;
};

// The first root that has the file wins, so an earlier folder overrides a later one. An empty
// string means that no root has it.
std::string Find(const std::vector<std::string>& roots, const std::string& relative) {
    for (const std::string& root : roots) {
        fs::path p = fs::path(root) / relative;
        if (fs::exists(p)) return p.string();
    }
    return std::string();
}

struct Image {
    // A width of 0 marks a picture that could not be found or decoded. Rows are pitch bytes apart,
    // which may be more than w * 4, so pixels must be addressed through pitch.
    int w = 0, h = 0, pitch = 0;
    std::vector<unsigned char> rgba;
};

// The picture of a data path without extension, or an empty image.
Image Load(const std::vector<std::string>& roots, const std::string& path) {
    Image image;
    std::string file = Find(roots, path + ".png");
    // A path that already carries its extension is found here, after the try with ".png" added has
    // failed.
    if (file.empty()) file = Find(roots, path);
    if (file.empty()) return image;
    SDL_Surface* loaded = IMG_Load(file.c_str());
    if (!loaded) return image;
    // RGBA32 gives the bytes in the order R, G, B, A on either endianness, so alpha is byte 3 of
    // each pixel, as RenderScene reads it.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) return image;
    image.w = rgba->w, image.h = rgba->h, image.pitch = rgba->pitch;
    const unsigned char* px = static_cast<const unsigned char*>(rgba->pixels);
    // Copies whole rows with their padding, so the pitch stored above stays right after the
    // surface is freed.
    image.rgba.assign(px, px + static_cast<size_t>(rgba->pitch) * rgba->h);
    SDL_FreeSurface(rgba);
    return image;
}

// Collects objects, buttons, interactive objects and images in that order, which becomes the
// drawing order. A level that cannot be parsed gives a module with its name and type but empty
// lists, which RenderContactSheet then leaves out.
Module ReadModule(const std::string& name, const std::string& type, const std::string& levelFile) {
    Module m;
    m.name = name, m.type = type;
    pugi::xml_document doc;
    if (!doc.load_file(levelFile.c_str())) return m;
    pugi::xml_node level = doc.child("Level");
    // The two lists are filled independently: a background goes to the scene only, an image not
    // visible at the start goes to the grid only. Entries without a path go to neither.
    auto add = [&](Placed p, bool inGrid) {
        if (p.path.empty()) return;
        if (p.inScene) m.scene.push_back(p);
        if (inGrid) m.parts.push_back(p);
    };
    for (pugi::xml_node o : level.child("ObjectsList").children("Object")) {
        std::string kind = o.attribute("type").as_string();
        Placed p{o.attribute("name").as_string(), kind, o.attribute("path").as_string(), o.attribute("x").as_float(),
                 o.attribute("y").as_float(), true, true, true};
        if (kind == "BGLAYERS") {
            m.hasBackground = true;
            add(p, false);
            continue;
        }
        // The ANIM test is on the first four letters, so every type starting with them counts as
        // an animation description. Such entries keep their place in both lists, but no picture is
        // loaded for them.
        p.picture = kind != "PARTICLES" && kind.compare(0, 4, "ANIM") != 0;
        add(p, true);
    }
    // Buttons keep their values in child elements rather than attributes; an absent x or y reads
    // as an empty string and becomes 0.
    for (pugi::xml_node b : level.child("Buttons").children("Button"))
        add({std::string("to ") + b.attribute("windowname").as_string(), "scene button", b.child_value("Texture"),
             std::strtof(b.child_value("x"), nullptr), std::strtof(b.child_value("y"), nullptr), true, true, true},
            true);
    for (pugi::xml_node o : level.child("interactiveObjects").children("object"))
        add({o.attribute("name").as_string(), std::string("needs ") + o.attribute("itemRequired").as_string(),
             o.attribute("imagePath").as_string(), o.attribute("posX").as_float(), o.attribute("posY").as_float(), true,
             true, true},
            true);
    // These are placed by their top left corner. Only the exact text "true" puts one in the scene;
    // a missing attribute leaves it in the grid alone.
    for (pugi::xml_node o : level.child("images").children("image"))
        add({o.attribute("name").as_string(), "revealed image", o.attribute("imagePath").as_string(),
             o.attribute("posX").as_float(), o.attribute("posY").as_float(), false,
             std::string(o.attribute("visible").as_string()) == "true", true},
            true);
    for (pugi::xml_node r : level.child("screenBoundaries").children("boundRect"))
        m.exits.push_back({r.attribute("targetModuleName").as_string(), r.attribute("x").as_int(), r.attribute("y").as_int(),
                           r.attribute("w").as_int(), r.attribute("h").as_int()});
    return m;
}

// Owns the two fonts used for all text on the sheet. SDL_ttf must be initialised before one is
// made and must stay so until it is destroyed.
class Labels {
public:
    explicit Labels(const GenOptions& o) {
        // Without a bold font the titles use the normal one at the larger size.
        const std::string& bold = o.boldFont.empty() ? o.font : o.boldFont;
        small_ = TTF_OpenFont(o.font.c_str(), 12);
        title_ = TTF_OpenFont(bold.c_str(), 18);
        if (!small_ || !title_) throw DescError("cannot open the label font \"" + o.font + "\"");
    }
    ~Labels() {
        TTF_CloseFont(small_);
        TTF_CloseFont(title_);
    }
    // Text with its left edge at x, top at y, cut to maxWidth.
    void Draw(Canvas& canvas, int x, int y, std::string text, bool title, const Rgba& colour, int maxWidth) {
        TTF_Font* font = title ? title_ : small_;
        int w = 0, h = 0;
        // Each round drops four bytes and adds "~", so the text gets three bytes shorter:
        // "abcdefgh" becomes "abcd~", then "a~". The loop ends once the text fits or has three
        // bytes or fewer, so a very narrow width can still be exceeded.
        while (text.size() > 3 && TTF_SizeUTF8(font, text.c_str(), &w, &h) == 0 && w > maxWidth)
            text = text.substr(0, text.size() - 4) + "~";
        // Rendered in white so that the tint given to Blit alone sets the colour.
        SDL_Color white = {255, 255, 255, 255};
        SDL_Surface* s = TTF_RenderUTF8_Blended(font, text.c_str(), white);
        if (!s) return;
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(s);
        if (!rgba) return;
        canvas.Blit(x, y, rgba->w, rgba->h, static_cast<const unsigned char*>(rgba->pixels), rgba->pitch, colour);
        SDL_FreeSurface(rgba);
    }

private:
    TTF_Font* small_ = nullptr;
    TTF_Font* title_ = nullptr;
};

void FillRect(Canvas& canvas, float x, float y, float w, float h, const char* colour) {
    Paint p;
    p.kind = Paint::Solid;
    p.from = ParseColour(colour);
    canvas.Fill({RectContour(x, y, w, h, 0)}, p);
}

void FrameRect(Canvas& canvas, float x, float y, float w, float h, const char* colour, float width) {
    canvas.Stroke({RectContour(x, y, w, h, 0)}, width, ParseColour(colour), true);
}

// Draws an image scaled by `scale`, top left at (x, y), or a marked gap when it is missing.
void DrawImage(Canvas& canvas, const Image& image, float x, float y, float scale, Labels& labels, const std::string& path) {
    if (image.w == 0) {
        FillRect(canvas, x, y, 60 * scale * 2, 40 * scale * 2, "#c02020c0");
        labels.Draw(canvas, int(x) + 2, int(y) + 2, "missing: " + path, false, ParseColour("#ffffff"), 300);
        return;
    }
    // At least one pixel each way, so a thin picture does not vanish: 1 pixel at scale 0.4 would
    // round to 0.
    canvas.BlitScaled(int(std::lround(x)), int(std::lround(y)), std::max(1, int(std::lround(image.w * scale))),
                      std::max(1, int(std::lround(image.h * scale))), image.rgba.data(), image.w, image.h, image.pitch);
}

// Half of the 800 x 600 that RenderScene draws; DrawPanel's factor of 0.5 must agree with this.
const int kSceneW = 400, kSceneH = 300;   // a scene at half size
// A cell holds the 72 pixel thumbnail and two text lines at 74 and 88 below its top, which the
// height of 106 has to cover. The thumbnail size must stay a multiple of 12, or the checked ground
// would spill over its edge.
const int kThumb = 72, kCellW = 112, kCellH = 106, kCols = 5;
const int kPanelW = kSceneW + 16 + kCols * kCellW + 8, kTitleH = 28;

// Rows are rounded up and the taller of scene and grid decides. With 11 parts there are 3 rows,
// 318 pixels, so the panel takes 28 + 318 + 16 = 362; with 10 parts the 2 rows need only 212 and
// the scene's 300 wins, giving 344.
int PanelHeight(const Module& m) {
    int rows = (static_cast<int>(m.parts.size()) + kCols - 1) / kCols;
    return kTitleH + std::max(kSceneH, rows * kCellH) + 16;
}

void DrawPanel(Canvas& canvas, const Module& m, int px, int py, const std::vector<std::string>& roots, Labels& labels) {
    // Eight pixels shorter than the height reserved, which leaves a gap to the panel below.
    FillRect(canvas, px, py, kPanelW, PanelHeight(m) - 8, "#2a2420");
    labels.Draw(canvas, px + 8, py + 4, m.name + "  (" + m.type + ")", true, ParseColour("#f0d8a0"), kPanelW - 16);
    int sx = px + 8, sy = py + kTitleH;
    // The scene at half size on its own canvas, so nothing spills out of it.
    Canvas scene(kSceneW, kSceneH);
    FillRect(scene, 0, 0, kSceneW, kSceneH, "#000000");
    const float half = 0.5f;
    for (const Placed& p : m.scene) {
        if (!p.picture) continue;
        Image image = Load(roots, p.path);
        if (image.w == 0) continue;  // shown as missing in the grid
        float x = p.x, y = p.y;
        // Centring is done in full-size pixels before halving. A 200 x 100 picture at (400, 300)
        // has its top left at (300, 250) and is drawn at (150, 125) as 100 x 50.
        if (p.centred) x -= image.w / 2.0f, y -= image.h / 2.0f;
        DrawImage(scene, image, x * half, y * half, half, labels, p.path);
    }
    // Drawn after the pictures so that the frames stay visible on top of them.
    for (const Exit& e : m.exits) {
        FrameRect(scene, e.x * half, e.y * half, e.w * half, e.h * half, "#60e0ffc0", 1.5f);
        // A narrow exit still gets 40 pixels for its label, which may then run past its frame.
        labels.Draw(scene, int(e.x * half) + 3, int(e.y * half) + 2, "> " + e.target, false, ParseColour("#a0f0ff"),
                    std::max(40, int(e.w * half) - 4));
    }
    if (!m.hasBackground)
        labels.Draw(scene, 10, 10, "no background in the level's object list", false, ParseColour("#ff8080"), 380);
    canvas.Paste(scene, sx, sy);
    // Every part beside its name, on a checked ground so transparency shows.
    int gx = sx + kSceneW + 16;
    for (size_t k = 0; k < m.parts.size(); ++k) {
        const Placed& p = m.parts[k];
        int cx = gx + static_cast<int>(k % kCols) * kCellW, cy = sy + static_cast<int>(k / kCols) * kCellH;
        // Centres the thumbnail in the cell less its 8 pixel gap: (112 - 8 - 72) / 2 = 16 pixels
        // in.
        int tx = cx + (kCellW - 8 - kThumb) / 2;
        for (int j = 0; j < kThumb; j += 12)
            for (int i = 0; i < kThumb; i += 12)
                FillRect(canvas, tx + i, cy + j, 12, 12, ((i + j) / 12) % 2 ? "#8a8078" : "#a89e94");
        Image image = p.picture ? Load(roots, p.path) : Image();
        if (image.w > 0) {
            // Large pictures shrink to fit and small ones are never enlarged. A 144 x 36 picture
            // gets scale 0.5, becomes 72 x 18 and sits 27 pixels below the top of the checks.
            float scale = std::min(1.0f, float(kThumb) / std::max(image.w, image.h));
            float w = image.w * scale, h = image.h * scale;
            DrawImage(canvas, image, tx + (kThumb - w) / 2, cy + (kThumb - h) / 2, scale, labels, p.path);
        } else if (p.picture) {
            FillRect(canvas, tx, cy, kThumb, kThumb, "#c02020");
            labels.Draw(canvas, tx + 4, cy + 30, "missing", false, ParseColour("#ffffff"), kThumb - 8);
        } else {
            // Particle scripts and animation descriptions have no picture to show, so their file
            // name stands on the checks instead.
            labels.Draw(canvas, tx + 4, cy + 30, fs::path(p.path).filename().string(), false, ParseColour("#202020"),
                        kThumb - 8);
        }
        labels.Draw(canvas, cx, cy + kThumb + 2, p.label, false, ParseColour("#f0e8d8"), kCellW - 8);
        labels.Draw(canvas, cx, cy + kThumb + 16, p.detail, false, ParseColour("#a09890"), kCellW - 8);
    }
}

}  // namespace

// Works in two passes: the first draws everything and notes the topmost picture of each pixel, the
// second counts for each hidden object what is left. The counts are only right once all pictures
// have been placed.
void RenderScene(const std::string& module, const std::vector<std::string>& roots, const std::string& outFile) {
    std::string level = Find(roots, module + "/Data/level.xml");
    if (level.empty()) throw DescError("no " + module + "/Data/level.xml under the data folders");
    Module m = ReadModule(module, "", level);
    const int W = 800, H = 600;
    Canvas canvas(W, H);
    FillRect(canvas, 0, 0, W, H, "#000000");
    // Which picture covers each pixel last (opaque at the hit test's alpha of 150).
    std::vector<int> owner(static_cast<size_t>(W) * H, -1);
    // Parallel to m.scene and kept for the second pass; entries that were skipped or not found
    // stay at width 0.
    std::vector<Image> images(m.scene.size());
    for (size_t k = 0; k < m.scene.size(); ++k) {
        const Placed& p = m.scene[k];
        if (!p.picture) continue;
        images[k] = Load(roots, p.path);
        const Image& image = images[k];
        if (image.w == 0) {
            std::printf("missing picture: %s (%s)\n", p.path.c_str(), p.label.c_str());
            continue;
        }
        // Halves round away from zero: a picture 51 wide at x = 100 starts at 74.5, so at 75. The
        // second pass must round the same way, or its pixels would not line up with owner.
        int x0 = int(std::lround(p.centred ? p.x - image.w / 2.0f : p.x));
        int y0 = int(std::lround(p.centred ? p.y - image.h / 2.0f : p.y));
        canvas.Blit(x0, y0, image.w, image.h, image.rgba.data(), image.pitch, ParseColour("#ffffff"));
        for (int j = 0; j < image.h; ++j)
            for (int i = 0; i < image.w; ++i) {
                int X = x0 + i, Y = y0 + j;
                if (X < 0 || Y < 0 || X >= W || Y >= H) continue;
                // Fainter pixels leave the owner below unchanged, so a soft shadow does not count
                // as hiding an object.
                if (image.rgba[static_cast<size_t>(j) * image.pitch + i * 4 + 3] >= 150) owner[static_cast<size_t>(Y) * W + X] = int(k);
            }
    }
    // Per hidden object: its size, the share of its opaque pixels left in view,
    // the opaque share of its box and whether its centre is one of its own pixels.
    for (size_t k = 0; k < m.scene.size(); ++k) {
        const Placed& p = m.scene[k];
        // This type comes only from the object list, whose entries are all centred, so the
        // position below needs no test of p.centred.
        if (p.detail != "HIDDENOBJ" || images[k].w == 0) continue;
        const Image& image = images[k];
        int x0 = int(std::lround(p.x - image.w / 2.0f)), y0 = int(std::lround(p.y - image.h / 2.0f));
        long opaque = 0, seen = 0;
        for (int j = 0; j < image.h; ++j)
            for (int i = 0; i < image.w; ++i) {
                if (image.rgba[static_cast<size_t>(j) * image.pitch + i * 4 + 3] < 150) continue;
                // Counted before the bounds test, so parts beyond the picture's edge lower the
                // visible share: an object with half its opaque pixels outside shows 50% at best.
                ++opaque;
                int X = x0 + i, Y = y0 + j;
                if (X >= 0 && Y >= 0 && X < W && Y < H && owner[static_cast<size_t>(Y) * W + X] == int(k)) ++seen;
            }
        int cx = int(p.x), cy = int(p.y);
        // A centre covered by a later picture is a miss too, even if the object is opaque there.
        bool centre = cx >= 0 && cy >= 0 && cx < W && cy < H && owner[static_cast<size_t>(cy) * W + cx] == int(k);
        // For example, a 40 x 50 object with 1000 opaque pixels, 250 of them in view, prints
        // visible 25% and filled 50%. A fully transparent picture prints 0% rather than dividing
        // by zero.
        std::printf("%-14s %3dx%-3d visible %3.0f%%  filled %3.0f%%  centre %s\n", p.label.c_str(), image.w, image.h,
                    opaque ? 100.0 * seen / opaque : 0.0, 100.0 * opaque / (image.w * image.h), centre ? "hit" : "MISS");
    }
    std::string error;
    if (!canvas.SavePng(outFile, error)) throw DescError(outFile + ": " + error);
}

void RenderContactSheet(const std::string& chapter, const std::vector<std::string>& roots, const GenOptions& options,
                        const std::string& outFile) {
    std::string moduleData = Find(roots, chapter + "/moduleData.xml");
    if (moduleData.empty()) throw DescError("no " + chapter + "/moduleData.xml under the data folders");
    pugi::xml_document doc;
    if (!doc.load_file(moduleData.c_str())) throw DescError("cannot read " + moduleData);
    std::vector<Module> modules;
    for (pugi::xml_node node : doc.child("chapter").children("module")) {
        std::string level = node.attribute("information").as_string();
        std::string file = level.empty() ? std::string() : Find(roots, level);
        // A module that names no level, or one found under no root, is left out of the sheet
        // without a message.
        if (file.empty()) continue;
        Module m = ReadModule(node.attribute("windowName").as_string(), node.attribute("type").as_string(), file);
        // Exits alone do not earn a panel; the module must place at least one picture, script or
        // animation.
        if (!m.scene.empty() || !m.parts.empty()) modules.push_back(m);
    }
    // Two panels a row.
    int rowsHeight = 48;
    std::vector<int> top(modules.size());
    for (size_t k = 0; k < modules.size(); k += 2) {
        int h = PanelHeight(modules[k]);
        // Both panels of a row share the top and the taller one sets the row's height; with an odd
        // number of modules the last row has one panel.
        if (k + 1 < modules.size()) h = std::max(h, PanelHeight(modules[k + 1]));
        top[k] = rowsHeight;
        if (k + 1 < modules.size()) top[k + 1] = rowsHeight;
        rowsHeight += h;
    }
    int width = 2 * kPanelW + 24, height = std::max(rowsHeight, 64) + 8;
    // Tested before the canvas is made, as it holds float pixels plus a 3 x 3 mask for each. The
    // width is fixed at 2 * 984 + 24 = 1992, so the height limit of 8192 is reached before the
    // pixel limit.
    if (static_cast<long long>(width) * height > 16LL * 1024 * 1024 || height > 8192)
        throw DescError(chapter + ": too many modules for one sheet");
    Canvas canvas(width, height);
    FillRect(canvas, 0, 0, width, height, "#141210");
    Labels labels(options);
    labels.Draw(canvas, 8, 12, chapter + ": every scene's art as its level places it (exits outlined in blue)", true,
                ParseColour("#ffffff"), width - 16);
    if (modules.empty())
        labels.Draw(canvas, 8, 40, "no module of the chapter places a picture yet", false, ParseColour("#ff8080"), width - 16);
    // Even modules go to the left at x = 8, odd ones to the right at x = 1000.
    for (size_t k = 0; k < modules.size(); ++k)
        DrawPanel(canvas, modules[k], 8 + static_cast<int>(k % 2) * (kPanelW + 8), top[k], roots, labels);
    std::error_code ec;
    // The error code only keeps this from throwing, for instance when outFile has no folder part;
    // a folder that could not be made shows up when saving.
    fs::create_directories(fs::path(outFile).parent_path(), ec);
    std::string error;
    if (!canvas.SavePng(outFile, error)) throw DescError(outFile + ": " + error);
}
