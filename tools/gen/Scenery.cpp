/*
 * Draws pieces of scenery as layers of fills and strokes, from back to front, so the order of the
 * calls decides what covers what. Apart from DrawSparkle, the Draw functions take their colours
 * from Look, with Or supplying defaults, build contours and fill them mostly through FillLit and
 * FillSolid; LitPaint adds light and grain. Pieces with random detail start an Rng from look.seed,
 * so adding, dropping or moving one random draw changes what follows in that piece. y grows
 * downwards, so heights are subtracted.
 */
#include "Scenery.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

const float kPi = 3.14159265358979f;

// Zero alpha means "not set", so a colour given as "none" also gets the fallback.
Rgba Or(const Rgba& c, const char* fallback) { return c.a > 0 ? c : ParseColour(fallback); }

Rgba Jitter(const Rgba& c, Rng& rng, float amount) { return ScaleColour(c, 1 + rng.Range(-amount, amount)); }

// The contour needs at least one point: an empty one leaves the start values and gives a negative
// width and height.
void Box(const Contour& c, float& x, float& y, float& w, float& h) {
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (const Pt& p : c) x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
    x = x0, y = y0, w = x1 - x0, h = y1 - y0;
}

// Fills a contour lit over its own box.
void FillLit(Canvas& canvas, const Contour& c, const Rgba& colour, Texture::Kind material, const Look& look,
             float textureAngle = 0, const Effects& fx = Effects()) {
    float x, y, w, h;
    Box(c, x, y, w, h);
    canvas.Fill({c}, LitPaint(colour, material, look, x, y, w, h, textureAngle), fx);
}

void FillSolid(Canvas& canvas, const Contour& c, const Rgba& colour, float blur = 0) {
    Paint p;
    p.kind = Paint::Solid;
    p.from = colour;
    Effects fx;
    fx.blur = blur;
    canvas.Fill({c}, p, fx);
}

// Takes the same light angle as LitPaint, so the bright rim and the shading agree.
Effects Rim(const Look& look, const Rgba& colour, float width) {
    Effects fx;
    fx.highlight = colour;
    fx.highlightWidth = width;
    fx.lightAngle = look.lightAngle;
    return fx;
}

Pt Lerp(Pt a, Pt b, float t) { return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t}; }

// A thick band along a polyline: width(t) either side.
Contour Band(const std::vector<Pt>& spine, const std::vector<float>& halfWidth) {
    Contour left, right;
    for (size_t k = 0; k < spine.size(); ++k) {
        // The direction at a point is taken from its two neighbours, which evens out the bends; an
        // end point uses itself and its one neighbour. halfWidth needs an entry for each spine
        // point.
        Pt a = spine[k > 0 ? k - 1 : k], b = spine[k + 1 < spine.size() ? k + 1 : k];
        float dx = b.x - a.x, dy = b.y - a.y, len = std::sqrt(dx * dx + dy * dy);
        // The normal is the direction turned by a quarter. Points that coincide have no direction
        // and get (1, 0) instead of a division by zero.
        float nx = len > 0 ? -dy / len : 1, ny = len > 0 ? dx / len : 0;
        left.push_back({spine[k].x + nx * halfWidth[k], spine[k].y + ny * halfWidth[k]});
        right.push_back({spine[k].x - nx * halfWidth[k], spine[k].y - ny * halfWidth[k]});
    }
    Contour out = left;
    // The right side is added backwards, so the outline runs up one side and down the other
    // instead of crossing itself.
    for (size_t k = right.size(); k-- > 0;) out.push_back(right[k]);
    return out;
}

// A unit outline (y up negative, ground at 0) placed, scaled and mirrored.
Contour Place(const std::vector<Pt>& unit, float x, float y, float scale, bool mirror, float originX) {
    Contour c;
    // originX is the point that lands on x, and mirroring turns the shape around it. With originX
    // 60, scale 1 and x 200, a point at 121 goes to 261, or to 139 when mirrored.
    for (const Pt& p : unit) c.push_back({x + (mirror ? -(p.x - originX) : (p.x - originX)) * scale, y + p.y * scale});
    return c;
}

}  // namespace

// The light runs in a straight line across the given box, from lightFrom on the lit side to
// lightTo opposite. Callers that pass the box of one part shade that part alone; passing a larger
// box would spread the same light over several parts.
Paint LitPaint(const Rgba& colour, Texture::Kind material, const Look& look, float x, float y, float w, float h,
               float textureAngle) {
    Paint p;
    p.kind = Paint::Solid;
    p.from = colour;
    p.texture.kind = material;
    p.texture.amount = look.grain;
    p.texture.seed = look.seed;
    p.texture.angle = textureAngle;
    p.shade = look.shade;
    float a = look.lightAngle * kPi / 180, cx = x + w / 2, cy = y + h / 2;
    // Half the extent of the box along the light: for a box of 100 by 40 it is 50 at 0 degrees and
    // 20 at 90. As y grows downwards, -90 degrees puts the light above.
    float reach = (std::fabs(std::cos(a)) * w + std::fabs(std::sin(a)) * h) / 2;
    p.lightFrom = {cx + std::cos(a) * reach, cy + std::sin(a) * reach};
    p.lightTo = {cx - std::cos(a) * reach, cy - std::sin(a) * reach};
    return p;
}

// x and y are the foot of the trunk, and lean moves the top sideways. Layers go on in the order
// trunk, back fronds, front fronds, knob, with the dates slipped in after the first back frond.
void DrawPalm(Canvas& canvas, float x, float y, float height, float lean, int fronds, const Look& look) {
    Rng rng(look.seed);
    Rgba bark = Or(look.colour, "#8a6238"), leaf = Or(look.colour2, "#3f7f2a"), fruit = Or(look.colour3, "#c06a1c");
    // bend is the control point of a quadratic curve. It has only 15% of the lean at 55% of the
    // height, so the trunk leaves the ground steeply and tilts more further up: with lean 40 the
    // middle has moved 13.
    Pt base{x, y}, top{x + lean, y - height}, bend{x + lean * 0.15f, y - height * 0.55f};
    auto trunkAt = [&](float t) {
        return Pt{(1 - t) * (1 - t) * base.x + 2 * (1 - t) * t * bend.x + t * t * top.x,
                  (1 - t) * (1 - t) * base.y + 2 * (1 - t) * t * bend.y + t * t * top.y};
    };
    float w0 = std::max(3.0f, height * 0.05f);
    // Rings are about 0.9 of w0 high, but there are at least six: a palm of height 200 has w0 10
    // and 22 rings.
    int rings = std::max(6, static_cast<int>(height / (w0 * 0.9f)));
    // The trunk: overlapping rings, each flared at its lower edge.
    for (int k = 0; k < rings; ++k) {
        float t0 = float(k) / rings, t1 = float(k + 1) / rings;
        // The upper end runs a fifth of a ring into the next one, so no gap opens between them;
        // the limit of 1 keeps the last ring on the trunk.
        Pt a = trunkAt(t0), b = trunkAt(std::min(1.0f, t1 + 0.2f / rings));
        // The trunk narrows to 0.6 of w0 at the top. The factors 1.12 and 0.9 make each ring wider
        // at its foot than at its head, which gives the stepped bark.
        float wa = w0 * (1 - 0.4f * t0) * 1.12f, wb = w0 * (1 - 0.4f * t1) * 0.9f;
        Contour ring = Band({a, Lerp(a, b, 0.5f), b}, {wa, (wa + wb) / 2, wb});
        Rgba c = Jitter(bark, rng, 0.07f);
        FillLit(canvas, ring, c, Texture::Wood, look, kPi / 2);
        // The negative step starts the dark lip slightly below the ring's foot, over the head of
        // the ring before.
        Contour lip = Band({Lerp(a, b, -0.05f), Lerp(a, b, 0.12f)}, {wa, wa * 0.98f});
        FillSolid(canvas, lip, ScaleColour(c, 0.7f));
    }
    Look leafLook = look;
    leafLook.grain = look.grain * 0.6f;
    // The crown: fronds drooping under their own weight, back ones darker.
    auto frond = [&](float angle, float length, const Rgba& colour) {
        Pt dir{std::cos(angle), std::sin(angle)};
        std::vector<Pt> spine;
        std::vector<float> width;
        const int steps = 20;
        for (int i = 0; i <= steps; ++i) {
            float s = float(i) / steps;
            // The sag grows with the square of the distance: 0.16 of the length halfway out and
            // 0.65 at the tip.
            spine.push_back({top.x + dir.x * length * s, top.y + dir.y * length * s + length * 0.65f * s * s});
            float wide = length * 0.13f * std::pow(std::sin(kPi * std::min(1.0f, s * 1.1f)), 0.6f);
            // Pulling in every second point makes the edge jagged.
            width.push_back(i % 2 ? wide : wide * 0.7f);  // leaflets
        }
        Contour blade = Band(spine, width);
        FillLit(canvas, blade, colour, Texture::Grain, leafLook, angle, Rim(look, ScaleColour(colour, 1.5f), 2));
        canvas.Stroke({Contour(spine.begin(), spine.end())}, std::max(1.0f, length * 0.015f), ScaleColour(colour, 0.6f),
                      false);
    };
    int n = std::max(3, fronds);
    // Even fronds come first and darker, odd ones after them and brighter, so front and back
    // alternate around the crown.
    for (int pass = 0; pass < 2; ++pass)
        for (int f = pass; f < n; f += 2) {
            float spread = n > 1 ? float(f) / (n - 1) : 0.5f;
            // The fan goes from -192 to 12 degrees before jitter: both outer fronds point slightly
            // below the horizontal and the middle one, at -90, straight up.
            float angle = (-192 + 204 * spread) * kPi / 180 + rng.Range(-0.1f, 0.1f);
            float length = height * rng.Range(0.38f, 0.5f);
            frond(angle, length, ScaleColour(leaf, pass == 0 ? 0.72f : rng.Range(0.95f, 1.1f)));
            if (pass == 0 && f == 0) {
                // Dates hang below the crown, between the back and the front fronds.
                for (int d = 0; d < 7; ++d) {
                    float px = top.x + rng.Range(-w0 * 1.6f, w0 * 1.6f), py = top.y + rng.Range(w0 * 0.5f, w0 * 2.2f);
                    Contour date = EllipseContour(px, py, w0 * 0.42f, w0 * 0.55f);
                    FillLit(canvas, date, Jitter(fruit, rng, 0.12f), Texture::None, look, 0,
                            Rim(look, ParseColour("#ffd090c0"), 2));
                }
            }
        }
    // Covers the spot where the fronds start and the trunk ends.
    Contour knob = EllipseContour(top.x, top.y + w0 * 0.2f, w0 * 1.2f, w0 * 0.7f);
    FillLit(canvas, knob, ScaleColour(bark, 0.8f), Texture::Wood, look);
}

// x is the middle of the front and y its ground line. The sign of depth decides where the tent
// runs back: above zero to the right, below zero to the left. The side is painted before the
// gable, so the front edge covers the seam.
void DrawTent(Canvas& canvas, float x, float y, float w, float h, float depth, bool door, const Look& look) {
    Rng rng(look.seed);
    Rgba cloth = Or(look.colour, "#eadcc0"), rope = Or(look.colour2, "#8a7050"), inside = Or(look.colour3, "#2a1a0c");
    Pt a{x - w / 2, y}, b{x + w / 2, y}, t{x, y - h};
    // Going back also means going up the picture, by 0.18 of the depth, for the ridge and the
    // ground line alike.
    float rise = std::fabs(depth) * 0.18f;
    Pt t2{t.x + depth, t.y - rise}, b2{(depth > 0 ? b.x : a.x) + depth, y - rise};
    // The front corner on the side the tent runs back to; the visible roof slope starts there.
    Pt near = depth > 0 ? b : a;
    // The side: the roof slope running back, in the shade, sagging between the poles.
    Contour side = {t, t2, b2, near};
    // A negative product means the light comes from the side opposite the slope. With the light at
    // 180 degrees and depth 60, the front is brightened to 1.04 and the slope darkened to 0.74.
    bool lightFromFront = std::cos(look.lightAngle * kPi / 180) * depth < 0;
    Rgba sideColour = ScaleColour(cloth, lightFromFront ? 0.74f : 1.05f);
    Rgba frontColour = ScaleColour(cloth, lightFromFront ? 1.04f : 0.8f);
    FillLit(canvas, side, sideColour, Texture::Cloth, look, std::atan2(t2.y - t.y, t2.x - t.x));
    for (int k = 1; k < 5; ++k) {
        float s = k / 5.0f;
        Pt top = Lerp(t, t2, s), bottom = Lerp(near, b2, s);
        // Each fold is a narrow strip from ridge to ground, 0.04 of the depth wide, beginning 5%
        // down so the ridge stays even.
        Contour fold = {Lerp(top, bottom, 0.05f), Lerp(Lerp(t, t2, s + 0.04f), Lerp(near, b2, s + 0.04f), 0.05f),
                        Lerp(near, b2, s + 0.04f), bottom};
        FillSolid(canvas, fold, ScaleColour(sideColour, 0.86f), 1.5f);
    }
    // The gable, with folds fanning from the pole.
    Contour front = {t, b, a};
    FillLit(canvas, front, frontColour, Texture::Cloth, look, kPi / 2, Rim(look, ScaleColour(frontColour, 1.25f), 3));
    for (int k = 1; k < 6; ++k) {
        // The random shift of 0.02 is small against the spacing of 1/6, so the folds keep their
        // order.
        Pt foot = Lerp(a, b, k / 6.0f + rng.Range(-0.02f, 0.02f));
        Contour fold = {Lerp(t, foot, 0.08f), {foot.x + w * 0.02f, foot.y}, {foot.x - w * 0.02f, foot.y}};
        FillSolid(canvas, fold, ScaleColour(frontColour, k % 2 ? 0.88f : 1.06f), 1.2f);
    }
    Contour hem = {{a.x + w * 0.01f, y - h * 0.05f}, {b.x - w * 0.01f, y - h * 0.05f}, b, a};
    FillSolid(canvas, hem, ScaleColour(frontColour, 0.8f));
    if (door) {
        // The opening is drawn over the folds and the hem, and the flaps after it, folded outwards
        // from its edges.
        Contour opening = {{x, y - h * 0.62f}, {x + w * 0.15f, y}, {x - w * 0.15f, y}};
        Paint dark;
        dark.kind = Paint::Linear;
        dark.from = ScaleColour(inside, 1.4f);
        dark.to = inside;
        dark.p0 = {x, y - h * 0.62f};
        dark.p1 = {x, y};
        canvas.Fill({opening}, dark);
        Contour flapL = {{x, y - h * 0.62f}, {x - w * 0.15f, y}, {x - w * 0.24f, y - h * 0.12f}};
        Contour flapR = {{x, y - h * 0.62f}, {x + w * 0.15f, y}, {x + w * 0.24f, y - h * 0.12f}};
        FillLit(canvas, flapL, ScaleColour(frontColour, 1.08f), Texture::Cloth, look);
        FillLit(canvas, flapR, ScaleColour(frontColour, 0.9f), Texture::Cloth, look);
    }
    // The ridge pole, the ropes and their pegs.
    canvas.Stroke({{t, t2}}, std::max(2.0f, w * 0.015f), ScaleColour(rope, 0.7f), false);
    canvas.Stroke({{{t.x, t.y}, {t.x, t.y - h * 0.08f}}}, std::max(2.0f, w * 0.02f), ScaleColour(rope, 0.6f), false);
    // Points away from the slope: -1 when the tent runs back to the right. Subtracting it in the
    // other two pegs puts them on the slope's side.
    float far = depth > 0 ? -1.0f : 1.0f;
    // The front peg stands 0.85 of the width from the middle, so 0.35 outside the tent. Its y lies
    // below the ground line, which brings it nearer to the viewer.
    Pt pegs[3] = {{t.x + far * w * 0.85f, y + h * 0.06f}, {t2.x - far * w * 0.7f, y - rise + h * 0.04f},
                  {Lerp(near, b2, 0.5f).x - far * w * 0.3f, y + h * 0.08f}};
    // The third rope starts on the slope itself, halfway back and 40% of the way down.
    Pt from[3] = {t, t2, Lerp(Lerp(t, t2, 0.5f), Lerp(near, b2, 0.5f), 0.4f)};
    for (int k = 0; k < 3; ++k) {
        Pt mid = Lerp(from[k], pegs[k], 0.5f);
        mid.y += h * 0.03f;  // ropes sag a little
        canvas.Stroke({{from[k], mid, pegs[k]}}, std::max(1.0f, w * 0.008f), rope, false);
        Contour peg = {{pegs[k].x - 2, pegs[k].y - 5}, {pegs[k].x + 2, pegs[k].y - 5}, {pegs[k].x + 1, pegs[k].y + 3},
                       {pegs[k].x - 1, pegs[k].y + 3}};
        FillSolid(canvas, peg, ScaleColour(rope, 0.55f));
    }
}

// x is the middle of the animal and y the ground. Each part is listed in the same units and goes
// through Place with origin 60, so a part added the same way follows size and direction by itself.
void DrawCamel(Canvas& canvas, float x, float y, float length, bool facingLeft, bool lying, const Look& look) {
    Rgba hide = Or(look.colour, "#b8844a");
    float scale = length / 120;
    // Side views facing right, 120 units nose to tail, ground at 0.
    static const std::vector<Pt> standing = {
        {8, -62},   {12, -70},  {30, -88},  {45, -95},  {58, -88},  {72, -74},  {82, -72},  {94, -80},
        {100, -92}, {104, -100}, {112, -102}, {121, -97}, {122, -92}, {112, -89}, {104, -88}, {96, -76},
        {88, -62},  {82, -52},  {80, -40},  {79, -26},  {80, -4},   {84, 0},    {75, 0},    {74, -26},
        {72, -44},  {60, -48},  {40, -48},  {31, -46},  {30, -26},  {32, -2},   {32, 0},    {23, 0},
        {22, -24},  {19, -40},  {12, -52},  {9, -57}};
    static const std::vector<Pt> farLegs[2] = {
        {{84, -46}, {87, -26}, {89, -4}, {92, 0}, {84, 0}, {82, -26}, {78, -44}},
        {{35, -46}, {37, -26}, {40, -2}, {40, 0}, {31, 0}, {28, -26}, {26, -44}}};
    static const std::vector<Pt> kneeling = {
        {4, -18},   {8, -34},   {20, -48},  {32, -58},  {44, -60},  {56, -52},  {66, -40},  {74, -38},
        {82, -52},  {88, -70},  {92, -84},  {96, -92},  {104, -96}, {114, -92}, {117, -86}, {114, -82},
        {106, -82}, {100, -80}, {96, -70},  {92, -54},  {88, -40},  {86, -26},  {94, -12},  {96, -2},
        {90, 0},    {50, 0},    {22, 0},    {12, -2},   {4, -8}};
    const std::vector<Pt>& body = lying ? kneeling : standing;
    Effects rim = Rim(look, ScaleColour(hide, 1.35f), 3);
    // The far legs are darker and go first, so the body hides their upper ends. Kneeling needs
    // none.
    if (!lying)
        for (const auto& leg : farLegs) FillLit(canvas, Place(leg, x, y, scale, facingLeft, 60), ScaleColour(hide, 0.7f),
                                                Texture::Plaster, look);
    // Smoothed after placing, so the outline on the canvas comes from points already scaled and
    // mirrored.
    Contour outline = SmoothContour(Place(body, x, y, scale, facingLeft, 60), true, 4);
    FillLit(canvas, outline, hide, Texture::Plaster, look, 0, rim);
    canvas.Stroke({outline}, std::max(1.0f, scale * 1.2f), ScaleColour(hide, 0.45f), true);
    // This colour has no fallback: without it the camel carries no blanket.
    if (look.colour3.a > 0) {
        // A striped blanket over the hump.
        std::vector<Pt> blanket = lying ? std::vector<Pt>{{28, -55}, {44, -59}, {56, -51}, {60, -30}, {24, -30}}
                                        : std::vector<Pt>{{28, -84}, {45, -92}, {60, -85}, {64, -58}, {26, -58}};
        Contour c = Place(blanket, x, y, scale, facingLeft, 60);
        FillLit(canvas, c, look.colour3, Texture::Cloth, look);
        std::vector<Pt> stripe = lying ? std::vector<Pt>{{24, -36}, {60, -36}, {60, -33}, {24, -33}}
                                       : std::vector<Pt>{{26, -65}, {64, -65}, {64, -61}, {26, -61}};
        FillSolid(canvas, Place(stripe, x, y, scale, facingLeft, 60), ParseColour("#f0d070"));
    }
    // A contour of one point, so the eye goes through the same mirroring as the body; its ellipse
    // is then built at the placed spot.
    std::vector<Pt> eye = {{lying ? 106.0f : 110.0f, lying ? -90.0f : -97.0f}};
    Contour e = Place(eye, x, y, scale, facingLeft, 60);
    canvas.Fill({EllipseContour(e[0].x, e[0].y, 1.6f * scale, 1.4f * scale)},
                LitPaint(ParseColour("#1a0c04"), Texture::None, look, 0, 0, 1, 1));
    std::vector<Pt> ear = lying ? std::vector<Pt>{{98, -93}, {99, -100}, {102, -94}}
                                : std::vector<Pt>{{104, -99}, {105, -106}, {108, -100}};
    FillSolid(canvas, Place(ear, x, y, scale, facingLeft, 60), ScaleColour(hide, 0.75f));
    if (lying) {
        // The folded legs show as knees at the front and back.
        for (Pt knee : {Pt{86, -7}, Pt{16, -6}}) {
            Contour k = Place({knee}, x, y, scale, facingLeft, 60);
            FillLit(canvas, EllipseContour(k[0].x, k[0].y, 11 * scale, 6 * scale), ScaleColour(hide, 0.8f), Texture::Plaster,
                    look);
        }
    }
    std::vector<Pt> tail = {{9, -58}, {4, -44}, {6, -40}};
    if (!lying) canvas.Stroke({Place(tail, x, y, scale, facingLeft, 60)}, 2 * scale, ScaleColour(hide, 0.55f), false);
}

// bw and bh must be above 0: the rows are counted by dividing by bh, and bx would not advance with
// a width of 0.
void DrawBricks(Canvas& canvas, float x, float y, float w, float h, float bw, float bh, float wear, const Look& look) {
    Rng rng(look.seed);
    Rgba brick = Or(look.colour, "#b4874f"), mortar = Or(look.colour2, "#6e5538");
    Contour all = RectContour(x, y, w, h, 0);
    // Mortar fills the whole wall first and shows wherever no brick is painted.
    canvas.Fill({all}, LitPaint(mortar, Texture::Plaster, look, x, y, w, h));
    float gap = std::max(1.0f, bh * 0.12f);
    // Rounded up so a partial last course is drawn too: a height of 100 with bricks of 16 gives 7
    // rows, the last one cut off at the wall's edge.
    int rows = static_cast<int>(std::ceil(h / bh));
    for (int r = 0; r < rows; ++r) {
        float by = y + r * bh;
        // Odd rows start half a brick outside the wall, and the clipping below turns that into a
        // half brick at the edge.
        float offset = (r % 2) ? bw / 2 : 0;
        for (float bx = x - offset; bx < x + w; bx += bw) {
            float left = std::max(x, bx) + gap / 2, right = std::min(x + w, bx + bw) - gap / 2;
            float top = by + gap / 2, bottom = std::min(y + h, by + bh) - gap / 2;
            // Slivers thinner than 2 are left as mortar. They use up no random numbers.
            if (right - left < 2 || bottom - top < 2) continue;
            // One roll decides both the fate and the shape of the brick. With wear 0.5, a brick in
            // the top two courses is missing below 0.175 and has round corners from there to 0.2;
            // further down the first limit is 0.025.
            float roll = rng.Uniform();
            // The top courses of a worn wall have lost bricks.
            bool topCourse = r < 2;
            if (roll < wear * (topCourse ? 0.35f : 0.05f)) {
                Contour hole = RectContour(left, top, right - left, bottom - top, 2);
                FillSolid(canvas, hole, ScaleColour(mortar, 0.55f), 1);
                continue;
            }
            Rgba c = Jitter(brick, rng, 0.1f);
            // Only green is changed, which shifts the hue a little and not just the brightness.
            c.g *= 1 + rng.Range(-0.03f, 0.03f);
            float radius = roll < wear * 0.4f ? bh * 0.3f : 1.5f;  // eroded edges
            Contour body = RectContour(left, top, right - left, bottom - top, radius);
            Look brickLook = look;
            // The seed depends on the row, so the bricks of one course share it.
            brickLook.seed = look.seed + static_cast<uint32_t>(r * 977);
            Effects fx = Rim(look, ScaleColour(c, 1.22f), 2);
            canvas.Fill({body}, LitPaint(c, Texture::Stone, brickLook, left, top, right - left, bottom - top), fx);
            if (rng.Uniform() < wear * 0.6f) {
                // A chipped corner.
                float cx = rng.Uniform() < 0.5f ? left : right, cy = rng.Uniform() < 0.5f ? top : bottom;
                float s = bh * rng.Range(0.25f, 0.5f);
                // The signs point from the chosen corner into the brick. Comparing floats with ==
                // works here because cx and cy are copies of those very values.
                float sx = cx == left ? s : -s, sy = cy == top ? s : -s;
                Contour chip = {{cx, cy}, {cx + sx * 1.3f, cy}, {cx + sx * 0.4f, cy + sy * 0.5f}, {cx, cy + sy}};
                FillSolid(canvas, chip, ScaleColour(mortar, 0.8f));
            }
            if (rng.Uniform() < wear * 0.25f) {
                float cx = rng.Range(left, right);
                // Top and bottom are fixed and only the sideways steps are random, so the crack
                // crosses the full height of the brick.
                canvas.Stroke({{{cx, top}, {cx + rng.Range(-4, 4), (top + bottom) / 2}, {cx + rng.Range(-5, 5), bottom}}},
                              1, ScaleColour(c, 0.55f), false);
            }
        }
    }
}

// x is the middle of the foot line and y the ground. skew moves only the crest and the points that
// hang on it: 0.5 puts it 15% of the width to the right.
void DrawDune(Canvas& canvas, float x, float y, float w, float h, float skew, const Look& look) {
    Rgba sand = Or(look.colour, "#e0b66c");
    float crestX = x + skew * w * 0.3f;
    Pt left{x - w / 2, y}, right{x + w / 2, y}, crest{crestX, y - h};
    Contour shape = SmoothContour({left, {x - w * 0.3f, y - h * 0.25f}, {(left.x + crestX) / 2 + w * 0.05f, y - h * 0.8f},
                                   crest, {(crestX + right.x) / 2, y - h * 0.55f}, {x + w * 0.38f, y - h * 0.12f}, right},
                                  false, 8);
    Look sandLook = look;
    // The slip face below already brings a strong contrast, so the body gets only half the
    // shading.
    sandLook.shade = look.shade * 0.5f;
    FillLit(canvas, shape, sand, Texture::Sand, sandLook);
    // The slip face away from the light, in shade.
    bool lightLeft = std::cos(look.lightAngle * kPi / 180) < 0;
    Contour face;
    // The face lies on the side away from the light and uses the same flank points as the outline,
    // so both follow nearly the same edge. A change to a flank point above has to be made here
    // too.
    if (lightLeft) {
        face = SmoothContour({crest, {(crestX + right.x) / 2, y - h * 0.55f}, {x + w * 0.38f, y - h * 0.12f}, right,
                              {crestX + w * 0.12f, y}, {crestX + w * 0.03f, y - h * 0.5f}},
                             true, 6);
    } else {
        face = SmoothContour({crest, {crestX - w * 0.03f, y - h * 0.5f}, {crestX - w * 0.12f, y}, left,
                              {x - w * 0.3f, y - h * 0.25f}, {(left.x + crestX) / 2 + w * 0.05f, y - h * 0.8f}},
                             true, 6);
    }
    FillLit(canvas, face, ScaleColour(sand, 0.8f), Texture::Sand, sandLook, 0);
    // A light line over the crest, drawn after the face so that it covers the seam between sand
    // and shade.
    canvas.Stroke({SmoothContour({{(left.x + crestX) / 2 + w * 0.05f, y - h * 0.8f}, crest,
                                  {(crestX + right.x) / 2, y - h * 0.55f}},
                                 false, 8)},
                  1.5f, ScaleColour(sand, 1.12f), false);
}

// The random radius of 0.8 to 1.08 at even angles keeps the points in order around the centre, so
// the outline does not cross itself.
void DrawRock(Canvas& canvas, float cx, float cy, float rx, float ry, const Look& look) {
    Rng rng(look.seed);
    Rgba stone = Or(look.colour, "#9a8468");
    Contour points;
    const int n = 11;
    for (int k = 0; k < n; ++k) {
        float a = 2 * kPi * k / n;
        float r = rng.Range(0.8f, 1.08f);
        // A positive sine is the lower half, because y grows downwards.
        float sy = std::sin(a) > 0 ? 0.6f : 1.0f;  // flatter underneath
        points.push_back({cx + std::cos(a) * rx * r, cy + std::sin(a) * ry * r * sy});
    }
    Contour body = SmoothContour(points, true, 4);
    Look stoneLook = look;
    // These are lower limits: a Look with less shade or grain is raised to them, and a stronger
    // one is kept.
    stoneLook.shade = std::max(look.shade, 0.35f);
    stoneLook.grain = std::max(look.grain, 0.15f);
    FillLit(canvas, body, stone, Texture::Stone, stoneLook, 0, Rim(look, ScaleColour(stone, 1.35f), 4));
    canvas.Stroke({body}, 1.2f, ScaleColour(stone, 0.5f), true);
}

// Position, size and colour are drawn for each thing before its kind is looked at. Kinds then use
// different amounts of random numbers, so the same seed scatters pebbles and tufts differently
// from the second thing on.
void DrawScatter(Canvas& canvas, float x, float y, float w, float h, int count, const std::string& kind, float size,
                 const Look& look) {
    Rng rng(look.seed);
    Rgba base = Or(look.colour, kind == "tuft" ? "#8a8a40" : kind == "star" ? "#ffffff" : "#9a8060");
    for (int k = 0; k < count; ++k) {
        float px = x + rng.Uniform() * w, py = y + rng.Uniform() * h;
        // Things lower in the box are nearer: larger.
        float s = size * (0.6f + 0.8f * (h > 0 ? (py - y) / h : 1)) * rng.Range(0.7f, 1.2f);
        Rgba c = Jitter(base, rng, 0.15f);
        if (kind == "pebble") {
            Look pebble = look;
            pebble.seed = look.seed + static_cast<uint32_t>(k);
            pebble.shade = 0.4f;
            // The shadow goes first, lower and to the right, so the pebble covers most of it.
            FillSolid(canvas, EllipseContour(px + s * 0.2f, py + s * 0.35f, s * 1.1f, s * 0.45f), ParseColour("#00000040"), 1);
            FillLit(canvas, EllipseContour(px, py, s, s * 0.65f), c, Texture::Stone, pebble);
        } else if (kind == "tuft") {
            for (int b = 0; b < 5; ++b) {
                // Blades fan out up to 50 degrees either side of straight up. The middle point is
                // more than half as high as the tip, so they rise first and then bend outwards.
                float a = (-90 + rng.Range(-50, 50)) * kPi / 180;
                canvas.Stroke({{{px, py}, {px + std::cos(a) * s * 0.5f, py + std::sin(a) * s * 0.6f},
                                {px + std::cos(a) * s, py + std::sin(a) * s * 1.1f}}},
                              std::max(1.0f, s * 0.1f), ScaleColour(c, rng.Range(0.8f, 1.15f)), false);
            }
        } else if (kind == "ripple") {
            float len = s * 4;
            Contour arc = {{px - len, py}, {px - len * 0.4f, py - s * 0.3f}, {px + len * 0.3f, py - s * 0.25f}, {px + len, py + s * 0.1f}};
            Rgba light = ScaleColour(c, 1.12f), dark = ScaleColour(c, 0.86f);
            light.a *= 0.7f, dark.a *= 0.7f;
            canvas.Stroke({SmoothContour(arc, false, 4)}, std::max(1.0f, s * 0.3f), light, false);
            // The same arc moved down becomes the dark side, so the two lines stay parallel and
            // read as one small ridge.
            for (Pt& p : arc) p.y += s * 0.4f;
            canvas.Stroke({SmoothContour(arc, false, 4)}, std::max(1.0f, s * 0.3f), dark, false);
        } else if (kind == "crack") {
            Contour line = {{px, py}};
            // The vertical step is never negative, so a crack wanders sideways but does not climb.
            for (int j = 0; j < 4; ++j) line.push_back({line.back().x + rng.Range(-s, s), line.back().y + rng.Range(0, s)});
            canvas.Stroke({line}, std::max(1.0f, s * 0.12f), ScaleColour(c, 0.5f), false);
        } else if (kind == "star") {
            Rgba star = c;
            star.a = rng.Range(0.4f, 1.0f);
            FillSolid(canvas, EllipseContour(px, py, s * 0.5f, s * 0.5f), star);
        } else {
            throw DescError("scatter draws pebble, tuft, ripple, crack or star");
        }
    }
}

// Three layers: a soft halo, four long rays and two fainter diagonals. There is no Look and no
// randomness, so the same arguments give the same sparkle.
void DrawSparkle(Canvas& canvas, float x, float y, float size, const Rgba& colour) {
    Paint halo;
    halo.kind = Paint::Radial;
    halo.from = colour;
    halo.to = colour;
    // Only the alpha differs between the two ends, so the halo fades out without changing its hue.
    halo.to.a = 0;
    halo.p0 = {x, y};
    halo.radius = size * 0.6f;
    canvas.Fill({EllipseContour(x, y, size * 0.6f, size * 0.6f)}, halo);
    // Half the thickness of the rays near the centre: 4.5 for size 50. The lower limit keeps small
    // sparkles from thinning away.
    float t = std::max(0.8f, size * 0.09f);
    // Tips and inner corners alternate around the centre, which makes a star of four points in one
    // outline.
    Contour rays = {{x, y - size}, {x + t, y - t}, {x + size, y}, {x + t, y + t},
                    {x, y + size}, {x - t, y + t}, {x - size, y}, {x - t, y - t}};
    FillSolid(canvas, rays, colour, 0.6f);
    // An offset on both axes, so the diagonal tips end at about 0.64 of the size from the centre,
    // short of the main rays.
    float d = size * 0.45f;
    Contour diag = {{x - d, y - d}, {x + t * 0.7f, y - t * 0.7f}, {x + d, y + d}, {x - t * 0.7f, y + t * 0.7f}};
    Contour diag2 = {{x + d, y - d}, {x + t * 0.7f, y + t * 0.7f}, {x - d, y + d}, {x - t * 0.7f, y - t * 0.7f}};
    Rgba soft = colour;
    soft.a *= 0.7f;
    FillSolid(canvas, diag, soft, 0.6f);
    FillSolid(canvas, diag2, soft, 0.6f);
}
