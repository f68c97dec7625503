// Input and system events as the platform delivers them to Main and the window manager.
#pragma once

#include "bwlib/geom.h"
#include "bwlib/str.h"

struct TEvent {
    // Event types. The numbers 3, 4, 11, 18 and 19 are the ones the game tests.
    enum Type {
        kNone = 0,
        kMouseDown = 1,
        kMouseUp = 2,
        kCloseRequest = 3,
        kQuit = 4,
        kMouseMove = 5,
        kExtendedMouse = 6,  // right button, wheel or double click at mPoint; mCode is a
                             // TPlatform::ExtendedMouseEvents (0 right down, 1 right up, 2 wheel
                             // up, 3 wheel down, 4 double click)
        kKeyDown = 11,
        kKeyUp = 12,
        kChar = 13,       // a typed character (mCode is its Unicode code point)
        kActivate = 18,   // mCode 0 = focus lost, 1 = focus gained
        kDisplayChange = 19,
        kIdle = 20        // nothing happened; frames keep running
    };

    // Key codes: ASCII for printable keys and these for the rest. Window key
    // handlers take a char: codes above 0xFF reach them as their low byte
    // (Left 1, Right 2, Up 3, Down 4, Home 5, End 6).
    enum Key {
        kBackspace = 8,
        kTab = 9,
        kEnter = 13,
        kEscape = 27,
        kDelete = 127,
        kLeft = 0x101,
        kRight = 0x102,
        kUp = 0x103,
        kDown = 0x104,
        kHome = 0x105,
        kEnd = 0x106
    };

    // Modifier flags.
    enum Modifier { kShift = 1, kControl = 2, kAlt = 4 };

    int mType = kNone;
    int mCode = 0;        // key code, character or activation code
    unsigned mModifiers = 0;
    TPoint mPoint;        // mouse position in game pixels (800 x 600)

    TEvent() {}
    TEvent(int type, int code = 0, unsigned mods = 0) : mType(type), mCode(code), mModifiers(mods) {}
};
