/*
 * Translates SDL key symbols and modifier masks into game values, dropping whatever has no
 * counterpart.
 */
#include "backend/sdl/KeyMap.h"

#include <SDL.h>

#include "bwlib/event.h"

namespace KeyMap {

int GameKeyCode(int sdlKeycode) {
    switch (sdlKeycode) {
        case SDLK_BACKSPACE: return TEvent::kBackspace;
        case SDLK_TAB: return TEvent::kTab;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return TEvent::kEnter;
        case SDLK_ESCAPE: return TEvent::kEscape;
        case SDLK_DELETE: return TEvent::kDelete;
        case SDLK_LEFT: return TEvent::kLeft;
        case SDLK_RIGHT: return TEvent::kRight;
        case SDLK_UP: return TEvent::kUp;
        case SDLK_DOWN: return TEvent::kDown;
        case SDLK_HOME: return TEvent::kHome;
        case SDLK_END: return TEvent::kEnd;
        default: break;
    }
    // Printable SDL symbols equal their ASCII codes, without Shift applied: Shift+A gives 97 plus
    // the kShift flag.
    if (sdlKeycode >= 32 && sdlKeycode < 127) return sdlKeycode;
    return 0;
}

unsigned GameModifiers(unsigned sdlModifiers) {
    unsigned m = 0;
    // Each KMOD mask covers the left and right key, so either one sets the flag. Lock keys are
    // ignored.
    if (sdlModifiers & KMOD_SHIFT) m |= TEvent::kShift;
    if (sdlModifiers & KMOD_CTRL) m |= TEvent::kControl;
    if (sdlModifiers & KMOD_ALT) m |= TEvent::kAlt;
    return m;
}

}  // namespace KeyMap
