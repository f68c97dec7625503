#include "ArtScript.h"

#include <cmath>
#include <filesystem>
#include <map>
#include <memory>

#include <SDL.h>
#include <SDL_ttf.h>

#include "Canvas.h"
#include "Desc.h"

namespace {

using Vars = std::map<std::string, double>;

struct Block {
    std::string path;
    int frameW = 0, frameH = 0, frames = 1, columns = 1;
    std::vector<DescLine> ops;
    int line = 0;
};

class FontCache {
public:
    FontCache(const GenOptions& o) : options_(o) {}
    ~FontCache() {
        for (auto& f : fonts_) TTF_CloseFont(f.second);
    }
    TTF_Font* Get(int size, bool bold) {
        auto key = std::make_pair(size, bold);
        auto it = fonts_.find(key);
        if (it != fonts_.end()) return it->second;
        const std::string& file = bold && !options_.boldFont.empty() ? options_.boldFont : options_.font;
        TTF_Font* font = file.empty() ? nullptr : TTF_OpenFont(file.c_str(), size);
        if (!font) throw DescError("cannot open the label font \"" + file + "\"");
        fonts_[key] = font;
        return font;
    }

private:
    const GenOptions& options_;
    std::map<std::pair<int, bool>, TTF_Font*> fonts_;
};

std::string OutputPath(const std::string& outDir, const std::string& path) {
    std::string lower = path;
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    bool hasExt = lower.size() > 4 && lower.compare(lower.size() - 4, 4, ".png") == 0;
    return outDir + "/" + path + (hasExt ? "" : ".png");
}

class Painter {
public:
    Painter(Canvas& canvas, FontCache& fonts, const Vars& vars, float ox, float oy, int fw, int fh)
        : canvas_(canvas), fonts_(fonts), vars_(vars), ox_(ox), oy_(oy), fw_(fw), fh_(fh) {}

    void Run(const DescLine& op) {
        const std::string& name = op.words[0];
        if (name == "background") {
            Need(op, 2);
            Contour all = RectContour(ox_, oy_, float(fw_), float(fh_), 0);
            Paint p;
            p.kind = Paint::Solid;
            p.from = ParseColour(op.words[1]);
            canvas_.Fill({all}, p);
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
            Contour c;
            for (size_t k = 1; k < op.words.size(); ++k) c.push_back(Point(op.words[k]));
            if (c.size() < 2 || (name == "polygon" && c.size() < 3))
                throw DescError("\"" + name + "\" needs more points");
            float minX = 1e9f, minY = 1e9f, maxX = -1e9f, maxY = -1e9f;
            for (const Pt& p : c) {
                minX = std::min(minX, p.x), minY = std::min(minY, p.y);
                maxX = std::max(maxX, p.x), maxY = std::max(maxY, p.y);
            }
            if (name == "line") {
                canvas_.Stroke({c}, NumOpt(op, "width", 2), ParseColour(op.Option("colour", "#000000")), false);
            } else {
                Shape(op, {c}, minX, minY, maxX - minX, maxY - minY, true);
            }
        } else if (name == "text") {
            Need(op, 4);
            Text(op);
        } else if (name == "outline") {
            Need(op, 3);
            float width = Num(op.words[1]);
            if (width <= 0 || width > 16) throw DescError("an outline is 0..16 pixels wide");
            canvas_.Outline(width, ParseColour(op.words[2]), int(ox_), int(oy_), int(ox_) + fw_,
                            int(oy_) + fh_);
        } else {
            throw DescError("unknown drawing \"" + name + "\"");
        }
    }

private:
    static void Need(const DescLine& op, size_t words) {
        if (op.words.size() < words)
            throw DescError("\"" + op.words[0] + "\" needs " + std::to_string(words - 1) + " values");
    }
    float Num(const std::string& text) const { return static_cast<float>(Evaluate(text, vars_)); }
    float NumOpt(const DescLine& op, const std::string& key, float fallback) const {
        return op.Has(key) ? Num(op.options.at(key)) : fallback;
    }
    Pt Point(const std::string& text) const {
        size_t comma = text.find(',');
        if (comma == std::string::npos) throw DescError("a point is written x,y: \"" + text + "\"");
        return {Num(text.substr(0, comma)) + ox_, Num(text.substr(comma + 1)) + oy_};
    }

    // fill=COLOUR | linear | radial (with from=, to=, and angle= for linear),
    // outline=COLOUR width=N.
    void Shape(const DescLine& op, const std::vector<Contour>& contours, float x, float y, float w, float h,
               bool closed) {
        Paint paint;
        std::string fill = op.Option("fill", op.Has("outline") ? "none" : "#808080");
        if (fill == "linear" || fill == "radial") {
            paint.from = ParseColour(op.Option("from", "#ffffff"));
            paint.to = ParseColour(op.Option("to", "#000000"));
            if (fill == "linear") {
                float angle = NumOpt(op, "angle", 90) * 3.14159265f / 180;
                float cx = x + w / 2, cy = y + h / 2;
                float reach = (std::fabs(std::cos(angle)) * w + std::fabs(std::sin(angle)) * h) / 2;
                paint.kind = Paint::Linear;
                paint.p0 = {cx - std::cos(angle) * reach, cy - std::sin(angle) * reach};
                paint.p1 = {cx + std::cos(angle) * reach, cy + std::sin(angle) * reach};
            } else {
                paint.kind = Paint::Radial;
                paint.p0 = {x + w * NumOpt(op, "cx", 0.5f), y + h * NumOpt(op, "cy", 0.5f)};
                paint.radius = std::max(w, h) / 2;
            }
        } else {
            paint.from = ParseColour(fill);
            paint.kind = paint.from.a > 0 ? Paint::Solid : Paint::None;
        }
        canvas_.Fill(contours, paint);
        if (op.Has("outline"))
            canvas_.Stroke(contours, NumOpt(op, "width", 2), ParseColour(op.options.at("outline")), closed);
    }

    // text X Y "label" size=N colour=C align=left|centre|right bold=1:
    // X is the left edge, centre or right edge, Y the middle of the line.
    void Text(const DescLine& op) {
        std::string label = Substitute(op.words[3], vars_);
        if (label.empty()) return;
        int size = static_cast<int>(NumOpt(op, "size", 14));
        if (size < 4 || size > 400) throw DescError("a text size is 4..400");
        TTF_Font* font = fonts_.Get(size, op.Option("bold", "0") == "1");
        SDL_Color white = {255, 255, 255, 255};
        SDL_Surface* rendered = TTF_RenderUTF8_Blended(font, label.c_str(), white);
        if (!rendered) throw DescError(std::string("cannot draw the label: ") + TTF_GetError());
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(rendered);
        if (!rgba) throw DescError(std::string("cannot draw the label: ") + SDL_GetError());
        std::string align = op.Option("align", "centre");
        float x = Num(op.words[1]) + ox_, y = Num(op.words[2]) + oy_;
        if (align == "centre" || align == "center") x -= rgba->w / 2.0f;
        else if (align == "right") x -= rgba->w;
        else if (align != "left") {
            SDL_FreeSurface(rgba);
            throw DescError("align is left, centre or right");
        }
        y -= rgba->h / 2.0f;
        canvas_.Blit(static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y)), rgba->w, rgba->h,
                     static_cast<const unsigned char*>(rgba->pixels), rgba->pitch,
                     ParseColour(op.Option("colour", "#000000")));
        SDL_FreeSurface(rgba);
    }

    Canvas& canvas_;
    FontCache& fonts_;
    const Vars& vars_;
    float ox_, oy_;
    int fw_, fh_;
};

int PositiveInt(const std::string& text, const char* what) {
    double v = Evaluate(text, {});
    if (v < 1 || v > 8192 || v != std::floor(v)) throw DescError(std::string(what) + " must be a whole number 1..8192");
    return static_cast<int>(v);
}

}  // namespace

void RunArtScript(const std::string& path, const GenOptions& options, std::vector<std::string>& written) {
    std::vector<DescLine> lines = ReadDescription(path);
    std::vector<Block> blocks;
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
                    b.frameW = PositiveInt(line.words[2], "width");
                    b.frameH = PositiveInt(line.words[3], "height");
                } else {
                    if (line.words.size() < 5) throw DescError("sheet PATH FRAME_WIDTH FRAME_HEIGHT FRAMES");
                    b.path = line.words[1];
                    b.frameW = PositiveInt(line.words[2], "frame width");
                    b.frameH = PositiveInt(line.words[3], "frame height");
                    b.frames = PositiveInt(line.words[4], "frames");
                    b.columns = line.Has("columns") ? PositiveInt(line.options.at("columns"), "columns") : b.frames;
                }
                blocks.push_back(b);
            } else if (line.words.empty()) {
                throw DescError("a line starts with a word");
            } else {
                if (blocks.empty()) throw DescError("drawing before the first picture");
                blocks.back().ops.push_back(line);
            }
        }
    } catch (const DescError& e) {
        throw DescError(path + ":" + std::to_string(currentLine) + ": " + e.what());
    }

    FontCache fonts(options);
    for (const Block& b : blocks) {
        int columns = std::min(b.columns, b.frames);
        int rows = (b.frames + columns - 1) / columns;
        const long long kMaxPixels = 16LL * 1024 * 1024;
        if (static_cast<long long>(b.frameW) * columns * b.frameH * rows > kMaxPixels ||
            b.frameW * columns > 8192 || b.frameH * rows > 8192)
            throw DescError(path + ":" + std::to_string(b.line) + ": the picture is larger than 8192 x 8192 or 16 million pixels");
        Canvas canvas(b.frameW * columns, b.frameH * rows);
        for (int i = 0; i < b.frames; ++i) {
            Vars vars = {{"i", double(i)}, {"n", double(b.frames)}, {"w", double(b.frameW)}, {"h", double(b.frameH)}};
            Painter painter(canvas, fonts, vars, float((i % columns) * b.frameW), float((i / columns) * b.frameH),
                            b.frameW, b.frameH);
            for (const DescLine& op : b.ops) {
                try {
                    painter.Run(op);
                } catch (const DescError& e) {
                    throw DescError(path + ":" + std::to_string(op.number) + ": " + e.what());
                }
            }
        }
        std::string out = OutputPath(options.outDir, b.path);
        std::error_code ec;
        std::filesystem::create_directories(std::filesystem::path(out).parent_path(), ec);
        std::string error;
        if (!canvas.SavePng(out, error)) throw DescError(path + ":" + std::to_string(b.line) + ": " + out + ": " + error);
        written.push_back(out);
    }
}
