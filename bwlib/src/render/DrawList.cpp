#include "render/DrawList.h"

#include <algorithm>
#include <cmath>

#include "render/RenderDevice.h"
#include "render/SurfaceBlit.h"

namespace {

const int kScreenW = 800, kScreenH = 600;

struct Command {
    enum Kind { kFill, kCopy, kAffine, kTriangles } kind = kFill;
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    SDL_Color colour = {255, 255, 255, 255};
    bool clipped = false;
    SDL_Rect clip = {0, 0, 0, 0};
    // Keeps the texture alive while a list holds the command. Same compares addresses, and without
    // this a new texture at a freed address could pass for the old one.
    boost::shared_ptr<TTexture> texture;
    unsigned version = 0;
    bool wholeSource = true;
    SDL_Rect src = {0, 0, 0, 0};
    SDL_FRect dst = {0, 0, 0, 0};
    SoftwareRaster::Source source;  // kAffine (its pixels are the texture's)
    TMat3 matrix;
    SoftwareRaster::Tint tint;
    bool additive = false;
    size_t firstVertex = 0, vertexCount = 0;  // kTriangles, in the frame's vertex pool
    SDL_Rect bounds = {0, 0, 0, 0};           // every pixel it may touch
};

// A command's firstVertex counts into the vertices of its own frame, so the two vectors are
// cleared and passed around together.
struct Frame {
    std::vector<Command> commands;
    std::vector<SDL_Vertex> vertices;
    void Clear() {
        commands.clear();
        vertices.clear();
    }
};

struct ListState {
    Frame previous, current;
    bool recording = false;
    bool unseen = false;   // the frame's draws are dropped
    bool whole = true;     // the next frame is drawn whole
    bool flushed = false;  // this frame is being drawn as it is recorded
    bool clipped = false;
    SDL_Rect clip = {0, 0, 0, 0};
    SDL_Renderer* drewWith = nullptr;
    bool sdlQueued = false;  // SDL has draws queued that must land before ours
    std::vector<SDL_Rect> changed;  // what the last frame drew anew
};

ListState& S() {
    static ListState* state = new ListState();  // never destroyed: textures may outlive statics
    return *state;
}

bool SameRect(const SDL_Rect& a, const SDL_Rect& b) { return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h; }
bool SameRect(const SDL_FRect& a, const SDL_FRect& b) { return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h; }
bool SameColour(SDL_Color a, SDL_Color b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }

bool SameVertex(const SDL_Vertex& a, const SDL_Vertex& b) {
    return a.position.x == b.position.x && a.position.y == b.position.y && SameColour(a.color, b.color) &&
           a.tex_coord.x == b.tex_coord.x && a.tex_coord.y == b.tex_coord.y;
}

// Whether two commands would draw the same pixels. The texture's version stands for its contents,
// so a repainted texture counts as a change even when nothing moved. Bounds are compared for fills
// alone, since for the other kinds they follow from the fields compared. Floats must match
// exactly.
bool Same(const Command& a, const Frame& fa, const Command& b, const Frame& fb) {
    if (a.kind != b.kind || a.blend != b.blend || !SameColour(a.colour, b.colour) || a.clipped != b.clipped) return false;
    if (a.clipped && !SameRect(a.clip, b.clip)) return false;
    if (a.texture.get() != b.texture.get() || a.version != b.version) return false;
    switch (a.kind) {
        case Command::kFill: return SameRect(a.bounds, b.bounds);
        case Command::kCopy:
            return a.wholeSource == b.wholeSource && (a.wholeSource || SameRect(a.src, b.src)) && SameRect(a.dst, b.dst);
        case Command::kAffine:
            if (a.source.left != b.source.left || a.source.right != b.source.right || a.source.top != b.source.top ||
                a.source.bottom != b.source.bottom || a.additive != b.additive || a.tint.r != b.tint.r ||
                a.tint.g != b.tint.g || a.tint.b != b.tint.b || a.tint.a != b.tint.a)
                return false;
            for (int r = 0; r < 3; ++r)
                for (int c = 0; c < 2; ++c)
                    if (a.matrix.m[r][c] != b.matrix.m[r][c]) return false;
            return true;
        case Command::kTriangles:
            if (a.vertexCount != b.vertexCount) return false;
            // Vertices are matched by their offset within the command; firstVertex itself may
            // differ when other triangles were added or removed earlier in the list.
            for (size_t i = 0; i < a.vertexCount; ++i)
                if (!SameVertex(fa.vertices[a.firstVertex + i], fb.vertices[b.firstVertex + i])) return false;
            return true;
    }
    return false;
}

// In 64 bits: a rectangle from anywhere in the int range cannot overflow.
SDL_Rect Intersect(const SDL_Rect& a, const SDL_Rect& b) {
    if (a.w <= 0 || a.h <= 0 || b.w <= 0 || b.h <= 0) return SDL_Rect{0, 0, 0, 0};
    const long long x0 = std::max<long long>(a.x, b.x), y0 = std::max<long long>(a.y, b.y);
    const long long x1 = std::min<long long>(static_cast<long long>(a.x) + a.w, static_cast<long long>(b.x) + b.w);
    const long long y1 = std::min<long long>(static_cast<long long>(a.y) + a.h, static_cast<long long>(b.y) + b.h);
    if (x1 <= x0 || y1 <= y0) return SDL_Rect{0, 0, 0, 0};
    return SDL_Rect{static_cast<int>(x0), static_cast<int>(y0), static_cast<int>(x1 - x0), static_cast<int>(y1 - y0)};
}

// Coordinates a draw may carry: finite and within a million pixels of the
// screen. Anything else (NaN, 1e10, a number past int) cannot be cut to whole
// pixels safely, and shows nothing on 800 x 600 anyway: such a draw is dropped.
const float kFar = 1e6f;
bool Near(float v) { return std::isfinite(v) && std::fabs(v) < kFar; }

long long Area(const SDL_Rect& r) { return static_cast<long long>(r.w) * r.h; }

// A few separate rectangles: a fire in one corner and a timer in another are
// drawn (and shown) apart, not as the box that holds both.
const size_t kMaxChanged = 8;

void Unite(std::vector<SDL_Rect>& into, SDL_Rect r) {
    if (r.w <= 0 || r.h <= 0) return;
    // Whatever it overlaps or touches joins it, until it stands apart.
    for (size_t i = 0; i < into.size();) {
        const SDL_Rect& o = into[i];
        if (r.x <= o.x + o.w && o.x <= r.x + r.w && r.y <= o.y + o.h && o.y <= r.y + r.h) {
            SDL_UnionRect(&r, &o, &r);
            into.erase(into.begin() + static_cast<long>(i));
            i = 0;
        } else {
            ++i;
        }
    }
    into.push_back(r);
    if (into.size() <= kMaxChanged) return;
    // Too many: the two whose box adds the least area become one.
    size_t bestA = 0, bestB = 1;
    long long best = -1;
    for (size_t a = 0; a < into.size(); ++a)
        for (size_t b = a + 1; b < into.size(); ++b) {
            SDL_Rect u;
            SDL_UnionRect(&into[a], &into[b], &u);
            long long grows = Area(u) - Area(into[a]) - Area(into[b]);
            if (best < 0 || grows < best) best = grows, bestA = a, bestB = b;
        }
    SDL_Rect u;
    SDL_UnionRect(&into[bestA], &into[bestB], &u);
    into.erase(into.begin() + static_cast<long>(bestB));
    into.erase(into.begin() + static_cast<long>(bestA));
    Unite(into, u);
}

const SDL_Rect kScreen = {0, 0, kScreenW, kScreenH};

// The pixels a command may touch: its outline rounded outwards, a pixel wider
// for smooth filtering, inside its clip and the screen.
SDL_Rect BoundsOf(float minX, float minY, float maxX, float maxY, const Command& c) {
    if (!(minX < maxX && minY < maxY) || !(minX > -kFar && maxX < kFar && minY > -kFar && maxY < kFar))
        return SDL_Rect{0, 0, 0, 0};
    int x0 = static_cast<int>(std::floor(minX)) - 1, y0 = static_cast<int>(std::floor(minY)) - 1;
    int x1 = static_cast<int>(std::ceil(maxX)) + 1, y1 = static_cast<int>(std::ceil(maxY)) + 1;
    SDL_Rect r = Intersect(SDL_Rect{x0, y0, x1 - x0, y1 - y0}, kScreen);
    return c.clipped ? Intersect(r, c.clip) : r;
}

// ---------------------------------------------------------------- carrying out

SurfaceBlit::Mode ModeOf(SDL_BlendMode blend) {
    return blend == SDL_BLENDMODE_NONE ? SurfaceBlit::kNone
           : blend == SDL_BLENDMODE_ADD ? SurfaceBlit::kAdd : SurfaceBlit::kBlend;
}

SurfaceBlit::Canvas CanvasOf(SDL_Surface* s) {
    SurfaceBlit::Canvas c;
    c.pixels = static_cast<uint32_t*>(s->pixels);
    // The canvas counts its pitch in 32-bit pixels, SDL in bytes: 3200 becomes 800.
    c.pitch = s->pitch / 4;
    return c;
}

// The clip of a command within the area being drawn.
SDL_Rect ClipOf(const Command& c, const SDL_Rect& area) { return c.clipped ? Intersect(c.clip, area) : area; }

// Comes before each of the SDL draws in Run and SdlCopy, which makes it the place to note that SDL
// now has work queued.
void SdlClip(SDL_Renderer* renderer, const SDL_Rect& clip) {
    SDL_RenderSetClipRect(renderer, &clip);
    S().sdlQueued = true;
}

// Queued SDL draws land before we write to the surface ourselves.
void SdlLand(SDL_Renderer* renderer) {
    // Without this flush, an earlier SDL draw still in the queue would land on top of pixels
    // written directly after it.
    if (!S().sdlQueued) return;
    SDL_RenderFlush(renderer);
    S().sdlQueued = false;
}

void SdlCopy(SDL_Renderer* renderer, const Command& c, const SDL_Rect& clip) {
    SDL_Texture* device = RenderDevice::GetDeviceTexture(*c.texture);
    if (!device) return;
    SdlClip(renderer, clip);
    SDL_SetTextureBlendMode(device, c.blend);
    SDL_SetTextureColorMod(device, c.colour.r, c.colour.g, c.colour.b);
    SDL_SetTextureAlphaMod(device, c.colour.a);
    SDL_RenderCopyF(renderer, device, c.wholeSource ? nullptr : &c.src, &c.dst);
    // The mods belong to the device texture and outlast this draw, so they go back to neutral for
    // its next user.
    SDL_SetTextureColorMod(device, 255, 255, 255);
    SDL_SetTextureAlphaMod(device, 255);
}

// The rectangle an unscaled copy covers on the surface, as SDL's software renderer
// cuts it to whole pixels, and the part of the picture it shows; false when the
// copy is scaled (SDL draws those).
bool UnscaledCopy(const Command& c, SDL_Rect& src, SDL_Rect& dst) {
    const TTexture::Impl* impl = c.texture->GetImpl();
    src = c.wholeSource ? SDL_Rect{0, 0, impl->width, impl->height} : c.src;
    src = Intersect(src, SDL_Rect{0, 0, impl->width, impl->height});
    dst = SDL_Rect{static_cast<int>(c.dst.x), static_cast<int>(c.dst.y), static_cast<int>(c.dst.w),
                   static_cast<int>(c.dst.h)};
    if (!c.wholeSource && !SameRect(src, c.src)) return false;
    return dst.w == src.w && dst.h == src.h;
}

// An unscaled copy onto the surface ourselves; false when SDL must do it.
bool OwnCopy(SDL_Surface* surface, SDL_Renderer* renderer, const Command& c, const SDL_Rect& clip) {
    TTexture::Impl* impl = c.texture->GetImpl();
    SDL_Rect src, dst;
    if (!UnscaledCopy(c, src, dst)) return false;
    bool tinted = c.colour.r != 255 || c.colour.g != 255 || c.colour.b != 255 || c.colour.a != 255;
    if (c.blend == SDL_BLENDMODE_NONE && tinted) return false;
    SDL_Rect visible = Intersect(dst, clip);
    // Nothing to show counts as done, which spares Run the way through SDL.
    if (visible.w <= 0 || visible.h <= 0) return true;
    SurfaceBlit::Copy copy;
    // Starts at the first visible pixel: with the source at 0 and the copy placed at x -20,
    // visible.x is 0 and reading begins in column 0 + 0 + 20 = 20.
    copy.pixels = impl->pixels.data() + static_cast<size_t>(src.y + visible.y - dst.y) * impl->width +
                  (src.x + visible.x - dst.x);
    copy.pitch = impl->width;
    if (RenderDevice::IsUniform(*impl)) {
        // A picture of one colour (a fader, a dimmer): every row reads the same
        // short row, which stays in the cache, through the very same blend.
        static std::vector<uint32_t> row;
        if (row.size() < static_cast<size_t>(visible.w)) row.resize(static_cast<size_t>(visible.w));
        std::fill_n(row.begin(), visible.w, impl->pixels[0]);
        copy.pixels = row.data();
        copy.pitch = 0;
    }
    copy.w = visible.w;
    copy.h = visible.h;
    copy.r = c.colour.r;
    copy.g = c.colour.g;
    copy.b = c.colour.b;
    copy.a = c.colour.a;
    SdlLand(renderer);
    // On false, Run falls back to SdlCopy for the same command.
    return SurfaceBlit::CopyPixels(CanvasOf(surface), visible.x, visible.y, copy, ModeOf(c.blend));
}

// Carries out one command, limited to area. With a software surface, fills, affine draws and most
// unscaled copies write to it directly, after SdlLand; the rest goes through SDL's queue. frame
// must be the one that holds the command's vertices.
void Run(const Command& c, const Frame& frame, const SDL_Rect& area) {
    SDL_Renderer* renderer = RenderDevice::GetRenderer();
    if (!renderer) return;
    SDL_Surface* surface = RenderDevice::GetSoftwareTarget();
    SDL_Rect clip = ClipOf(c, area);
    if (clip.w <= 0 || clip.h <= 0) return;
    switch (c.kind) {
        case Command::kFill: {
            SDL_Rect r = Intersect(c.bounds, clip);
            if (r.w <= 0 || r.h <= 0) return;
            if (surface) {
                SdlLand(renderer);
                SurfaceBlit::Fill(CanvasOf(surface), r.x, r.y, r.w, r.h, c.colour.r, c.colour.g, c.colour.b, c.colour.a,
                                  ModeOf(c.blend));
                return;
            }
            SdlClip(renderer, clip);
            SDL_SetRenderDrawBlendMode(renderer, c.blend);
            SDL_SetRenderDrawColor(renderer, c.colour.r, c.colour.g, c.colour.b, c.colour.a);
            SDL_RenderFillRect(renderer, &r);
            return;
        }
        case Command::kCopy:
            if (surface && OwnCopy(surface, renderer, c, clip)) return;
            SdlCopy(renderer, c, clip);
            return;
        case Command::kAffine:
            if (!surface) return;
            SdlLand(renderer);
            SoftwareRaster::DrawAffine(surface, c.source, c.matrix, c.tint, c.additive, &clip);
            return;
        case Command::kTriangles: {
            SDL_Texture* device = c.texture ? RenderDevice::GetDeviceTexture(*c.texture) : nullptr;
            // A missing device texture drops the draw; with a null texture SDL would draw plain
            // coloured triangles instead.
            if (c.texture && !device) return;
            SdlClip(renderer, clip);
            if (device) SDL_SetTextureBlendMode(device, c.blend);
            SDL_SetRenderDrawBlendMode(renderer, c.blend);
            SDL_RenderGeometry(renderer, device, frame.vertices.data() + c.firstVertex,
                               static_cast<int>(c.vertexCount), nullptr, 0);
            return;
        }
    }
}

// Whether the command writes every pixel of the area whatever lies below (what
// came before it there cannot show).
bool Covers(const Command& c, const SDL_Rect& area) {
    if (c.blend != SDL_BLENDMODE_NONE) return false;
    SDL_Rect covered;
    if (c.kind == Command::kFill) {
        covered = c.bounds;
    } else if (c.kind == Command::kCopy && RenderDevice::GetSoftwareTarget()) {
        SDL_Rect src;
        if (!UnscaledCopy(c, src, covered)) return false;
        if (c.clipped) covered = Intersect(covered, c.clip);
    } else {
        return false;
    }
    SDL_Rect both = Intersect(covered, area);
    return SameRect(both, area);
}

// Clears the area to black and draws every command of the frame inside it (from
// the last one that covers it all).
void Replay(const Frame& frame, const SDL_Rect& area) {
    SDL_Renderer* renderer = RenderDevice::GetRenderer();
    if (!renderer) return;
    // Searches backwards for the last command that covers the area. If that is number 6 of 0..9,
    // the loop stops with first at 7 and the step back below makes the replay run 6 to 9. At 0
    // nothing covers it, so black goes first.
    size_t first = frame.commands.size();
    while (first > 0 && !Covers(frame.commands[first - 1], area)) --first;
    if (first == 0) {
        Command black;
        black.kind = Command::kFill;
        black.blend = SDL_BLENDMODE_NONE;
        black.colour = SDL_Color{0, 0, 0, 255};
        black.bounds = area;
        Run(black, frame, area);
    } else {
        --first;
    }
    for (size_t i = first; i < frame.commands.size(); ++i) Run(frame.commands[i], frame, area);
    SDL_RenderSetClipRect(renderer, nullptr);
    SDL_RenderFlush(renderer);
    S().sdlQueued = false;
    // EndFrame compares this with the current renderer: a new one does not hold the previous
    // picture, so a partial redraw would not do.
    S().drewWith = renderer;
}

// The rectangles in which the two frames differ (none when they do not).
std::vector<SDL_Rect> Difference(const Frame& a, const Frame& b) {
    const size_t n = a.commands.size(), m = b.commands.size();
    size_t head = 0;
    while (head < n && head < m && Same(a.commands[head], a, b.commands[head], b)) ++head;
    size_t tail = 0;
    while (tail < n - head && tail < m - head && Same(a.commands[n - 1 - tail], a, b.commands[m - 1 - tail], b))
        ++tail;
    std::vector<SDL_Rect> dirty;
    // The middles walked side by side: a command only in one frame (a particle
    // born or gone) is stepped over when the other frame's next few commands
    // match again, so the unchanged pictures after it stay out of the change.
    // A pixel outside every unmatched command's bounds is touched by matched
    // commands only, in the same order in both frames.
    const size_t kLookAhead = 8;
    size_t i = head, j = head;
    const size_t endA = n - tail, endB = m - tail;
    while (i < endA && j < endB) {
        if (Same(a.commands[i], a, b.commands[j], b)) {
            ++i, ++j;
            continue;
        }
        size_t skipB = 0, skipA = 0;
        for (size_t d = 1; d <= kLookAhead && !skipB && j + d < endB; ++d)
            if (Same(a.commands[i], a, b.commands[j + d], b)) skipB = d;
        for (size_t d = 1; d <= kLookAhead && !skipA && !skipB && i + d < endA; ++d)
            if (Same(a.commands[i + d], a, b.commands[j], b)) skipA = d;
        if (skipB) {
            for (; skipB > 0; --skipB, ++j) Unite(dirty, b.commands[j].bounds);
        } else if (skipA) {
            for (; skipA > 0; --skipA, ++i) Unite(dirty, a.commands[i].bounds);
        } else {
            Unite(dirty, a.commands[i++].bounds);
            Unite(dirty, b.commands[j++].bounds);
        }
    }
    for (; i < endA; ++i) Unite(dirty, a.commands[i].bounds);
    for (; j < endB; ++j) Unite(dirty, b.commands[j].bounds);
    return dirty;
}

void Add(Command& c) {
    ListState& s = S();
    if (s.unseen) return;
    c.clipped = s.clipped;
    c.clip = s.clip;
    if (c.clipped) c.bounds = Intersect(c.bounds, c.clip);
    if (c.texture) {
        TTexture::Impl* impl = c.texture->GetImpl();
        c.version = impl->version;
        impl->drawnInFrame = true;
    }
    if (!s.recording) {
        // Outside a frame: drawn at once.
        Frame single;
        // An empty frame will do, as Triangles handles its own draws outside a frame and does not
        // get here with them.
        Run(c, single, kScreen);
        return;
    }
    s.current.commands.push_back(c);
    // Stored even when drawn at once, because the next EndFrame compares against this list.
    if (s.flushed) Run(s.current.commands.back(), s.current, kScreen);
}

}  // namespace

// Replaces the earlier clip, without intersecting the two, for the commands that follow.
// BeginFrame and EndFrame switch it off.
void DrawList::SetClip(const SDL_Rect* clip) {
    S().clipped = clip != nullptr;
    if (clip) S().clip = *clip;
}

void DrawList::Fill(const SDL_Rect& rect, SDL_Color colour, SDL_BlendMode blend) {
    if (rect.w <= 0 || rect.h <= 0) return;
    // Without blending, a colour of alpha 0 still overwrites what is there, so that fill is kept.
    if (blend != SDL_BLENDMODE_NONE && colour.a == 0) return;  // invisible
    Command c;
    c.kind = Command::kFill;
    c.blend = blend;
    c.colour = colour;
    // Exact, without the slack of BoundsOf, because Run fills this very rectangle and Covers
    // relies on it.
    c.bounds = Intersect(rect, kScreen);
    Add(c);
}

void DrawList::Copy(const boost::shared_ptr<TTexture>& texture, const SDL_Rect* src, const SDL_FRect& dst,
                    SDL_Color colour, SDL_BlendMode blend) {
    if (!texture || texture->IsEmpty()) return;
    if (blend != SDL_BLENDMODE_NONE && colour.a == 0) return;
    if (!Near(dst.x) || !Near(dst.y) || !Near(dst.w) || !Near(dst.h) || !Near(dst.x + dst.w) || !Near(dst.y + dst.h))
        return;
    Command c;
    c.kind = Command::kCopy;
    c.blend = blend;
    c.colour = colour;
    c.texture = texture;
    c.wholeSource = src == nullptr;
    if (src) c.src = *src;
    c.dst = dst;
    c.bounds = BoundsOf(dst.x, dst.y, dst.x + dst.w, dst.y + dst.h, c);
    Add(c);
}

void DrawList::Affine(const boost::shared_ptr<TTexture>& texture, const SoftwareRaster::Source& source,
                      const TMat3& m, const SoftwareRaster::Tint& tint, bool additive) {
    if (!texture || texture->IsEmpty() || tint.a == 0) return;
    Command c;
    c.kind = Command::kAffine;
    c.texture = texture;
    c.source = source;
    c.matrix = m;
    c.tint = tint;
    c.additive = additive;
    float minX = 1e30f, minY = 1e30f, maxX = -1e30f, maxY = -1e30f;
    const TVec2 corners[4] = {TVec2(source.left, source.top), TVec2(source.right, source.top),
                              TVec2(source.right, source.bottom), TVec2(source.left, source.bottom)};
    for (const TVec2& k : corners) {
        TVec2 p = m.Transform(k);
        if (!Near(p.x) || !Near(p.y)) return;
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    c.bounds = BoundsOf(minX, minY, maxX, maxY, c);
    Add(c);
}

void DrawList::Triangles(const boost::shared_ptr<TTexture>& texture, const SDL_Vertex* vertices, int count,
                         SDL_BlendMode blend) {
    if (!vertices || count < 3) return;
    Command c;
    c.kind = Command::kTriangles;
    c.texture = texture;
    c.blend = blend;
    float minX = 1e30f, minY = 1e30f, maxX = -1e30f, maxY = -1e30f;
    for (int i = 0; i < count; ++i) {
        if (!Near(vertices[i].position.x) || !Near(vertices[i].position.y)) return;
        minX = std::min(minX, vertices[i].position.x);
        maxX = std::max(maxX, vertices[i].position.x);
        minY = std::min(minY, vertices[i].position.y);
        maxY = std::max(maxY, vertices[i].position.y);
    }
    c.bounds = BoundsOf(minX, minY, maxX, maxY, c);
    if (S().unseen) return;
    Frame& frame = S().current;
    if (!S().recording) {
        Frame single;
        single.vertices.assign(vertices, vertices + count);
        c.vertexCount = static_cast<size_t>(count);
        Run(c, single, kScreen);
        return;
    }
    c.firstVertex = frame.vertices.size();
    c.vertexCount = static_cast<size_t>(count);
    frame.vertices.insert(frame.vertices.end(), vertices, vertices + count);
    Add(c);
}

// previous is left alone here, as EndFrame still needs it for the comparison.
void DrawList::BeginFrame(bool seen) {
    ListState& s = S();
    s.current.Clear();
    s.unseen = !seen;
    s.recording = seen;
    s.flushed = false;
    s.clipped = false;
}

bool DrawList::EndFrame() {
    ListState& s = S();
    if (s.unseen) {
        // The last seen frame's list stays: it is what the picture shows.
        s.unseen = false;
        s.clipped = false;
        return false;
    }
    s.recording = false;
    s.clipped = false;
    for (const Command& c : s.current.commands)
        if (c.texture) c.texture->GetImpl()->drawnInFrame = false;
    s.changed.clear();
    if (s.flushed) {
        SDL_Renderer* renderer = RenderDevice::GetRenderer();
        if (renderer) {
            SDL_RenderSetClipRect(renderer, nullptr);
            SDL_RenderFlush(renderer);
        }
        s.sdlQueued = false;
        s.changed.push_back(kScreen);
    } else if (s.whole || s.drewWith != RenderDevice::GetRenderer()) {
        Replay(s.current, kScreen);
        s.changed.push_back(kScreen);
    } else {
        long long area = 0;
        for (const SDL_Rect& r : Difference(s.previous, s.current)) {
            SDL_Rect dirty = Intersect(r, kScreen);
            if (dirty.w <= 0 || dirty.h <= 0) continue;
            s.changed.push_back(dirty);
            area += Area(dirty);
        }
        // Past half the screen, clipping every draw buys nothing.
        if (area * 2 > Area(kScreen)) s.changed.assign(1, kScreen);
        for (const SDL_Rect& dirty : s.changed) Replay(s.current, dirty);
    }
    const bool drawn = !s.changed.empty();
    s.whole = false;
    s.flushed = false;
    std::swap(s.previous, s.current);
    s.current.Clear();
    return drawn;
}

void DrawList::Invalidate() { S().whole = true; }

const std::vector<SDL_Rect>& DrawList::LastChanged() { return S().changed; }

void DrawList::Reset() {
    ListState& s = S();
    s.previous.Clear();
    s.current.Clear();
    s.recording = false;
    s.unseen = false;
    s.flushed = false;
    s.whole = true;
    s.drewWith = nullptr;
    s.sdlQueued = false;
    s.changed.clear();
}

// Reads previous, where EndFrame has put the finished frame. Colours are packed as ARGB: alpha 255
// with 1, 2, 3 gives 0xFF010203.
std::vector<DrawList::Layer> DrawList::LastFrameLayers() {
    std::vector<Layer> out;
    for (const Command& c : S().previous.commands) {
        Layer layer;
        layer.picture = c.texture;
        layer.at = c.bounds;
        layer.colour = static_cast<uint32_t>(c.colour.a) << 24 | static_cast<uint32_t>(c.colour.r) << 16 |
                       static_cast<uint32_t>(c.colour.g) << 8 | c.colour.b;
        if (c.kind == Command::kCopy) {
            // Without the pixel of slack the bounds keep for smooth filtering.
            layer.at = SDL_Rect{static_cast<int>(c.dst.x), static_cast<int>(c.dst.y), static_cast<int>(c.dst.w),
                                static_cast<int>(c.dst.h)};
        }
        out.push_back(layer);
    }
    return out;
}

void DrawList::TextureChanging(const TTexture::Impl* impl) {
    ListState& s = S();
    // Matters only while commands are recorded but not yet drawn and one of them uses this
    // texture: replayed later, they would show the new pixels. So the list so far is drawn now
    // with the old ones, and from then on Add draws at once, which makes a second call in the same
    // frame needless.
    if (!s.recording || s.flushed || !impl || !impl->drawnInFrame) return;
    // The rest of the frame is drawn as it comes.
    Replay(s.current, kScreen);
    s.flushed = true;
}
