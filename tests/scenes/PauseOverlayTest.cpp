// Windows the pause dialog opens are drawn over it: nothing of the dialog
// shows through them.
#include "ScenesFixture.h"

#include "bwlib/event.h"

namespace {

class PauseOverlayTest : public ScenesFixture {};

TEST_F(PauseOverlayTest, TheOptionsCoverThePauseTitle)
{
    Open("DesertPathForkScene");
    CloseBubbles();
    h->Key(TEvent::kEscape);
    h->Advance(1100);
    ASSERT_TRUE(dynamic_cast<PauseDialog*>(Dialogs()->GetTop()) != nullptr);
    h->Click(400, 285);  // options
    h->Advance(1000);
    ASSERT_EQ(h->TopName(), "optionsmenu");
    // The rows of the pause title ("Game paused", centred at (400, 184)) below the
    // options' own title: the options panel there is one colour per row (its
    // gradient runs top to bottom), as at its left edge.
    for (int y = 189; y <= 194; ++y) {
        unsigned panel = h->Pixel(215, y);
        for (int x = 320; x <= 480; x += 3)
            ASSERT_EQ(h->Pixel(x, y), panel) << "at (" << x << ", " << y << ")";
    }
}

}  // namespace
