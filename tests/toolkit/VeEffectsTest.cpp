/*
 * Runs the tween, screen fader, blinker and move effect frame by frame and checks how long they
 * take, where they end and which messages they send. Nothing advances by itself: each test calls
 * Update with a step in milliseconds, then reads the image, the drawn pixels or the messages
 * recorded by the fixture. An effect has to be started first, reports its end once, and then
 * ignores further updates until it is started again; a looping tween instead reports each cycle
 * and keeps running.
 */
#include "ToolkitFixture.h"

#include "TestPictures.h"
#include "toolkit/VeBlinker.h"
#include "toolkit/VeImage.h"
#include "toolkit/VeMoveEffect.h"
#include "toolkit/VeScreenFader.h"
#include "toolkit/VeTween.h"

using VeEffectsTest = ToolkitFixture;

namespace {

const unsigned kFrame = 16;

int Brightness(unsigned argb)
{
    // The lowest byte is blue. It is enough here because a white scene under a black fader is
    // grey, with all channels equal.
    return static_cast<int>(argb & 0xff);
}

}  // namespace

TEST_F(VeEffectsTest, TweensLastAboutASecondOverTheirSpeedFactor)
{
    VeTexture texture = MakeVeTexture(8, 8, Opaque);
    for (unsigned k : {1u, 2u, 4u, 5u}) {
        VeImage image(&texture, 100, 100, "", 1.0f, true, 0);
        VeTween tween;
        tween.Start(false);
        messages.clear();
        unsigned ms = 0;
        while (tween.IsActive() && ms < 5000) {
            // Speed comes from a larger step, not from a setting of the tween: with k = 4 each 16
            // ms frame counts as 64 ms, so the tween ends after about 250 ms.
            tween.Update(&image, 0.0f, 1.0f, VeTween::kAlpha, "done", kFrame * k);
            // Counts real frame time, not the multiplied step, and leaves out the frame that ends
            // the tween.
            if (tween.IsActive()) ms += kFrame;
        }
        EXPECT_NEAR(1000.0 / k, ms, kFrame) << "k = " << k;
        EXPECT_EQ(1, Count("done")) << "k = " << k;
        EXPECT_EQ(1.0f, image.GetAlpha());
    }
}

TEST_F(VeEffectsTest, TweenEndsOnTheTargetAndLoopsOnRequest)
{
    VeTexture texture = MakeVeTexture(8, 8, Opaque);
    VeImage image(&texture, 100, 100, "", 1.0f, true, 0);

    // A huge step: the first frame applies `from`, the second the target and the
    // message, never a value beyond it.
    VeTween tween;
    tween.Start(false);
    tween.Update(&image, 1.0f, 0.0f, VeTween::kScaleAndAlpha, "shrunk", 5000);
    EXPECT_EQ(1.0f, image.GetScaleX());
    EXPECT_TRUE(messages.empty());
    tween.Update(&image, 1.0f, 0.0f, VeTween::kScaleAndAlpha, "shrunk", 5000);
    EXPECT_EQ(0.0f, image.GetScaleX());
    EXPECT_EQ(0.0f, image.GetAlpha());
    EXPECT_EQ(std::vector<str>{"shrunk"}, messages);
    EXPECT_FALSE(tween.IsActive());
    // A finished tween sends nothing more, so callers can go on updating it every frame.
    tween.Update(&image, 1.0f, 0.0f, VeTween::kScaleAndAlpha, "shrunk", 5000);
    EXPECT_EQ(1, Count("shrunk"));

    // Equal ends: the message in the first frame.
    tween.Start(false);
    tween.Update(&image, 0.5f, 0.5f, VeTween::kScale, "same", kFrame);
    EXPECT_EQ(1, Count("same"));

    // Looping: one message per cycle, and it keeps going.
    tween.Start(true);
    // 192 frames of 16 ms are 3072 ms: room for three cycles of about a second, but not for a
    // fourth.
    for (int frame = 0; frame < 3 * 64; ++frame) tween.Update(&image, 0.0f, 1.0f, VeTween::kAlpha, "cycle", kFrame);
    EXPECT_EQ(3, Count("cycle"));
    EXPECT_TRUE(tween.IsActive());
}

TEST_F(VeEffectsTest, FaderGoesToBlackAndBackWithOneMessageEach)
{
    VeTexture white = MakeVeTexture(800, 600, [](int, int) { return 0xffffffffu; });
    VeImage scene(&white, 400, 300, "", 1.0f, true, 0);
    VeScreenFader fader("scene");
    draw = [&] {
        // The scene goes first so that the fader covers it; the pixel then shows how much still
        // comes through.
        scene.Draw();
        fader.Draw();
    };
    // The two messages are built differently: only this one has an underscore before the name.
    // Listeners compare the whole text, so both forms are fixed here. Going to black ends with
    // this one, coming from black with the other.
    EXPECT_EQ("screenFadeIn_scene", fader.GetFadeInMsg());
    EXPECT_EQ("screenFadeOutscene", fader.GetFadeOutMsg());

    // Mode 1 is black at once, before any update.
    fader.Start(VeScreenFader::kFromBlack);
    EXPECT_EQ(0, Brightness(Pixel(400, 300)));
    // Below any brightness, so the first frame passes; after it the picture may only get lighter.
    int previous = -1;
    unsigned ms = 0;
    while (fader.IsFading()) {
        fader.Update(kFrame);
        int now = Brightness(Pixel(400, 300));
        EXPECT_GE(now, previous);
        previous = now;
        if (fader.IsFading()) ms += kFrame;
    }
    EXPECT_NEAR(1000, ms, kFrame);
    EXPECT_EQ(255, Brightness(Pixel(400, 300)));
    EXPECT_EQ(std::vector<str>{"screenFadeOutscene"}, messages);

    // Mode 0, at twice the step as modules run it: black after about 500 ms.
    messages.clear();
    fader.Start(VeScreenFader::kToBlack);
    EXPECT_EQ(255, Brightness(Pixel(400, 300)));
    ms = 0;
    while (fader.IsFading()) {
        // The fader is told 32 ms per frame while the test counts 16, which halves the time.
        fader.Update(2 * kFrame);
        if (fader.IsFading()) ms += kFrame;
    }
    EXPECT_NEAR(500, ms, kFrame);
    EXPECT_EQ(0, Brightness(Pixel(400, 300)));
    EXPECT_EQ(std::vector<str>{"screenFadeIn_scene"}, messages);
    // After the fade the screen stays black, and one more update must not send the message again.
    fader.Update(kFrame);
    EXPECT_EQ(1, Count("screenFadeIn_scene"));

    // Clear is what takes the black away after a fade to black; the end of the fade does not.
    fader.Clear();
    EXPECT_EQ(255, Brightness(Pixel(400, 300)));
}

TEST_F(VeEffectsTest, FaderPrefersTheCachedPicture)
{
    // A small cached stand-in under the fader's path: the fader is drawn from it.
    VeAssetMgr::GetInstance()->LoadTexture(TextureEntry("HiddenObject/Image/fader", false));
    VeAssetMgr::GetInstance()->GetTexture("HiddenObject/Image/fader")->Set(
        MakePicture(10, 10, [](int, int) { return 0xff0000ffu; }), "HiddenObject/Image/fader");
    VeScreenFader fader("menu");
    draw = [&] { fader.Draw(); };
    fader.Start(VeScreenFader::kFromBlack);
    EXPECT_EQ(0x0000ffu, Pixel(400, 300) & 0xffffffu);
    // The 10 by 10 picture is drawn at its own size around the middle of the screen, so a point
    // 100 pixels to the left stays uncovered.
    EXPECT_EQ(0u, Pixel(300, 300) & 0xffffffu);
}

TEST_F(VeEffectsTest, BlinkerPulsesThenSendsItsName)
{
    VeTexture texture = MakeVeTexture(8, 8, Opaque);
    VeImage image(&texture, 100, 100, "", 1.0f, true, 0);
    VeBlinker blinker("star");
    // Every message is handed back to the blinker while it is still inside Update, so its
    // OnGameMessage must cope with being called from there.
    onMessage = [&](const str& m) { blinker.OnGameMessage(m); };

    struct Case { int blinks; std::vector<str> expected; };
    const Case cases[] = {
        {0, {}},
        {1, {"blinkerZoomOut_star", "blinkerZoomIn_star", "star"}},
        {2, {"blinkerZoomOut_star", "blinkerZoomIn_star", "blinkerZoomOut_star", "blinkerZoomIn_star", "star"}},
    };
    for (const Case& c : cases) {
        messages.clear();
        blinker.Start(c.blinks);
        float smallest = 1.0f;
        // 400 frames are 6400 ms, long enough for both blinks to end and for any surplus message
        // to show up.
        for (int frame = 0; frame < 400; ++frame) {
            blinker.Update(&image, kFrame, 4, 4);
            smallest = std::min(smallest, image.GetScaleX());
        }
        EXPECT_EQ(c.expected, messages) << c.blinks << " blinks";
        // Started with 0 it does nothing at all, so it is not active either.
        EXPECT_FALSE(blinker.IsActive()) << c.blinks << " blinks";
        if (c.blinks > 0) {
            EXPECT_FALSE(blinker.IsActive());
            // The deepest point of a pulse; after the last one the image is back at full size and
            // alpha.
            EXPECT_FLOAT_EQ(0.89f, smallest);
            EXPECT_EQ(1.0f, image.GetScaleX());
            EXPECT_EQ(1.0f, image.GetAlpha());
        }
    }
}

TEST_F(VeEffectsTest, MoveEffectHonoursDelaysAndReportsTheLastArrival)
{
    VeTexture texture = MakeVeTexture(8, 8, Opaque);
    VeImage first(&texture, 0, 0, "", 1.0f, true, 0);
    VeImage second(&texture, 0, 0, "", 1.0f, true, 0);
    VeMoveEffect effect;
    effect.AddItem(&first, TVec2(0, 0), TVec2(0, -800), 0);
    effect.AddItem(&second, TVec2(100, 0), TVec2(100, -800), 200);

    effect.Update(kFrame);   // before Start nothing moves
    EXPECT_EQ(0.0f, first.GetPosition().y);
    effect.Start("doorOpen");
    // A second Start during the run changes neither the movement nor the message, so "doorOpen" is
    // still the one sent.
    effect.Start("ignored");

    unsigned ms = 0, firstMoved = 0, secondMoved = 0;
    while (!effect.IsDone() && ms < 5000) {
        effect.Update(kFrame);
        ms += kFrame;
        // 0 stands for "not moved yet". That works because ms has already been raised, so the
        // first recorded time is at least 16.
        if (!firstMoved && first.GetPosition().y < 0) firstMoved = ms;
        if (!secondMoved && second.GetPosition().y < 0) secondMoved = ms;
        if (!effect.IsDone()) {
            // The first image arrives about 200 ms before the second, and its arrival alone must
            // not send the message.
            EXPECT_TRUE(messages.empty());
        }
    }
    EXPECT_NEAR(200, static_cast<int>(secondMoved - firstMoved), kFrame);
    // Each flight takes about 1333 ms; the second starts 200 ms later.
    EXPECT_NEAR(1333 + 200, ms, 2 * kFrame);
    EXPECT_EQ(std::vector<str>{"doorOpen"}, messages);
    effect.Update(kFrame);
    EXPECT_EQ(1, Count("doorOpen"));
    EXPECT_LT(second.GetPosition().y, -780.0f);
    // Both end exactly where they were sent.
    EXPECT_EQ(-800.0f, first.GetPosition().y);
    EXPECT_EQ(-800.0f, second.GetPosition().y);
    EXPECT_EQ(100.0f, second.GetPosition().x);
}

TEST_F(VeEffectsTest, MessagesWithQuotesArriveIntact)
{
    VeTween tween;
    tween.Start(false);
    // Equal ends finish the tween in its first update, and without an image the message is still
    // sent. The text holds a quote and a trailing backslash, either of which would break a Lua
    // string literal if it were put in unescaped.
    tween.Update(nullptr, 1.0f, 1.0f, VeTween::kAlpha, "it's done\\", kFrame);
    EXPECT_EQ(std::vector<str>{"it's done\\"}, messages);
}
