// How a player wins each puzzle from what it shows: one function a puzzle,
// each ending when the puzzle has left for its scene.
#pragma once

#include "Moves.h"
#include "Player.h"

namespace play {

}  // namespace play
