// Push buttons and check boxes: states, glow and sounds.
#include <gtest/gtest.h>

#include "bwlib/sound.h"
#include "toolkit/CheckBox.h"
#include "toolkit/UiButton.h"
#include "toolkit/VeAssetMgr.h"
#include "toolkit/widgets/WidgetData.h"

namespace {

const char* const kRollover = "HiddenObject/Audio/Sfx/buttonrollover.ogg";
const char* const kClick = "HiddenObject/Audio/Sfx/buttonclick.ogg";

// The fixture buttons are 100 x 40 with a transparent 10 x 10 top-left corner.
const TPoint kInside(150, 120);
// Far from any button placed at (100, 100), so a move here is the pointer leaving.
const TPoint kOutside(300, 300);
const TPoint kCorner(103, 103);

// Gives the tests a filled asset cache and a style that names what was loaded into it. The cache
// is a single instance shared by the whole program, so it is filled before each test and emptied
// after it; otherwise one test's pictures would leak into the next.
class ButtonTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        UseWidgetData();
        VeAssetMgr* cache = VeAssetMgr::GetInstance();
        for (const char* p : {"Button/normal", "Button/over", "Button/pressed", "Button/disabled"})
            cache->LoadTexture(TextureEntry(p, false));
        cache->LoadSound(SoundEntry(kRollover, true, false));
        cache->LoadSound(SoundEntry(kClick, true, false));
        // The states the tests expect follow the order of these pictures: 0 normal, 1 over, 2
        // pressed, 3 disabled.
        style.image[0] = "Button/normal";
        style.image[1] = "Button/over";
        style.image[2] = "Button/pressed";
        style.image[3] = "Button/disabled";
        style.fontPath = "HiddenObject/UI/Font/Requiem.mvec";
        style.fontSize = 16;
    }
    void TearDown() override { VeAssetMgr::GetInstance()->UnloadAll(); }

    // The count belongs to the cached sound and keeps growing, so tests compare the values before
    // and after instead of expecting an absolute number.
    static int Plays(const char* sound) { return VeAssetMgr::GetInstance()->GetSound(sound)->GetSound()->GetPlayCount(); }

    // The description points at the fixture's style rather than holding its own, so it is good
    // only while the fixture lives.
    UiButtonDesc Desc(bool enabled = true)
    {
        UiButtonDesc d;
        d.name = "ok";
        d.pos = TVec2(100, 100);
        d.style = &style;
        d.message = "okPressed";
        d.enabled = enabled;
        return d;
    }

    ButtonStyle style;
};

enum Event { kMove, kDown, kUp };

struct Step {
    Event event;
    TPoint at;
    bool handled;  // what the handler answers
    int state;     // the state afterwards
};

struct Sequence {
    const char* what;
    bool enabled;
    std::vector<Step> steps;
    int rollovers, clicks;
};

TEST_F(ButtonTest, StatesFollowThePointer)
{
    // Some answers are easy to misread. A press answers false even when it takes effect, and it is
    // the press that plays the click, so a press released outside still counts one. Dragging out
    // of a pressed button first drops it to state 1; only the next outside move brings it to 0.
    const Sequence sequences[] = {
        {"hover then leave", true,
         {{kMove, kInside, true, 1}, {kMove, kInside, true, 1}, {kMove, kOutside, false, 0}}, 1, 0},
        {"press inside, move out, release outside", true,
         {{kMove, kInside, true, 1}, {kDown, kInside, false, 2}, {kMove, kOutside, false, 1},
          {kUp, kOutside, false, 1}, {kMove, kOutside, false, 0}}, 1, 1},
        {"release over a hovered button that was never pressed", true,
         {{kMove, kInside, true, 1}, {kUp, kInside, true, 0}}, 1, 0},
        // The action opens what takes the moves: the highlight goes at once and
        // comes back with the next move over the button.
        {"press and release inside", true,
         {{kMove, kInside, true, 1}, {kDown, kInside, false, 2}, {kMove, kInside, true, 2},
          {kUp, kInside, true, 0}, {kMove, kInside, true, 1}}, 2, 1},
        {"press without a move first", true, {{kDown, kInside, false, 2}, {kUp, kInside, true, 0}}, 0, 1},
        {"release on a normal button", true, {{kUp, kInside, false, 0}}, 0, 0},
        {"transparent corner is not the button", true,
         {{kMove, kCorner, false, 0}, {kDown, kCorner, false, 0}, {kUp, kCorner, false, 0}}, 0, 0},
        {"disabled", false,
         {{kMove, kInside, true, 3}, {kDown, kInside, false, 3}, {kUp, kInside, false, 3},
          {kMove, kOutside, false, 3}}, 0, 0},
    };
    for (const Sequence& s : sequences) {
        SCOPED_TRACE(s.what);
        int rollovers = Plays(kRollover), clicks = Plays(kClick);
        // Every sequence starts with a new button, so no state is carried from one row to the
        // next.
        UiButton button(Desc(s.enabled));
        for (size_t i = 0; i < s.steps.size(); ++i) {
            const Step& step = s.steps[i];
            SCOPED_TRACE("step " + std::to_string(i));
            bool handled = step.event == kMove ? button.OnMouseMove(step.at)
                         : step.event == kDown ? button.OnMouseDown(step.at)
                                               : button.OnMouseUp(step.at);
            EXPECT_EQ(handled, step.handled);
            EXPECT_EQ(button.GetState(), step.state);
        }
        EXPECT_EQ(Plays(kRollover) - rollovers, s.rollovers);
        EXPECT_EQ(Plays(kClick) - clicks, s.clicks);
    }
}

// A full fade takes 200 ms: 100 ms gives 0.5, and 300 ms more stops at 1. Leaving for 40 ms takes
// off 0.2, coming back for 20 ms adds 0.1, and 500 ms outside ends at 0 rather than below it.
TEST_F(ButtonTest, HoverGlowFadesInAndOutAtTheSameSpeed)
{
    UiButton button(Desc());
    button.OnMouseMove(kInside);
    button.Update(100);
    EXPECT_NEAR(button.GetGlow(), 0.5f, 1e-5);
    button.Update(300);
    EXPECT_EQ(button.GetGlow(), 1.0f);

    // Left at once after entering: it fades back from where it got to.
    button.OnMouseMove(kOutside);
    button.Update(40);
    EXPECT_NEAR(button.GetGlow(), 0.8f, 1e-5);
    button.OnMouseMove(kInside);
    button.Update(20);
    EXPECT_NEAR(button.GetGlow(), 0.9f, 1e-5);
    button.OnMouseMove(kOutside);
    button.Update(500);
    EXPECT_EQ(button.GetGlow(), 0.0f);

    // A pressed button keeps its glow.
    button.OnMouseMove(kInside);
    button.Update(100);
    button.OnMouseDown(kInside);
    button.Update(100);
    EXPECT_NEAR(button.GetGlow(), 0.5f, 1e-5);
}

TEST_F(ButtonTest, SetNormalAndDisable)
{
    UiButton button(Desc());
    button.Disable();
    EXPECT_FALSE(button.OnMouseUp(kInside));
    EXPECT_EQ(button.GetState(), 3);
    // SetNormal alone revives a disabled button: the next move over it highlights it again.
    button.SetNormal();
    EXPECT_TRUE(button.OnMouseMove(kInside));
    EXPECT_EQ(button.GetState(), 1);
}

// Pictures or sounds missing from the cache give a button that shows nothing
// and is never hit, instead of a crash.
TEST_F(ButtonTest, ButtonWithNothingCachedIsInert)
{
    // Drops what SetUp loaded, so the button is built with none of its pictures or sounds to be
    // found.
    VeAssetMgr::GetInstance()->UnloadAll();
    UiButton button(Desc());
    EXPECT_FALSE(button.OnMouseMove(kInside));
    EXPECT_FALSE(button.OnMouseDown(kInside));
    EXPECT_FALSE(button.OnMouseUp(kInside));
    button.Update(16);
    button.Draw();

    // A description without a style is a separate case, since there are not even picture names to
    // look up.
    UiButtonDesc unstyled = Desc();
    unstyled.style = nullptr;
    UiButton bare(unstyled);
    EXPECT_FALSE(bare.OnMouseMove(kInside));
}

// The box flips on the press, 1 to 0 and back to 1, with one click sound each time. Releases and
// moves change nothing and answer false.
TEST_F(ButtonTest, CheckBoxTogglesOnEachPressOverIt)
{
    int clicks = Plays(kClick);
    CheckBox box;
    box.Init("doNotShowAgain", TVec2(100, 100), "", &style, "", "doNotShowAgainSelected", false, 1, 0, 0, 0);
    EXPECT_EQ(box.GetState(), 1);
    EXPECT_FALSE(box.OnMouseDown(kInside));
    EXPECT_EQ(box.GetState(), 0);
    EXPECT_FALSE(box.OnMouseDown(kInside));
    EXPECT_EQ(box.GetState(), 1);
    EXPECT_EQ(Plays(kClick) - clicks, 2);

    // Neither miss may flip the box. An even number of wrong flips would cancel out in the state,
    // which is why the click count is checked as well.
    for (const TPoint& miss : {kOutside, kCorner}) box.OnMouseDown(miss);
    EXPECT_FALSE(box.OnMouseUp(kInside));
    EXPECT_FALSE(box.OnMouseMove(kInside));
    EXPECT_EQ(box.GetState(), 1);
    EXPECT_EQ(Plays(kClick) - clicks, 2);
    box.Update(16);
    box.Draw();

    // A disabled box stays in state 3 and adds no click to the two already counted.
    CheckBox disabled(Desc(false));
    disabled.OnMouseDown(kInside);
    EXPECT_EQ(disabled.GetState(), 3);
    EXPECT_EQ(Plays(kClick) - clicks, 2);
}

}  // namespace
