// Buttons and check boxes on screen: their pictures and what a click runs.
#include <gtest/gtest.h>

#include "bwlib/platform.h"
#include "bwlib/stringtable.h"
#include "bwlib/text.h"
#include "toolkit/CheckBox.h"
#include "toolkit/UiButton.h"
#include "toolkit/VeAssetMgr.h"
#include "toolkit/widgets/WidgetHarness.h"

namespace {

// The fixture pictures: normal red, over green, pressed blue, disabled grey.
const unsigned kRed = 0xffc80000u, kGreen = 0xff00c800u, kBlue = 0xff0000c8u, kGrey = 0xff808080u;
// The centre of the 100 x 40 picture placed at (100, 100): 100 + 50 and 100 + 20.
const TPoint kInside(150, 120);
const TPoint kOutside(600, 500);

class ButtonScreenTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The pictures and the sound go into the cache before a test builds a button, because a
        // button whose pictures are not cached shows nothing and is never hit.
        VeAssetMgr* cache = VeAssetMgr::GetInstance();
        for (const char* p : {"Button/normal", "Button/over", "Button/pressed", "Button/disabled"})
            cache->LoadTexture(TextureEntry(p, false));
        cache->LoadSound(SoundEntry("HiddenObject/Audio/Sfx/buttonclick.ogg", true, false));
        // The index is the button state that GetState answers: 0 normal, 1 over, 2 pressed, 3
        // disabled. A different order would show the wrong picture for a state.
        style.image[0] = "Button/normal";
        style.image[1] = "Button/over";
        style.image[2] = "Button/pressed";
        style.image[3] = "Button/disabled";
    }
    // The cache is a single shared instance, so it is emptied to keep one test's pictures out of
    // the next.
    void TearDown() override { VeAssetMgr::GetInstance()->UnloadAll(); }

    UiButtonDesc Desc(const char* modal, const char* message)
    {
        UiButtonDesc d;
        d.name = "b";
        d.pos = TVec2(100, 100);
        d.style = &style;
        d.modalName = modal;
        d.message = message;
        return d;
    }

    // Runs a full click in the order a pointer makes it: the move turns the button to state 1, the
    // press to state 2, and the release ends the click.
    static void Click(UiButton& b, TPoint at)
    {
        b.OnMouseMove(at);
        b.OnMouseDown(at);
        b.OnMouseUp(at);
    }

    WidgetHarness h;
    ButtonStyle style;
};

TEST_F(ButtonScreenTest, ReleaseInsideRunsDoModalOrElseTheMessage)
{
    // A row with both a modal and a message expects the popup alone, so the modal wins. The
    // apostrophe in the last row has to reach the message handler unchanged.
    struct Case {
        const char* modal;
        const char* message;
        const char* top;       // the top modal window afterwards
        const char* messages;  // game messages sent
    } cases[] = {
        {"Layouts/popup.lua", "", "popup", ""},
        {"Layouts/popup.lua", "okPressed", "popup", ""},
        {"", "okPressed", "host", "okPressed|"},
        {"", "it's done", "host", "it's done|"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.modal) + " / " + c.message);
        // Opening the host again for each row makes it the top window once more, even after the
        // row before left a popup open. A null function makes it draw nothing.
        h.Host(nullptr);
        // Messages add up in one Lua string, so it is emptied here; otherwise the third row's
        // "okPressed|" would still stand in front of the fourth row's text.
        h.RunLua("gameMessages = ''");
        UiButton button(Desc(c.modal, c.message));
        Click(button, kInside);
        h.Advance(16);
        EXPECT_EQ(h.TopName(), c.top);
        EXPECT_EQ(h.Messages(), c.messages);
    }
}

TEST_F(ButtonScreenTest, ReleaseOutsideDoesNothing)
{
    h.Host(nullptr);
    UiButton button(Desc("", "okPressed"));
    button.OnMouseMove(kInside);
    button.OnMouseDown(kInside);
    button.OnMouseMove(kOutside);
    EXPECT_FALSE(button.OnMouseUp(kOutside));
    button.OnMouseMove(kInside);
    // Back over it the press is forgotten: the release only ends the hover.
    EXPECT_TRUE(button.OnMouseUp(kInside));
    EXPECT_EQ(button.GetState(), 0);
    EXPECT_EQ(h.Messages(), "");
}

TEST_F(ButtonScreenTest, ButtonShowsThePictureOfItsState)
{
    UiButtonDesc desc = Desc("", "okPressed");
    UiButton button(desc);
    desc.enabled = false;
    UiButton off(desc);
    // The host draws through this pointer, which the lambda holds by reference, so pointing it at
    // the other button changes the screen without opening the host again.
    UiButton* shown = &button;
    h.Host([&] { shown->Draw(); });

    EXPECT_EQ(h.Pixel(kInside.x, kInside.y), kRed);
    EXPECT_EQ(h.Pixel(102, 102), 0xff000000u) << "the transparent corner shows the screen";

    // Hover: the over picture fades in over the normal one.
    button.OnMouseMove(kInside);
    // The fade only advances in Update, so straight after the move the picture is still fully red.
    EXPECT_EQ(h.Pixel(kInside.x, kInside.y), kRed);
    button.Update(100);
    // 100 ms is half of the 200 ms fade: red falls from 200 to about 100 while green rises from 0
    // to about 100. The margin of 3 allows for rounding in the blend.
    unsigned half = h.Pixel(kInside.x, kInside.y);
    EXPECT_NEAR(static_cast<int>((half >> 16) & 0xff), 100, 3);
    EXPECT_NEAR(static_cast<int>((half >> 8) & 0xff), 100, 3);
    button.Update(200);
    EXPECT_EQ(h.Pixel(kInside.x, kInside.y), kGreen);

    button.OnMouseDown(kInside);
    EXPECT_EQ(h.Pixel(kInside.x, kInside.y), kBlue);

    shown = &off;
    EXPECT_EQ(h.Pixel(kInside.x, kInside.y), kGrey);
}

TEST_F(ButtonScreenTest, CheckBoxShowsItsState)
{
    CheckBox box;
    box.Init("box", TVec2(100, 100), "", &style, "", "", false, 1, 0, 0, 0);
    h.Host([&] { box.Draw(); });
    EXPECT_EQ(h.Pixel(kInside.x, kInside.y), kRed);
    box.OnMouseDown(kInside);
    EXPECT_EQ(h.Pixel(kInside.x, kInside.y), kBlue);
    box.OnMouseDown(kInside);
    EXPECT_EQ(h.Pixel(kInside.x, kInside.y), kRed);
}

TEST_F(ButtonScreenTest, LabelComesFromTheStringTableAndSitsOnThePicture)
{
    // The table is loaded before the button is built, since the label text is already expected
    // right after construction.
    ASSERT_TRUE(h.Platform()->GetStringTable()->LoadStringTable("strings.xml"));
    UiButtonDesc desc = Desc("", "okPressed");
    desc.labelStringId = "ok";
    desc.angle = 90;
    UiButton button(desc);
    EXPECT_EQ(button.GetLabelText(), "Very well");
    EXPECT_EQ(button.GetLabel().GetSprite()->GetText(), "Very well");

    // The 100 x 40 picture's centre, raised by a fraction of the text height.
    const VeTextLabel& label = button.GetLabel();
    EXPECT_EQ(label.GetBoxWidth(), 100u);
    EXPECT_EQ(label.GetBoxHeight(), 40u);
    EXPECT_FLOAT_EQ(label.GetPosition().x, 150);
    // The y axis points down, so subtracting raises the text: a text height of 18 would put the
    // label at 120 - 5 = 115.
    EXPECT_FLOAT_EQ(label.GetPosition().y, 120 - label.GetTextHeight() / 3.6f);
    EXPECT_NEAR(label.GetAngle(), 3.1415927f / 2, 1e-5);

    button.SetLabelById("cancel");
    EXPECT_EQ(button.GetLabelText(), "Not now");
    EXPECT_NEAR(label.GetAngle(), 3.1415927f / 2, 1e-5);
    button.SetLabelText("Later");
    EXPECT_EQ(label.GetSprite()->GetText(), "Later");
}

}  // namespace
