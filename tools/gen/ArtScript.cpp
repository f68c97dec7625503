/*
 * Turns a text description of pictures and sprite sheets into PNG files. RunArtScript first groups
 * the lines into blocks, one per picture, and finds the earlier picture that a block starts from,
 * if it names one. A few threads then draw the blocks: each has its own stack of layers, and a
 * Painter runs the block's lines once per frame before the layers are flattened and saved. The
 * threads share the label fonts, which have their own lock, and the record of finished pictures,
 * which is guarded by one mutex. Errors travel as DescError with the file and line in front, and
 * the first one recorded is thrown again once all threads have ended.
 */
#include "ArtScript.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <condition_variable>
#include <exception>
#include <cmath>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <tuple>

#include <SDL.h>
#include <SDL_ttf.h>

#include "Canvas.h"
#include "Desc.h"
#include "Noise.h"
#include "Perspective.h"
#include "Scenery.h"
#include "render/FontFaces.h"

namespace {

using Vars = std::map<std::string, double>;

// One picture or sheet as read from the description. A plain picture is a sheet of one frame in
// one column, so both are drawn by the same code. The lines in ops keep their file order and are
// run once for every frame; line is the header's line number, used in error messages.
struct Block {
    std::string path;
    int frameW = 0, frameH = 0, frames = 1, columns = 1;
    std::vector<DescLine> ops;
    int line = 0;
    std::string crop;  // crop=PATH,X,Y: starts as that part of an earlier picture
    std::string resize;  // resize=PATH: starts as an earlier picture scaled to this size
};

// The faces of the baked words: the game's own lookup of its font names
// (FontFaces), with the game's data folders searched first for a ".ttf" of the
// font's path, so that painted and live words share one family. --font (and
// --bold-font) put every word in that file instead.
class LabelFonts {
public:
    // Only a reference to the options is kept, so they must outlive this object.
    LabelFonts(const GenOptions& o) : options_(o) {}
    ~LabelFonts() {
        // Fonts handed out by Get stay owned here, so a caller must not close them or use them
        // after this object is gone.
        for (auto& f : fonts_) TTF_CloseFont(f.second);
    }
    // Held while a label is drawn: the font renderer is not shared between threads.
    std::mutex& Lock() { return lock_; }
    // font is a game font name ("Requiem", "times") or a data path of a font.
    TTF_Font* Get(const std::string& font, int size, bool bold) {
        std::string file = File(font, bold);
        // Bold is imitated only when it was asked for and the file found is neither a bold face
        // nor the bold font given in the options; a face that is already bold would otherwise be
        // thickened twice.
        bool synthetic = bold && !FontFaces::IsBoldFace(file) && file != options_.boldFont;
        // The style is set on the opened font itself and stays there. With the flag in the key, a
        // plain and an imitated bold label from the same file and size get separate fonts and do
        // not change each other.
        auto key = std::make_tuple(file, size, synthetic);
        auto it = fonts_.find(key);
        if (it != fonts_.end()) return it->second;
        TTF_Font* opened = file.empty() ? nullptr : TTF_OpenFont(file.c_str(), size);
        if (!opened) throw DescError("cannot open the label font \"" + (file.empty() ? font : file) + "\"");
        if (synthetic) TTF_SetFontStyle(opened, TTF_STYLE_BOLD);
        fonts_[key] = opened;
        return opened;
    }

private:
    std::string File(const std::string& font, bool bold) const {
        // The option fonts win over any name in the description. The bold one is used only for
        // bold words, and only when the plain one is given too.
        if (!options_.font.empty()) return bold && !options_.boldFont.empty() ? options_.boldFont : options_.font;
        // A bare name is put into the game's font folder: "Requiem" becomes
        // "HiddenObject/UI/Font/Requiem.mvec". Anything with a slash is taken as a data path
        // already.
        const std::string path = font.find('/') == std::string::npos ? "HiddenObject/UI/Font/" + font + ".mvec" : font;
        // The callback looks for the file in the data roots in order, and the first root that has
        // it wins. An empty result means no root has it. The error code variant is used so that an
        // unreadable folder counts as a miss and does not throw.
        return FontFaces::Resolve(path, bold, [this](const std::string& ttf) {
            for (const std::string& root : options_.dataRoots) {
                std::error_code ec;
                const std::filesystem::path candidate = std::filesystem::path(root) / ttf;
                if (std::filesystem::is_regular_file(candidate, ec)) return candidate.string();
            }
            return std::string();
        });
    }

    const GenOptions& options_;
    std::map<std::tuple<std::string, int, bool>, TTF_Font*> fonts_;
    std::mutex lock_;
};

// Where a picture is saved: "Bg/Room" becomes outDir/Bg/Room.png, while "Bg/Room.PNG" keeps its
// name, because the extension is compared in lower case. The cast to unsigned char is needed since
// tolower is undefined for negative values.
std::string OutputPath(const std::string& outDir, const std::string& path) {
    std::string lower = path;
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    bool hasExt = lower.size() > 4 && lower.compare(lower.size() - 4, 4, ".png") == 0;
    return outDir + "/" + path + (hasExt ? "" : ".png");
}

// The layers of one picture: each is drawn on its own canvas and they are
// put together from the farthest (largest depth) to the nearest, each pulled
// towards its haze colour. Lines before the first "layer" go to "main", depth 0.
class LayerStack {
public:
    // "main" is there from the start, so Current has a canvas before any layer line is run, and a
    // picture copied in from another one lands on it.
    LayerStack(int w, int h) : w_(w), h_(h) { layers_.push_back({"main", 0, Rgba(), std::make_unique<Canvas>(w, h)}); }

    Canvas& Current() { return *layers_[current_].canvas; }
    void Select(const std::string& name, const DescLine& op, const Vars& vars) {
        for (size_t k = 0; k < layers_.size(); ++k)
            if (layers_[k].name == name) {
                // A name seen before only switches back to its layer. The depth and haze on such a
                // line are not read: the first line to name a layer settles both, for all frames
                // of a sheet.
                current_ = k;
                return;
            }
        // The new canvas is as large as the whole sheet, not one frame, so every frame draws into
        // the same set of layers. The depth expression is evaluated with the variables of the
        // frame that creates the layer.
        Layer l{name, op.Has("depth") ? float(Evaluate(op.options.at("depth"), vars)) : 0.0f,
                ParseColour(op.Option("haze", "none")), std::make_unique<Canvas>(w_, h_)};
        layers_.push_back(std::move(l));
        current_ = layers_.size() - 1;
    }
    // The finished picture.
    const Canvas& Flatten() {
        // A single layer without haze needs no compositing, so its own canvas is returned. Either
        // way the result belongs to this object and must be used or copied before the object goes.
        if (layers_.size() == 1 && layers_[0].haze.a <= 0) return *layers_[0].canvas;
        std::vector<const Layer*> order;
        for (const Layer& l : layers_) order.push_back(&l);
        // Sorting pointers leaves layers_ and current_ alone. The sort is stable, so layers of
        // equal depth keep the order they were created in and the later one lies on top.
        std::stable_sort(order.begin(), order.end(), [](const Layer* a, const Layer* b) { return a->depth > b->depth; });
        flat_ = std::make_unique<Canvas>(w_, h_);
        for (const Layer* l : order) flat_->Over(*l->canvas, l->haze);
        return *flat_;
    }

private:
    struct Layer {
        std::string name;
        float depth;
        Rgba haze;
        std::unique_ptr<Canvas> canvas;
    };
    int w_, h_;
    std::vector<Layer> layers_;
    size_t current_ = 0;
    std::unique_ptr<Canvas> flat_;
};

// Runs the drawing lines of one frame. It is built anew for each frame with that frame's variables
// and its top-left corner in the sheet; positions have the corner added, while sizes and distances
// do not. It holds references only, so the layers, fonts and variables must outlive it.
class Painter {
public:
    Painter(LayerStack& layers, LabelFonts& fonts, const Vars& vars, float ox, float oy, int fw, int fh, uint32_t seed)
        : layers_(layers), fonts_(fonts), vars_(vars), ox_(ox), oy_(oy), fw_(fw), fh_(fh), seed_(seed) {}

    void Run(const DescLine& op, int ordinal) {
        const std::string& name = op.words[0];
        Canvas& canvas = layers_.Current();
        ordinal_ = ordinal;
        if (name == "background") {
            Need(op, 2);
            // Only the frame's own rectangle is filled, not the canvas, or in a sheet each frame
            // would paint over the ones before it.
            Contour all = RectContour(ox_, oy_, float(fw_), float(fh_), 0);
            Paint p;
            p.kind = Paint::Solid;
            p.from = ParseColour(op.words[1]);
            canvas.Fill({all}, p);
        } else if (name == "rect") {
            Need(op, 5);
            float x = Num(op.words[1]) + ox_, y = Num(op.words[2]) + oy_;
            float w = Num(op.words[3]), h = Num(op.words[4]);
            Shape(op, {RectContour(x, y, w, h, NumOpt(op, "radius", 0))}, x, y, w, h, true);
        } else if (name == "ellipse" || name == "circle") {
            Need(op, name == "circle" ? 4 : 5);
            float cx = Num(op.words[1]) + ox_, cy = Num(op.words[2]) + oy_;
            float rx = Num(op.words[3]), ry = name == "circle" ? rx : Num(op.words[4]);
            Shape(op, {EllipseContour(cx, cy, rx, ry)}, cx - rx, cy - ry, 2 * rx, 2 * ry, true);
        } else if (name == "polygon" || name == "line") {
            Contour c = Points(op, 1);
            if (c.size() < 2 || (name == "polygon" && c.size() < 3))
                throw DescError("\"" + name + "\" needs more points");
            // Smoothing comes before the bounds are taken, because a smoothed curve may not reach
            // as far as its corner points and gradients are laid out over these bounds.
            if (op.Option("smooth", "0") == "1") c = SmoothContour(c, name == "polygon");
            float minX = 1e9f, minY = 1e9f, maxX = -1e9f, maxY = -1e9f;
            for (const Pt& p : c) {
                minX = std::min(minX, p.x), minY = std::min(minY, p.y);
                maxX = std::max(maxX, p.x), maxY = std::max(maxY, p.y);
            }
            if (name == "line") {
                // A line is stroked as an open path and does not go through Shape, so fill,
                // texture and effect options have no say here.
                canvas.Stroke({c}, NumOpt(op, "width", 2), ParseColour(op.Option("colour", "#000000")), false);
            } else {
                Shape(op, {c}, minX, minY, maxX - minX, maxY - minY, true);
            }
        } else if (name == "gradient") {
            // gradient X Y W H COLOUR@POS COLOUR@POS ... [angle=90]
            Need(op, 7);
            float x = Num(op.words[1]) + ox_, y = Num(op.words[2]) + oy_;
            float w = Num(op.words[3]), h = Num(op.words[4]);
            Paint p = GradientPaint(op, x, y, w, h, "linear");
            // The stops given as words replace whatever GradientPaint took from the options; only
            // its direction is kept.
            p.stops = Stops(std::vector<std::string>(op.words.begin() + 5, op.words.end()));
            canvas.Fill({RectContour(x, y, w, h, 0)}, p, MakeEffects(op));
        } else if (name == "text") {
            Need(op, 4);
            Text(op);
        } else if (name == "outline") {
            Need(op, 3);
            float width = Num(op.words[1]);
            if (width <= 0 || width > 16) throw DescError("an outline is 0..16 pixels wide");
            canvas.Outline(width, ParseColour(op.words[2]), int(ox_), int(oy_), int(ox_) + fw_, int(oy_) + fh_);
        } else if (name == "glow") {
            Need(op, 3);
            float radius = Num(op.words[1]);
            if (radius <= 0 || radius > 64) throw DescError("a glow is 0..64 pixels wide");
            canvas.Glow(radius, ParseColour(op.words[2]), int(ox_), int(oy_), int(ox_) + fw_, int(oy_) + fh_);
        } else if (name == "shadow") {
            // A soft dark pool on the ground under a thing: the light it keeps away.
            Need(op, 5);
            float cx = Num(op.words[1]) + ox_, cy = Num(op.words[2]) + oy_;
            float rx = Num(op.words[3]), ry = Num(op.words[4]);
            Paint p;
            p.kind = Paint::Solid;
            p.from = ParseColour(op.Option("colour", "#00000080"));
            Effects fx;
            // The edge softens with the smaller radius, within 2 to 64 pixels, and the ellipse is
            // drawn at 85% to leave room for the blur. Radii of 40 and 10 give a blur of 9 around
            // an ellipse of 34 by 8.5.
            fx.blur = std::min(64.0f, std::max(2.0f, std::min(rx, ry) * 0.9f));
            canvas.Fill({EllipseContour(cx, cy, rx * 0.85f, ry * 0.85f)}, p, fx);
        } else if (name == "sparkle") {
            Need(op, 4);
            DrawSparkle(canvas, Num(op.words[1]) + ox_, Num(op.words[2]) + oy_, Num(op.words[3]),
                        ParseColour(op.Option("colour", "#fffbe8")));
        } else if (name == "palm") {
            Need(op, 4);
            Look look = MakeLook(op, "colour", "leaf", "fruit");
            DrawPalm(canvas, Num(op.words[1]) + ox_, Num(op.words[2]) + oy_, Num(op.words[3]), NumOpt(op, "lean", 0),
                     static_cast<int>(NumOpt(op, "fronds", 9)), look);
        } else if (name == "tent") {
            Need(op, 5);
            Look look = MakeLook(op, "colour", "rope", "inside");
            float w = Num(op.words[3]);
            // Without depth= a tent reaches back 0.6 of its width, so one 100 wide gets a depth of
            // 60.
            DrawTent(canvas, Num(op.words[1]) + ox_, Num(op.words[2]) + oy_, w, Num(op.words[4]), NumOpt(op, "depth", w * 0.6f),
                     op.Option("door", "1") == "1", look);
        } else if (name == "camel") {
            Need(op, 4);
            Look look = MakeLook(op, "colour", "", "saddle");
            std::string facing = op.Option("facing", "right"), pose = op.Option("pose", "standing");
            if (facing != "left" && facing != "right") throw DescError("facing is left or right");
            if (pose != "standing" && pose != "lying") throw DescError("pose is standing or lying");
            DrawCamel(canvas, Num(op.words[1]) + ox_, Num(op.words[2]) + oy_, Num(op.words[3]), facing == "left",
                      pose == "lying", look);
        } else if (name == "bricks") {
            Need(op, 5);
            Look look = MakeLook(op, "colour", "mortar", "");
            // A brick's width and height are written like a point but are a size, so the frame's
            // corner must not be added.
            Pt size = op.Has("brick") ? Point(op.options.at("brick"), false) : Pt{40, 16};
            if (size.x < 2 || size.y < 2) throw DescError("a brick is at least 2 x 2");
            DrawBricks(canvas, Num(op.words[1]) + ox_, Num(op.words[2]) + oy_, Num(op.words[3]), Num(op.words[4]), size.x,
                       size.y, NumOpt(op, "wear", 0.3f), look);
        } else if (name == "dune") {
            Need(op, 5);
            Look look = MakeLook(op, "colour", "", "");
            DrawDune(canvas, Num(op.words[1]) + ox_, Num(op.words[2]) + oy_, Num(op.words[3]), Num(op.words[4]),
                     NumOpt(op, "skew", 0), look);
        } else if (name == "rock") {
            Need(op, 5);
            Look look = MakeLook(op, "colour", "", "");
            DrawRock(canvas, Num(op.words[1]) + ox_, Num(op.words[2]) + oy_, Num(op.words[3]), Num(op.words[4]), look);
        } else if (name == "scatter") {
            Need(op, 7);
            Look look = MakeLook(op, "colour", "", "");
            int count = static_cast<int>(Num(op.words[6]));
            if (count < 0 || count > 5000) throw DescError("scatter draws 0..5000 things");
            DrawScatter(canvas, Num(op.words[2]) + ox_, Num(op.words[3]) + oy_, Num(op.words[4]), Num(op.words[5]), count,
                        op.words[1], NumOpt(op, "size", 4), look);
        } else if (name == "floor") {
            Contour q = Points(op, 1);
            // The corners are handed on in the order written, so the order named in the message
            // matters: far left, far right, near right, near left.
            if (q.size() != 4) throw DescError("a floor has four corners: far left, far right, near right, near left");
            Pt tiles = op.Has("tiles") ? Point(op.options.at("tiles"), false) : Pt{8, 6};
            Look look = MakeLook(op, "colour", "grout", "");
            Texture::Kind material = Texture::Stone;
            if (!TextureKindFromName(op.Option("texture", "stone"), material)) throw DescError("unknown texture");
            Rgba tile = look.colour.a > 0 ? look.colour : ParseColour("#b09068");
            // A floor with no grout colour gets its tile colour scaled by 0.55, so the joints
            // follow the tile when only that is changed.
            DrawTiledQuad(canvas, q.data(), static_cast<int>(tiles.x), static_cast<int>(tiles.y), tile,
                          look.colour2.a > 0 ? look.colour2 : ScaleColour(tile, 0.55f), NumOpt(op, "gap", 0.05f),
                          NumOpt(op, "jitter", 0.08f), NumOpt(op, "far", 0.6f), material, look);
        } else if (name == "passage") {
            Need(op, 9);
            Look look = MakeLook(op, "", "", "");
            PassageLook p;
            p.wall = ParseColour(op.Option("wall", "#a88660"));
            p.floor = ParseColour(op.Option("floor", "#8a6c48"));
            p.ceiling = ParseColour(op.Option("ceiling", "#6a5238"));
            p.end = ParseColour(op.Option("end", "#140c06"));
            p.courses = static_cast<int>(NumOpt(op, "courses", 6));
            p.farShade = NumOpt(op, "far", 0.35f);
            // Two rectangles are passed, each as X Y W H. Both positions need the frame's corner
            // added, the second as much as the first.
            DrawPassage(canvas, Num(op.words[1]) + ox_, Num(op.words[2]) + oy_, Num(op.words[3]), Num(op.words[4]),
                        Num(op.words[5]) + ox_, Num(op.words[6]) + oy_, Num(op.words[7]), Num(op.words[8]), p, look);
        } else {
            throw DescError("unknown drawing \"" + name + "\"");
        }
    }

private:
    // The count includes the drawing's own name, so Need(op, 5) asks for four values and the
    // message says four. Further words are not refused.
    static void Need(const DescLine& op, size_t words) {
        if (op.words.size() < words)
            throw DescError("\"" + op.words[0] + "\" needs " + std::to_string(words - 1) + " values");
    }
    // Each number may be an expression over the frame's variables, which is how one line draws
    // something different in every frame.
    float Num(const std::string& text) const { return static_cast<float>(Evaluate(text, vars_)); }
    float NumOpt(const DescLine& op, const std::string& key, float fallback) const {
        return op.Has(key) ? Num(op.options.at(key)) : fallback;
    }
    // Reads "x,y", each half being an expression of its own. Pass offset as false for sizes and
    // distances, which must not move with the frame.
    Pt Point(const std::string& text, bool offset = true) const {
        size_t comma = text.find(',');
        if (comma == std::string::npos) throw DescError("a point is written x,y: \"" + text + "\"");
        Pt p{Num(text.substr(0, comma)), Num(text.substr(comma + 1))};
        if (offset) p.x += ox_, p.y += oy_;
        return p;
    }
    Contour Points(const DescLine& op, size_t from) const {
        Contour c;
        for (size_t k = from; k < op.words.size(); ++k) c.push_back(Point(op.words[k]));
        return c;
    }
    // The seed of one drawing: the picture's seed and the line's place in it,
    // or the line's own seed=.
    uint32_t LineSeed(const DescLine& op) const {
        // The large addend keeps written seeds apart from line places: the third line gives 3,
        // while seed=3 gives 100003. The place restarts with each frame, so a line has the same
        // seed in all frames unless its seed= uses a frame variable. Adding or removing a line
        // shifts the seeds of the lines after it, and seed= protects a drawing from that.
        uint32_t local = op.Has("seed") ? static_cast<uint32_t>(Num(op.options.at("seed"))) + 100000u
                                        : static_cast<uint32_t>(ordinal_);
        return HashSeed(seed_, local);
    }
    Look MakeLook(const DescLine& op, const char* colour, const char* colour2, const char* colour3) const {
        Look look;
        if (*colour) look.colour = ParseColour(op.Option(colour, "none"));
        if (*colour2) look.colour2 = ParseColour(op.Option(colour2, "none"));
        if (*colour3) look.colour3 = ParseColour(op.Option(colour3, "none"));
        // The same default of 225 stands in Surface and MakeEffects. They must stay equal, or
        // lines without light= would be lit from different sides within one picture.
        look.lightAngle = NumOpt(op, "light", 225);
        look.shade = NumOpt(op, "shade", 0.3f);
        look.grain = NumOpt(op, "grain", 0.12f);
        look.seed = LineSeed(op);
        return look;
    }
    // "#rrggbb@0.5,#rrggbb@1" or separate words.
    static std::vector<std::pair<float, Rgba>> Stops(const std::vector<std::string>& words) {
        std::vector<std::pair<float, Rgba>> stops;
        for (const std::string& word : words) {
            size_t start = 0;
            // The test is "<=" so that a word ending in a comma still yields its last, empty
            // piece, which is then refused for having no "@" instead of being dropped silently.
            while (start <= word.size()) {
                size_t comma = word.find(',', start);
                std::string stop = word.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
                size_t at = stop.find('@');
                if (at == std::string::npos) throw DescError("a colour stop is written COLOUR@POSITION: \"" + stop + "\"");
                // Positions are evaluated without variables, so stops cannot change from frame to
                // frame.
                float pos = static_cast<float>(Evaluate(stop.substr(at + 1), {}));
                if (pos < 0 || pos > 1) throw DescError("a stop's position is 0..1");
                stops.push_back({pos, ParseColour(stop.substr(0, at))});
                if (comma == std::string::npos) break;
                start = comma + 1;
            }
        }
        if (stops.size() < 2) throw DescError("a gradient needs two colour stops or more");
        // Stops may be written in any order. Two at the same position keep the order they were
        // written in.
        std::stable_sort(stops.begin(), stops.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        return stops;
    }
    Paint GradientPaint(const DescLine& op, float x, float y, float w, float h, const std::string& fill) const {
        Paint paint;
        paint.from = ParseColour(op.Option("from", "#ffffff"));
        paint.to = ParseColour(op.Option("to", "#000000"));
        if (fill == "linear") {
            float angle = NumOpt(op, "angle", 90) * 3.14159265f / 180;
            float cx = x + w / 2, cy = y + h / 2;
            // Half the length of the box as seen along the gradient's direction, so the end
            // colours fall on its outermost edges or corners. For a 200 x 100 box, angle 90 gives
            // 50, running from the top edge to the bottom one, and angle 45 gives about 106,
            // running from corner to corner.
            float reach = (std::fabs(std::cos(angle)) * w + std::fabs(std::sin(angle)) * h) / 2;
            paint.kind = Paint::Linear;
            paint.p0 = {cx - std::cos(angle) * reach, cy - std::sin(angle) * reach};
            paint.p1 = {cx + std::cos(angle) * reach, cy + std::sin(angle) * reach};
        } else {
            paint.kind = Paint::Radial;
            paint.p0 = {x + w * NumOpt(op, "cx", 0.5f), y + h * NumOpt(op, "cy", 0.5f)};
            // Half the longer side, whatever the centre: a 200 x 100 box has a radius of 100.
            paint.radius = std::max(w, h) / 2;
        }
        // The whole option is passed as one word, and Stops splits it at the commas.
        if (op.Has("stops")) paint.stops = Stops({op.options.at("stops")});
        return paint;
    }
    // texture=, grain=, scale=, grain-angle=, shade=, light= on any filled shape.
    void Surface(const DescLine& op, Paint& paint, float x, float y, float w, float h) const {
        if (op.Has("texture")) {
            if (!TextureKindFromName(op.options.at("texture"), paint.texture.kind))
                throw DescError("texture is sand, stone, wood, cloth, plaster, grain or none");
            paint.texture.amount = NumOpt(op, "grain", 0.15f);
            paint.texture.scale = NumOpt(op, "scale", 1);
            paint.texture.angle = NumOpt(op, "grain-angle", 0) * 3.14159265f / 180;
            paint.texture.seed = LineSeed(op);
        }
        if (op.Has("shade")) {
            Look look;
            look.shade = NumOpt(op, "shade", 0.3f);
            look.lightAngle = NumOpt(op, "light", 225);
            // A full paint is made just to get its lighting. Only the shade and the two light
            // points are copied, so the fill colours and the texture set above survive.
            Paint lit = LitPaint(Rgba(), Texture::None, look, x, y, w, h);
            paint.shade = lit.shade, paint.lightFrom = lit.lightFrom, paint.lightTo = lit.lightTo;
        }
    }
    Effects MakeEffects(const DescLine& op) const {
        Effects fx;
        fx.blur = NumOpt(op, "blur", 0);
        if (fx.blur < 0 || fx.blur > 64) throw DescError("blur is 0..64 pixels");
        fx.shadow = ParseColour(op.Option("shadow", "none"));
        if (op.Has("shadow-offset")) {
            Pt d = Point(op.options.at("shadow-offset"), false);
            fx.shadowDx = d.x, fx.shadowDy = d.y;
        }
        fx.shadowBlur = NumOpt(op, "shadow-blur", 6);
        if (fx.shadowBlur < 0 || fx.shadowBlur > 64) throw DescError("shadow-blur is 0..64 pixels");
        fx.highlight = ParseColour(op.Option("highlight", "none"));
        fx.highlightWidth = NumOpt(op, "highlight-width", 3);
        fx.lightAngle = NumOpt(op, "light", 225);
        return fx;
    }
    // fill=COLOUR | linear | radial (with from=, to= or stops=, and angle= for
    // linear), outline=COLOUR width=N, and the surface and effect options.
    void Shape(const DescLine& op, const std::vector<Contour>& contours, float x, float y, float w, float h,
               bool closed) {
        Canvas& canvas = layers_.Current();
        Paint paint;
        // A shape with an outline and no fill= is left hollow, and one with neither is grey, so a
        // forgotten colour still shows.
        std::string fill = op.Option("fill", op.Has("outline") ? "none" : "#808080");
        if (fill == "linear" || fill == "radial") {
            paint = GradientPaint(op, x, y, w, h, fill);
        } else {
            paint.from = ParseColour(fill);
            paint.kind = paint.from.a > 0 ? Paint::Solid : Paint::None;
        }
        Surface(op, paint, x, y, w, h);
        canvas.Fill(contours, paint, MakeEffects(op));
        // The outline comes after the fill, so the inner half of its width is not covered.
        if (op.Has("outline"))
            canvas.Stroke(contours, NumOpt(op, "width", 2), ParseColour(op.options.at("outline")), closed);
    }

    // text X Y "label" size=N colour=C align=left|centre|right bold=1 font=NAME fit=W:
    // X is the left edge, centre or right edge, Y the middle of the line. The
    // label stays within its picture (its frame), and within W pixels with fit=.
    void Text(const DescLine& op) {
        std::string label = Substitute(op.words[3], vars_);
        // A label can come out empty once its variables are put in; that is not an error, and no
        // font is opened for it.
        if (label.empty()) return;
        int size = static_cast<int>(NumOpt(op, "size", 14));
        if (size < 4 || size > 400) throw DescError("a text size is 4..400");
        // Held to the end of the method. It covers the lookup, which may add to the shared font
        // table, and the rendering with a font another thread may want.
        std::lock_guard<std::mutex> lock(fonts_.Lock());
        TTF_Font* font = fonts_.Get(op.Option("font", "Requiem"), size, op.Option("bold", "0") == "1");
        SDL_Color white = {255, 255, 255, 255};
        SDL_Surface* rendered = TTF_RenderUTF8_Blended(font, label.c_str(), white);
        if (!rendered) throw DescError(std::string("cannot draw the label: ") + TTF_GetError());
        // The conversion fixes the bytes as red, green, blue, alpha in memory, the order on which
        // the ink test's fourth byte relies.
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(rendered);
        if (!rgba) throw DescError(std::string("cannot draw the label: ") + SDL_GetError());
        // From here on several checks throw, and this frees the surface on each way out.
        std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> held(rgba, SDL_FreeSurface);
        const int inkLeft = InkLeft(rgba), inkRight = InkRight(rgba);
        // The ink can be narrower than the surface, which may have blank columns at its sides. A
        // label of nothing but blanks has inkLeft at the surface width and inkRight at 0, so the
        // difference is raised to 0.
        const int inkWidth = std::max(0, inkRight - inkLeft);
        if (op.Has("fit") && inkWidth > NumOpt(op, "fit", 0))
            throw DescError("the label \"" + label + "\" is " + std::to_string(inkWidth) + " px wide, more than fit=" +
                            op.options.at("fit"));
        std::string align = op.Option("align", "centre");
        float x = Num(op.words[1]) + ox_, y = Num(op.words[2]) + oy_;
        // The whole surface is aligned, not the ink. One 60 pixels wide with X at 50 starts at 20
        // when centred, at -10 when aligned right and at 50 when aligned left.
        if (align == "centre" || align == "center") x -= rgba->w / 2.0f;
        else if (align == "right") x -= rgba->w;
        else if (align != "left") throw DescError("align is left, centre or right");
        y -= rgba->h / 2.0f;
        const int left = static_cast<int>(std::lround(x)), top = static_cast<int>(std::lround(y));
        // The test uses the rounded position that is really drawn and looks at the ink alone, so
        // blank margins may hang over the edge. In a sheet this stops a label from running into
        // the next frame. With ink from column 2 to 57 and left at 20, the label covers 22 up to
        // 77 and fits a first frame 80 wide.
        if (inkWidth > 0 && (left + inkLeft < ox_ || left + inkRight > ox_ + fw_))
            throw DescError("the label \"" + label + "\" runs out of its picture at the " +
                            (left + inkLeft < ox_ ? "left" : "right"));
        layers_.Current().Blit(left, top, rgba->w, rgba->h, static_cast<const unsigned char*>(rgba->pixels), rgba->pitch,
                               ParseColour(op.Option("colour", "#000000")));
    }

    // The first and one past the last column of a rendered label that holds ink.
    static int InkLeft(const SDL_Surface* s) {
        for (int x = 0; x < s->w; ++x)
            if (ColumnHasInk(s, x)) return x;
        return s->w;
    }
    static int InkRight(const SDL_Surface* s) {
        for (int x = s->w; x > 0; --x)
            if (ColumnHasInk(s, x - 1)) return x;
        return 0;
    }
    static bool ColumnHasInk(const SDL_Surface* s, int x) {
        const unsigned char* pixels = static_cast<const unsigned char*>(s->pixels);
        // Alpha of 32 or less is taken for the faint fringe of antialiasing and not counted as
        // ink. Rows are stepped by pitch because they may be padded.
        for (int y = 0; y < s->h; ++y)
            if (pixels[y * s->pitch + x * 4 + 3] > 32) return true;
        return false;
    }

    LayerStack& layers_;
    LabelFonts& fonts_;
    const Vars& vars_;
    float ox_, oy_;
    int fw_, fh_;
    uint32_t seed_;
    int ordinal_ = 0;
};

// Reads a size from a header line. Expressions work but have no variables, as no frame exists yet.
// Fractions are refused instead of rounded.
int PositiveInt(const std::string& text, const char* what) {
    double v = Evaluate(text, {});
    if (v < 1 || v > 8192 || v != std::floor(v)) throw DescError(std::string(what) + " must be a whole number 1..8192");
    return static_cast<int>(v);
}

}  // namespace

// Reads the description at path, draws all its pictures under options.outDir and appends their
// file names to written. On any error it throws and leaves written as it was, though pictures
// saved before that stay on disk.
void RunArtScript(const std::string& path, const GenOptions& options, std::vector<std::string>& written) {
    std::vector<DescLine> lines = ReadDescription(path);
    std::vector<Block> blocks;
    // Kept outside the try so that the handler can put the line being read in front of the
    // message.
    int currentLine = 0;
    try {
        for (const DescLine& line : lines) {
            currentLine = line.number;
            const std::string& word = line.words.empty() ? std::string() : line.words[0];
            if (word == "picture" || word == "sheet") {
                Block b;
                b.line = line.number;
                if (word == "picture") {
                    if (line.words.size() < 4) throw DescError("picture PATH WIDTH HEIGHT");
                    b.path = line.words[1];
                    b.crop = line.Option("crop", "");
                    b.resize = line.Option("resize", "");
                    b.frameW = PositiveInt(line.words[2], "width");
                    b.frameH = PositiveInt(line.words[3], "height");
                } else {
                    if (line.words.size() < 5) throw DescError("sheet PATH FRAME_WIDTH FRAME_HEIGHT FRAMES");
                    b.path = line.words[1];
                    b.frameW = PositiveInt(line.words[2], "frame width");
                    b.frameH = PositiveInt(line.words[3], "frame height");
                    b.frames = PositiveInt(line.words[4], "frames");
                    // Without columns= all frames stand in a single row.
                    b.columns = line.Has("columns") ? PositiveInt(line.options.at("columns"), "columns") : b.frames;
                }
                blocks.push_back(b);
            } else if (line.words.empty()) {
                throw DescError("a line starts with a word");
            } else {
                // Nothing is drawn yet: the line is only stored with the latest picture, and its
                // words are checked when a worker runs it.
                if (blocks.empty()) throw DescError("drawing before the first picture");
                blocks.back().ops.push_back(line);
            }
        }
    } catch (const DescError& e) {
        throw DescError(path + ":" + std::to_string(currentLine) + ": " + e.what());
    }

    // Where each crop= comes from: an earlier picture of the file.
    std::vector<int> cropSource(blocks.size(), -1);
    std::vector<std::array<int, 2>> cropAt(blocks.size());
    for (size_t k = 0; k < blocks.size(); ++k) {
        const Block& b = blocks[k];
        if (!b.resize.empty()) {
            // Only blocks before this one are searched, so sources cannot form a circle. The loop
            // runs on after a match, so if a path was drawn twice, the nearest earlier one is
            // taken.
            for (size_t j = 0; j < k; ++j)
                if (blocks[j].path == b.resize) cropSource[k] = static_cast<int>(j);
            if (cropSource[k] < 0)
                throw DescError(path + ":" + std::to_string(b.line) + ": resize=PATH names a picture drawn earlier in this file");
            // When a picture has both options, resize= wins and crop= is not looked at.
            continue;
        }
        if (b.crop.empty()) continue;
        std::vector<std::string> parts;
        size_t start = 0;
        for (size_t comma; (comma = b.crop.find(',', start)) != std::string::npos; start = comma + 1)
            parts.push_back(b.crop.substr(start, comma - start));
        parts.push_back(b.crop.substr(start));
        // A crop that does not split into exactly three parts finds no source and ends in the
        // error below. "Bg/room,120,40" gives the path and the corner 120, 40.
        for (size_t j = 0; j < k && parts.size() == 3; ++j)
            if (blocks[j].path == parts[0]) cropSource[k] = static_cast<int>(j);
        if (cropSource[k] < 0)
            throw DescError(path + ":" + std::to_string(b.line) + ": crop=PATH,X,Y names a picture drawn earlier in this file");
        cropAt[k] = {static_cast<int>(Evaluate(parts[1], {})), static_cast<int>(Evaluate(parts[2], {}))};
    }

    LabelFonts fonts(options);
    // Pictures are drawn by a few workers at once, in file order; a picture that
    // starts as a crop waits for its source. Results do not depend on the order.
    std::mutex mutex;
    // Notified whenever a picture is finished or has failed, since either can be what a waiting
    // worker needs to know.
    std::condition_variable changed;
    std::vector<std::unique_ptr<Canvas>> kept(blocks.size());  // crop sources
    // Read and written only with the mutex held. Elements of vector<bool> share bytes, so even
    // different pictures could not be marked from two threads without it.
    std::vector<bool> done(blocks.size(), false);
    std::vector<std::string> outputs(blocks.size());
    bool failed = false;
    std::exception_ptr failure;
    std::atomic<size_t> next{0};
    auto drawBlock = [&](size_t k) {
        const Block& b = blocks[k];
        // Columns beyond the number of frames would only add empty space. The row count is then
        // rounded up: 5 frames in 3 columns need (5 + 2) / 3 = 2 rows, and frame 4 stands in
        // column 1, row 1, counting from 0.
        int columns = std::min(b.columns, b.frames);
        int rows = (b.frames + columns - 1) / columns;
        const long long kMaxPixels = 16LL * 1024 * 1024;
        // The product is taken in 64 bits because four factors of up to 8192 do not fit an int.
        // The check comes before the layers are made, as each layer allocates a canvas of the full
        // size.
        if (static_cast<long long>(b.frameW) * columns * b.frameH * rows > kMaxPixels ||
            b.frameW * columns > 8192 || b.frameH * rows > 8192)
            throw DescError(path + ":" + std::to_string(b.line) + ": the picture is larger than 8192 x 8192 or 16 million pixels");
        LayerStack layers(b.frameW * columns, b.frameH * rows);
        if (cropSource[k] >= 0) {
            size_t source = static_cast<size_t>(cropSource[k]);
            std::unique_lock<std::mutex> lock(mutex);
            // This cannot block for ever: blocks are handed out in file order, so an earlier
            // source is already finished or in another worker's hands. A failure anywhere also
            // ends the wait, and a source with no canvas by then means this picture cannot be
            // drawn either.
            changed.wait(lock, [&] { return done[source] || failed; });
            if (!kept[source]) throw DescError(path + ":" + std::to_string(b.line) + ": the picture it starts from failed");
            if (!b.resize.empty()) layers.Current().ScaleFrom(*kept[source]);
            else layers.Current().CopyFrom(*kept[source], cropAt[k][0], cropAt[k][1]);
        }
        uint32_t seed = HashText(b.path);
        // A seed line applies to the whole picture, including the lines above it, so it is looked
        // for before anything is drawn; the last one wins. Without one the seed comes from the
        // path, so renaming a picture changes its random details.
        for (const DescLine& op : b.ops)
            if (op.words[0] == "seed") {
                if (op.words.size() < 2) throw DescError(path + ":" + std::to_string(op.number) + ": seed N");
                seed = static_cast<uint32_t>(Evaluate(op.words[1], {}));
            }
        for (int i = 0; i < b.frames; ++i) {
            // What expressions may use: i is the frame counted from 0, n the number of frames, w
            // and h the size of one frame. In a sheet of 4, a radius of 4 plus i gives 4, 5, 6 and
            // 7.
            Vars vars = {{"i", double(i)}, {"n", double(b.frames)}, {"w", double(b.frameW)}, {"h", double(b.frameH)}};
            Painter painter(layers, fonts, vars, float((i % columns) * b.frameW), float((i / columns) * b.frameH),
                            b.frameW, b.frameH, seed);
            int ordinal = 0;
            for (const DescLine& op : b.ops) {
                try {
                    // Seed and layer lines are counted too, so a drawing's ordinal is its place
                    // among all lines of the picture.
                    ++ordinal;
                    if (op.words[0] == "seed") continue;
                    if (op.words[0] == "layer") {
                        if (op.words.size() < 2) throw DescError("layer NAME [depth=N] [haze=COLOUR]");
                        layers.Select(op.words[1], op, vars);
                        continue;
                    }
                    painter.Run(op, ordinal);
                } catch (const DescError& e) {
                    throw DescError(path + ":" + std::to_string(op.number) + ": " + e.what());
                }
            }
            // The layers outlast the frame. Without this, the next frame's opening lines would
            // land on whichever layer was chosen last.
            layers.Select("main", DescLine(), vars);
        }
        const Canvas& canvas = layers.Flatten();
        std::string out = OutputPath(options.outDir, b.path);
        std::error_code ec;
        // The error code keeps a folder that cannot be made from throwing here.
        std::filesystem::create_directories(std::filesystem::path(out).parent_path(), ec);
        std::string error;
        if (!canvas.SavePng(out, error)) throw DescError(path + ":" + std::to_string(b.line) + ": " + out + ": " + error);
        bool source = std::find(cropSource.begin(), cropSource.end(), static_cast<int>(k)) != cropSource.end();
        std::lock_guard<std::mutex> lock(mutex);
        outputs[k] = out;
        // The canvas belongs to the local layers and is gone when this returns, so a picture that
        // others start from is copied. The rest are not kept, which saves memory. The copy is
        // stored before done is set, under the same lock, so a waiting worker never sees a
        // finished source without its canvas.
        if (source) kept[k] = std::make_unique<Canvas>(canvas);
        done[k] = true;
        changed.notify_all();
    };
    auto worker = [&] {
        // The atomic counter gives each block to exactly one worker, in file order, which the wait
        // for a source depends on.
        for (size_t k; (k = next++) < blocks.size();) {
            try {
                drawBlock(k);
            } catch (...) {
                std::lock_guard<std::mutex> lock(mutex);
                // An exception that leaves a thread ends the program, so it is stored here
                // instead. Only the first is kept; later ones may just be pictures whose source
                // was not available.
                if (!failure) failure = std::current_exception();
                failed = true;
                done[k] = true;
                changed.notify_all();
            }
        }
    };
    // At most 4 workers and no more than there are pictures. hardware_concurrency may answer 0,
    // which the outer max turns into 1. With 8 cores and 3 pictures the count is 3: two threads
    // and the caller.
    unsigned count = std::max(1u, std::min({4u, std::thread::hardware_concurrency(), unsigned(blocks.size())}));
    std::vector<std::thread> workers;
    for (unsigned t = 1; t < count; ++t) workers.emplace_back(worker);
    worker();
    // All threads must end before the function is left, by return or by throw, because they use
    // its local variables by reference.
    for (std::thread& t : workers) t.join();
    if (failure) std::rethrow_exception(failure);
    // Names go out in file order, whichever picture was finished first.
    for (const std::string& out : outputs) written.push_back(out);
}
