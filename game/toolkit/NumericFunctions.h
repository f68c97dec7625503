// The small numeric and list helpers the whole game shares: the clamped
// interpolation behind every tween, shuffles and blank-separated lists.
#pragma once

#include <vector>

#include "bwlib/geom.h"
#include "bwlib/str.h"

// (1 - t) * a + t * b, but exactly b once the value reaches or passes b, so a
// tween can tell its end by equality. t is not clamped below 0.
float ClampedLerp(float a, float b, float t);

TVec2 LerpVec2(TVec2 a, TVec2 b, float t);

// Truncating quotient and remainder; a division by 0 gives 0 and 0.
void DivMod(int a, int b, int* quotient, int* remainder);

// Index of the last c in s, -1 when there is none.
int FindLastChar(const str& s, char c);

// Reseeds rand() with the time in seconds (the virtual clock's, when the
// framework runs one), then swaps random pairs, never
// moving a value onto the index equal to that value.
void ShuffleVector(std::vector<int>& v);

// first, first + 1, ..., count - 1, shuffled.
std::vector<int> MakeShuffledRange(int count, int first);

// Reorders v by a shuffled permutation of its indices.
void ShuffleByPermutation(std::vector<int>& v);

// The blank-separated tokens of s, in order.
std::vector<str> SplitBySpace(const str& s);

// Each token through str::to_int (garbage gives 0).
std::vector<int> ToIntVector(const std::vector<str>& tokens);
