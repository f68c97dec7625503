// SDL key symbols and modifier states to the game's key codes (TEvent::Key, ASCII
// for printable keys) and modifier flags. Plain ints here, so the header stays
// free of SDL.
#pragma once

namespace KeyMap {

// 0 for keys the game has no code for.
int GameKeyCode(int sdlKeycode);
unsigned GameModifiers(unsigned sdlModifiers);

}  // namespace KeyMap
