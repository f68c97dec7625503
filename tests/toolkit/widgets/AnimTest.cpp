#include <gtest/gtest.h>

#include "bwlib/texture.h"
#include "toolkit/VeAnim.h"
#include "toolkit/VeImage.h"
#include "toolkit/widgets/WidgetData.h"

namespace {

class AnimTest : public ::testing::Test {
protected:
    void SetUp() override { UseWidgetData(); }
};

// The frames seen after each of n updates of dt ms.
std::vector<int> FramesOver(VeAnim& anim, int n, unsigned dt)
{
    std::vector<int> seen;
    for (int i = 0; i < n; ++i) {
        anim.Update(dt);
        seen.push_back(anim.GetCurrentFrame());
    }
    return seen;
}

TEST_F(AnimTest, EachFrameLastsWholeUpdatesPastItsDelayAndLoops)
{
    VeAnim anim("Anim/Three", "three", 400, 300, true, true, 1.0f, 0);
    ASSERT_EQ(anim.GetFrameCount(), 3);
    EXPECT_EQ(anim.GetFrameDelay(), 100u);
    EXPECT_EQ(anim.GetCurrentFrame(), 0);
    // 100 ms at 16 ms a step: the change comes at the seventh step (112 ms) and
    // the 12 ms beyond the delay are dropped.
    std::vector<int> seen = FramesOver(anim, 22, 16);
    std::vector<int> expected = {0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 2, 2, 2, 2, 2, 2, 2, 0, 0};
    EXPECT_EQ(seen, expected);
}

TEST_F(AnimTest, StartFrameRewindAndPlay)
{
    VeAnim playing("Anim/Three", "a", 0, 0, true, false, 1.0f, 2);
    EXPECT_EQ(playing.GetCurrentFrame(), 2);

    VeAnim idle("Anim/Three", "b", 0, 0, false, false, 1.0f, 1);
    EXPECT_EQ(idle.GetCurrentFrame(), -1);
    idle.Update(500);
    EXPECT_EQ(idle.GetCurrentFrame(), -1);

    idle.Rewind();
    EXPECT_EQ(idle.GetCurrentFrame(), 1);
    EXPECT_FALSE(idle.IsPlaying());
    idle.Update(500);
    EXPECT_EQ(idle.GetCurrentFrame(), 1);

    idle.Play();
    idle.Update(100);
    EXPECT_EQ(idle.GetCurrentFrame(), 2);

    idle.Stop();
    EXPECT_EQ(idle.GetCurrentFrame(), -1);
    idle.Play();
    EXPECT_EQ(idle.GetCurrentFrame(), 1);

    EXPECT_EQ(idle.SetFrame(3), 3);
    EXPECT_EQ(idle.GetCurrentFrame(), 1);
    idle.SetFrame(-5);
    EXPECT_EQ(idle.GetCurrentFrame(), 1);
    idle.SetFrame(0);
    EXPECT_EQ(idle.GetCurrentFrame(), 0);
    idle.SetFrame(-1);
    EXPECT_EQ(idle.GetCurrentFrame(), -1);
}

// Without frames, or with a start frame the sheet does not have, the animation
// shows nothing and never reaches past its frames.
TEST_F(AnimTest, NothingToShowStaysStopped)
{
    struct Case {
        const char* dir;
        int startFrame;
        int frames;
    } cases[] = {
        {"Anim/Missing", 0, 0},
        {"Anim/NoFrames", 0, 0},
        {"Anim/Three", 3, 3},
        {"Anim/Three", 7, 3},
        {"Anim/Three", -2, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.dir) + " from " + std::to_string(c.startFrame));
        for (bool loop : {false, true}) {
            VeAnim anim(c.dir, "", 400, 300, true, loop, 1.0f, c.startFrame);
            EXPECT_EQ(anim.GetFrameCount(), c.frames);
            for (int i = 0; i < 20; ++i) {
                anim.Update(16);
                anim.Draw();
                EXPECT_EQ(anim.GetCurrentFrame(), -1);
                EXPECT_FALSE(anim.HitTest(400, 300));
            }
            anim.Play();
            anim.Rewind();
            EXPECT_EQ(anim.GetCurrentFrame(), -1);
        }
    }
}

TEST_F(AnimTest, LoadCentresFramesWhileSetPositionPlacesTheirCorner)
{
    VeAnim anim("Anim/Three", "", 0, 0, true, true, 1.0f, 0);
    TRect loaded = anim.GetFrame(0)->GetRect();
    EXPECT_EQ(loaded.left, -50);
    EXPECT_EQ(loaded.top, -25);
    EXPECT_EQ(loaded.right, 50);
    EXPECT_EQ(loaded.bottom, 25);

    anim.SetPosition(0, 0);
    anim.Move(10, 5);
    for (int i = 0; i < 3; ++i) {
        TRect placed = anim.GetFrame(i)->GetRect();
        EXPECT_EQ(placed.left, 10);
        EXPECT_EQ(placed.top, 5);
        EXPECT_EQ(placed.right, 110);
        EXPECT_EQ(placed.bottom, 55);
    }
    EXPECT_TRUE(anim.HitTest(60, 30));
    EXPECT_FALSE(anim.HitTest(5, 30));
}

uint32_t CentrePixel(const VeImage* frame)
{
    const boost::shared_ptr<TTexture>& t = frame->GetSprite()->GetTexture();
    return t->GetPixel(t->GetWidth() / 2, t->GetHeight() / 2);
}

// Each frame is its own rectangle of the sheet (red, green, blue), and a
// texture refresh cuts them again from the sheet.
TEST_F(AnimTest, FramesAreCutFromTheSheetAndCutAgainOnRefresh)
{
    VeAnim anim("Anim/Three", "", 0, 0, true, true, 1.0f, 0);
    const uint32_t colours[] = {0xffff0000u, 0xff00ff00u, 0xff0000ffu};
    for (int i = 0; i < 3; ++i) EXPECT_EQ(CentrePixel(anim.GetFrame(i)), colours[i]);

    // The display lost the frame textures' contents.
    for (int i = 0; i < 3; ++i) {
        boost::shared_ptr<TTexture> t = anim.GetFrame(i)->GetSprite()->GetTexture();
        int pitch = 0;
        uint32_t* pixels = t->Lock(pitch);
        for (int p = 0; p < pitch * t->GetHeight(); ++p) pixels[p] = 0;
        t->Unlock();
    }
    TTexture::NotifyTextureRefresh();
    for (int i = 0; i < 3; ++i) EXPECT_EQ(CentrePixel(anim.GetFrame(i)), colours[i]);
}

// The game's own hint button animation: its frame list and its generated sheet.
TEST_F(AnimTest, HintButtonAnimationOfTheGameLoads)
{
    VeAnim hint("HiddenObject/Anim/HintAnim", "hintAnim", 750, 565, false, false, 1.0f, 0);
    ASSERT_EQ(hint.GetFrameCount(), 80);
    for (int i = 0; i < hint.GetFrameCount(); ++i) {
        const boost::shared_ptr<TTexture>& t = hint.GetFrame(i)->GetSprite()->GetTexture();
        EXPECT_EQ(t->GetWidth(), 90);
        EXPECT_EQ(t->GetHeight(), 60);
        EXPECT_EQ(t->GetAlpha(45, 30), 255) << "frame " << i;
    }
}

}  // namespace
