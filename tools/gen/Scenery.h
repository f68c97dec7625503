// Things of the desert drawn with detail from a few numbers: palms, tents,
// camels, brick walls, dunes, rocks, scattered ground detail and sparkles.
// Each is built from filled shapes with grain and light, so it reads as the
// thing and not as a diagram of it.
#pragma once

#include <cstdint>
#include <string>

#include "Canvas.h"

// Colours and light of one drawn thing. A colour left transparent takes the
// thing's own default.
struct Look {
    Rgba colour, colour2, colour3;
    float lightAngle = 225;  // degrees the light comes from (225: upper left)
    float shade = 0.3f;      // how much the light brightens one side and darkens the other
    float grain = 0.12f;     // strength of the material's grain
    uint32_t seed = 1;
};

// A shape filled with a colour, grain of the given material and light over its box.
Paint LitPaint(const Rgba& colour, Texture::Kind material, const Look& look, float x, float y, float w, float h,
               float textureAngle = 0);

// Base of the trunk at (x, y); the crown `height` above, `lean` to the side.
void DrawPalm(Canvas& canvas, float x, float y, float height, float lean, int fronds, const Look& look);
// Front gable centred at x on the ground line y; its side runs `depth` to the right
// (to the left when negative). door: an opening in the gable.
void DrawTent(Canvas& canvas, float x, float y, float w, float h, float depth, bool door, const Look& look);
// Feet on the ground line y, body `length` long, head to the right unless facingLeft;
// lying: knelt down with the legs folded under. colour3, when set, is a saddle blanket.
void DrawCamel(Canvas& canvas, float x, float y, float length, bool facingLeft, bool lying, const Look& look);
// Courses of bricks (bw x bh) filling the box; wear 0..1 chips, erodes and drops bricks.
void DrawBricks(Canvas& canvas, float x, float y, float w, float h, float bw, float bh, float wear, const Look& look);
// A dune on the ground line y, w wide and h high, the crest moved by skew (-1..1).
void DrawDune(Canvas& canvas, float x, float y, float w, float h, float skew, const Look& look);
// An irregular boulder.
void DrawRock(Canvas& canvas, float cx, float cy, float rx, float ry, const Look& look);
// count small things over the box: "pebble", "tuft", "ripple", "crack", "star".
void DrawScatter(Canvas& canvas, float x, float y, float w, float h, int count, const std::string& kind, float size,
                 const Look& look);
// A four-pointed glint.
void DrawSparkle(Canvas& canvas, float x, float y, float size, const Rgba& colour);
