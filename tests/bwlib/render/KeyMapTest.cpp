#include <gtest/gtest.h>

#include "backend/sdl/KeyMap.h"
#include "bwlib/event.h"

namespace {

// SDL's key symbols are ASCII for printable keys and scancode | (1 << 30) for the
// rest; its modifier bits are 0x0001/0x0002 (shift), 0x0040/0x0080 (control),
// 0x0100/0x0200 (alt).
const int kSdlScancodeBit = 1 << 30;

TEST(KeyMapTest, KeysBecomeAsciiOrTheGamesCodes) {
    struct { int sdl; int want; } cases[] = {
        {'v', 'v'}, {'1', '1'}, {' ', ' '}, {8, TEvent::kBackspace}, {9, TEvent::kTab}, {13, TEvent::kEnter},
        {27, TEvent::kEscape}, {127, TEvent::kDelete},
        {kSdlScancodeBit | 80, TEvent::kLeft}, {kSdlScancodeBit | 79, TEvent::kRight},
        {kSdlScancodeBit | 82, TEvent::kUp}, {kSdlScancodeBit | 81, TEvent::kDown},
        {kSdlScancodeBit | 88, TEvent::kEnter},                // keypad Enter
        {kSdlScancodeBit | 58, 0},                             // F1: no game code
    };
    for (const auto& c : cases) EXPECT_EQ(KeyMap::GameKeyCode(c.sdl), c.want) << c.sdl;
}

TEST(KeyMapTest, EitherSideOfAModifierCounts) {
    struct { unsigned sdl; unsigned want; } cases[] = {
        {0x0040, TEvent::kControl}, {0x0080, TEvent::kControl}, {0x0001, TEvent::kShift},
        {0x0202, TEvent::kShift | TEvent::kAlt}, {0x1000, 0},  // num lock alone: nothing
    };
    for (const auto& c : cases) EXPECT_EQ(KeyMap::GameModifiers(c.sdl), c.want) << c.sdl;
}

}  // namespace
