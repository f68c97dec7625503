// The window tree, layouts, the modal stack, deferred destruction, animation and
// input routing, driven through the headless harness.
#include <gtest/gtest.h>

#include "Harness.h"
#include "TestWindows.h"
#include "bwlib/controls.h"
#include "bwlib/platform.h"
#include "bwlib/script.h"
#include "bwlib/window.h"

namespace {

class WindowTest : public ::testing::Test {
protected:
    WindowTest() : h({DUNEHOLD_TEST_DATA_DIR "/bwlib/ui"}) {
        RegisterTestWindows(h.Manager());
        gProbeLog.clear();
        *SelfSwap::destroyedFlag() = false;
        *SelfSwap::swapNow() = false;
    }
    bool Logged(const std::string& entry) const {
        for (const std::string& e : gProbeLog)
            if (e == entry) return true;
        return false;
    }
    Probe* FindProbe(const char* name) { return dynamic_cast<Probe*>(h.Find(name)); }
    BwHarness h;
};

TEST_F(WindowTest, LayoutBuildsTheModalAndItsWindowsByTypeName) {
    ASSERT_TRUE(h.RunLua("DoModal('menu.lua')"));
    EXPECT_EQ(h.TopName(), "menu");
    Probe* probe = FindProbe("probe");
    ASSERT_NE(probe, nullptr);
    EXPECT_FLOAT_EQ(probe->speed, 2.5f);
    EXPECT_EQ(probe->title, "Menu");
    // The unknown type is skipped; its siblings are made in order.
    EXPECT_EQ(h.Find("ghost"), nullptr);
    ASSERT_EQ(probe->GetChildren().size(), 3u);
    EXPECT_EQ(probe->GetChildren()[2]->GetName(), "ok");
    // The new modal is on top while its windows are made and initialised.
    EXPECT_TRUE(Logged("probe:init top=menu"));
    EXPECT_TRUE(Logged("inner:init top=menu"));
    EXPECT_TRUE(Logged("probe:post children=3"));
    // Kinds and names.
    TWindow* welcome = h.Find("welcome");
    ASSERT_NE(welcome, nullptr);
    EXPECT_TRUE(welcome->IsKindOf(TText::ClassId()));
    EXPECT_TRUE(welcome->IsKindOf(TWindow::ClassId()));
    EXPECT_FALSE(welcome->IsKindOf(TSlider::ClassId()));
    EXPECT_EQ(static_cast<TText*>(welcome)->GetText(), "Hello");
    // Places are relative to the parent; the screen rect adds them up.
    TWindow* inner = h.Find("inner");
    ASSERT_NE(inner, nullptr);
    EXPECT_EQ(inner->GetScreenRect().left, 110);
    EXPECT_EQ(inner->GetScreenRect().top, 110);
    EXPECT_EQ(inner->FindParentModal(), h.Top());
}

TEST_F(WindowTest, ChildSearchHonoursDepth) {
    ASSERT_TRUE(h.RunLua("DoModal('menu.lua')"));
    TModalWindow* top = h.Top();
    struct Case { const char* name; int depth; bool found; } cases[] = {
        {"probe", 1, true}, {"panel", 1, false}, {"panel", 2, true},
        {"inner", 2, false}, {"inner", 3, true}, {"inner", -1, true},
        {"nothing", -1, false}, {"probe", 0, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(top->GetChildWindow(c.name, c.depth) != nullptr, c.found) << c.name << " depth " << c.depth;
}

TEST_F(WindowTest, ModalStackPushSwapPopAndScreenRoot) {
    EXPECT_EQ(h.TopName(), "_screen_");
    EXPECT_TRUE(h.RunLua("assert(PopModal() == false)"));
    ASSERT_TRUE(h.RunLua("DoModal('menu.lua') pushedAtOnce = true"));
    EXPECT_TRUE(h.Script()->GetGlobalBool("pushedAtOnce"));
    ASSERT_TRUE(h.RunLua("DoModal('popup.lua')"));
    EXPECT_EQ(h.TopName(), "popup");
    EXPECT_EQ(h.Top()->FindParentModal()->GetName(), "menu");
    EXPECT_EQ(h.Top()->FindParentModal()->FindParentModal()->GetName(), "_screen_");
    EXPECT_EQ(h.Top()->GetChildWindow("probe", -1), nullptr) << "searches stay inside one modal";

    // A swap replaces only the top modal and keeps the one below as parent.
    ASSERT_TRUE(h.RunLua("SwapToModal('unnamed.lua')"));
    EXPECT_EQ(h.TopName(), "unnamed");
    EXPECT_EQ(h.Top()->FindParentModal()->GetName(), "menu");
    EXPECT_EQ(h.Manager()->GetModalCount(), 2);
    EXPECT_TRUE(Logged("popprobe:destroyed"));
    EXPECT_FALSE(Logged("probe:exposed")) << "a swap does not uncover the modal below";

    ASSERT_TRUE(h.RunLua("PopModal()"));
    EXPECT_EQ(h.TopName(), "menu");
    EXPECT_TRUE(Logged("probe:exposed"));
    ASSERT_TRUE(h.RunLua("PopModal()"));
    EXPECT_EQ(h.TopName(), "_screen_");
    EXPECT_EQ(gProbeAlive, 0);
}

TEST_F(WindowTest, BrokenLayoutLeavesTheStackAsItWas) {
    ASSERT_TRUE(h.RunLua("DoModal('menu.lua')"));
    // The error is reported and the calling script goes on.
    EXPECT_TRUE(h.RunLua("ok = SwapToModal('broken.lua') after = true"));
    EXPECT_FALSE(h.Script()->GetGlobalBool("ok", true));
    EXPECT_TRUE(h.Script()->GetGlobalBool("after"));
    EXPECT_EQ(h.TopName(), "menu");
    EXPECT_TRUE(h.RunLua("assert(DoModal('missing.lua') == false)"));
    EXPECT_EQ(h.TopName(), "menu");
}

TEST_F(WindowTest, WindowSwapsItselfAwayInsideItsFrameCallback) {
    ASSERT_TRUE(h.RunLua("DoModal('selfswap.lua')"));
    h.Advance(32);
    *SelfSwap::swapNow() = true;
    h.Advance(16);
    EXPECT_TRUE(*SelfSwap::aliveSeen()) << "deleted while its own handler ran";
    EXPECT_EQ(*SelfSwap::lastTopSeen(), "popup") << "the new modal is on top at once";
    EXPECT_TRUE(*SelfSwap::destroyedFlag()) << "deleted once the frame was done";
    EXPECT_EQ(h.TopName(), "popup");
    h.Advance(100);  // frames go on without the old window
}

TEST_F(WindowTest, ButtonSwapsItsOwnScreenFromItsLuaCommand) {
    ASSERT_TRUE(h.RunLua("DoModal('selfswap.lua')"));
    h.Click(50, 520);
    EXPECT_TRUE(h.Script()->GetGlobalBool("swappedFromLua"));
    EXPECT_EQ(h.TopName(), "popup");
    EXPECT_TRUE(*SelfSwap::destroyedFlag());
    h.Click(50, 520);  // the old button is gone; the click lands in the new screen
    EXPECT_EQ(h.TopName(), "popup");
}

TEST_F(WindowTest, DestroyAllChildrenFromInsideAChildHandler) {
    ASSERT_TRUE(h.RunLua("DoModal('menu.lua')"));
    TWindow* probe = h.Find("probe");
    ASSERT_NE(probe, nullptr);
    TButton* ok = static_cast<TButton*>(h.Find("ok"));
    ok->SetCommand("");  // the click's own message still runs after the destruction below
    struct Killer : public TWindow {
        bool OnMouseDown(const TPoint&) override {
            GetParent()->DestroyAllChildren();
            SetName("still-usable");  // this window is detached but not yet deleted
            return true;
        }
    };
    Killer* killer = new Killer();
    killer->SetName("killer");
    killer->SetWindowRect(TRect(600, 0, 700, 100));
    probe->AdoptChild(killer);
    h.Click(650, 50);
    EXPECT_TRUE(probe->GetChildren().empty());
    EXPECT_EQ(h.Find("welcome"), nullptr);
    EXPECT_TRUE(Logged("inner:destroyed"));
}

TEST_F(WindowTest, AnimationRunsEvery16msOfVirtualTime) {
    ASSERT_TRUE(h.RunLua("DoModal('menu.lua')"));
    Probe* every16 = FindProbe("probe");
    Probe* everyFrame = FindProbe("inner");
    every16->StartWindowAnimation(16, true, true, false);
    everyFrame->StartWindowAnimation(50, true, true, false);
    everyFrame->StartWindowAnimation(0, true, true, false);  // the second call replaces the first
    unsigned start = h.Now();
    h.Advance(160);
    EXPECT_EQ(every16->ticks, 10);
    EXPECT_EQ(everyFrame->ticks, 10);
    // The clock the windows read moves in frame steps.
    for (size_t i = 1; i < every16->tickTimes.size(); ++i)
        EXPECT_EQ(every16->tickTimes[i] - every16->tickTimes[i - 1], 16u);
    EXPECT_GE(every16->tickTimes.front(), start);
    every16->StopWindowAnimation();
    h.Advance(64);
    EXPECT_EQ(every16->ticks, 10);
}

TEST_F(WindowTest, CatchUpAfterAStallIsCapped) {
    ASSERT_TRUE(h.RunLua("DoModal('menu.lua')"));
    Probe* probe = FindProbe("probe");
    probe->StartWindowAnimation(16, true, true, false);
    h.Advance(16);
    int before = probe->ticks;
    // A stall of a second: the clock jumps, one pump runs a few frames, not sixty.
    h.Platform()->AdvanceClockTo(h.Now() + 1000);
    h.Platform()->RunFrame();
    EXPECT_GT(probe->ticks, before);
    EXPECT_LE(probe->ticks - before, TPlatform::kMaxCatchUpFrames);
    EXPECT_EQ(probe->tickTimes.back(), h.Now()) << "the frames that run are the latest ones";
    int after = probe->ticks;
    h.Advance(160);
    EXPECT_EQ(probe->ticks - after, 10);
}

TEST_F(WindowTest, MouseGoesToTheTopmostWindowAndFallsBackToParents) {
    ASSERT_TRUE(h.RunLua("DoModal('menu.lua')"));
    Probe* inner = FindProbe("inner");
    Probe* probe = FindProbe("probe");
    h.Click(115, 115);
    EXPECT_TRUE(Logged("inner:down 115,115"));
    EXPECT_TRUE(Logged("inner:up 115,115"));
    EXPECT_FALSE(Logged("probe:down 115,115"));

    gProbeLog.clear();
    inner->takesMouse = false;  // not handled: the press goes up to the probe
    h.Click(115, 115);
    EXPECT_TRUE(Logged("inner:down 115,115"));
    EXPECT_TRUE(Logged("probe:down 115,115"));

    gProbeLog.clear();
    inner->SetFlags(inner->GetFlags() & ~TWindow::kEnabled);  // disabled windows are passed over
    h.Click(115, 115);
    EXPECT_FALSE(Logged("inner:down 115,115"));
    EXPECT_TRUE(Logged("probe:down 115,115"));

    // A popup on top takes the input; the screen below gets nothing.
    gProbeLog.clear();
    ASSERT_TRUE(h.RunLua("DoModal('popup.lua')"));
    h.Click(300, 200);
    EXPECT_TRUE(Logged("popprobe:down 300,200"));
    EXPECT_FALSE(Logged("probe:down 300,200"));
    (void)probe;
}

TEST_F(WindowTest, RightButtonAndWheelReachTheWindowUnderThePointer) {
    ASSERT_TRUE(h.RunLua("DoModal('menu.lua')"));
    Probe* inner = FindProbe("inner");
    h.RightClick(115, 115);
    EXPECT_TRUE(Logged("inner:extended 0 115,115"));
    EXPECT_TRUE(Logged("inner:extended 1 115,115"));
    EXPECT_FALSE(Logged("probe:extended 1 115,115"));
    EXPECT_FALSE(Logged("inner:down 115,115")) << "not a left press";

    gProbeLog.clear();
    inner->takesMouse = false;  // not handled: up to the parents
    TEvent wheel(TEvent::kExtendedMouse, TPlatform::kMouseWheelDown);
    wheel.mPoint = TPoint(115, 115);
    h.Send(wheel);
    EXPECT_TRUE(Logged("inner:extended 3 115,115"));
    EXPECT_TRUE(Logged("probe:extended 3 115,115"));

    gProbeLog.clear();
    wheel.mCode = 99;  // no such event: nobody hears it
    h.Send(wheel);
    EXPECT_TRUE(gProbeLog.empty());
}

TEST_F(WindowTest, KeysGoToTheDefaultFocusOfTheTopModal) {
    ASSERT_TRUE(h.RunLua("DoModal('menu.lua')"));
    Probe* inner = FindProbe("inner");
    Probe* probe = FindProbe("probe");
    gProbeLog.clear();
    h.Key(TEvent::kEscape);
    EXPECT_TRUE(gProbeLog.empty()) << "no focus: the modal itself gets the key";
    h.Top()->SetDefaultFocus(inner);
    h.Key(TEvent::kEscape);
    EXPECT_TRUE(Logged("inner:key 27 0"));
    EXPECT_FALSE(Logged("probe:key 27 0"));
    gProbeLog.clear();
    inner->takesKeys = false;  // not handled: up to the parents
    h.Key('a');
    EXPECT_TRUE(Logged("inner:key 97 0"));
    EXPECT_TRUE(Logged("probe:key 97 0"));
    EXPECT_TRUE(Logged("probe:char a"));
    // Once the focus window is gone the keys go to the modal again.
    gProbeLog.clear();
    h.Manager()->DestroyWindow(inner);
    h.Key(TEvent::kEscape);
    EXPECT_FALSE(Logged("probe:key 27 0"));
    EXPECT_EQ(h.Top()->GetDefaultFocus(), nullptr);
    (void)probe;
}

TEST(WindowStyle, GettersFallBackToTheirDefaults) {
    TWindowStyle s;
    s.SetNumber("n", 2.75);
    s.SetString("t", "12");
    s.SetString("word", "abc");
    s.SetBool("b", true);
    s.SetList("rgb", {1, 0.5, 0});
    s.SetList("short", {1});
    s.SetList("loud", {255, -2, 0.5, 3});
    s.SetString("hex", "ff000080");
    s.SetNumber("huge", 1e12);
    EXPECT_FLOAT_EQ(s.GetNumber("n", 0), 2.75f);
    EXPECT_FLOAT_EQ(s.GetNumber("t", 0), 12.0f);
    EXPECT_FLOAT_EQ(s.GetNumber("word", -1), -1.0f);
    EXPECT_FLOAT_EQ(s.GetNumber("missing", 7), 7.0f);
    EXPECT_EQ(s.GetInt("n", 0), 2);
    EXPECT_EQ(s.GetInt("huge", 5), 5);
    EXPECT_EQ(s.GetInt("rgb", 5), 5);
    EXPECT_EQ(s.GetString("n", ""), "2.75");
    EXPECT_EQ(s.GetString("missing", "dflt"), "dflt");
    EXPECT_TRUE(s.GetBool("b", false));
    EXPECT_TRUE(s.GetBool("word", true));
    EXPECT_FALSE(s.GetBool("missing", false));
    TColor c = s.GetColor("rgb", TColor());
    EXPECT_FLOAT_EQ(c.g, 0.5f);
    EXPECT_FLOAT_EQ(c.a, 1.0f);
    EXPECT_FLOAT_EQ(s.GetColor("short", TColor(0, 0, 1, 1)).b, 1.0f);
    TColor loud = s.GetColor("loud", TColor());
    EXPECT_FLOAT_EQ(loud.r, 1.0f);
    EXPECT_FLOAT_EQ(loud.g, 0.0f);
    EXPECT_FLOAT_EQ(loud.b, 0.5f);
    EXPECT_FLOAT_EQ(loud.a, 1.0f);
    TColor hex = s.GetColor("hex", TColor());
    EXPECT_FLOAT_EQ(hex.r, 1.0f);
    EXPECT_NEAR(hex.a, 128 / 255.0f, 1e-6);
    EXPECT_FLOAT_EQ(s.GetColor("word", TColor(0.25f, 0, 0, 1)).r, 0.25f);
}

TEST_F(WindowTest, ModalsDrawBottomFirstAndHiddenWindowsNotAtAll) {
    ASSERT_TRUE(h.RunLua("DoModal('colours.lua')"));
    h.Advance(16);
    EXPECT_NE(h.Pixel(50, 50), 0xFF000000u) << "the plate is drawn";
    EXPECT_EQ(h.Pixel(250, 50), 0xFF000000u) << "a hidden window draws nothing";
    unsigned plate = h.Pixel(50, 50);
    // A modal on top draws over the one below: a popup plate at the same place.
    ASSERT_TRUE(h.RunLua("DoModal('popup.lua')"));
    TButton* on = static_cast<TButton*>(h.Manager()->CreateWindowOfType("Button"));
    on->SetWindowRect(TRect(-200, -150, -100, -50));  // screen 0..100, 0..100 inside the popup at (200, 150)
    on->SetOn(true);
    h.Top()->AdoptChild(on);
    h.Advance(16);
    EXPECT_NE(h.Pixel(50, 50), plate) << "the lit plate of the top modal covers the one below";
    ASSERT_TRUE(h.RunLua("PopModal()"));
    h.Advance(16);
    EXPECT_EQ(h.Pixel(50, 50), plate);
}

TEST_F(WindowTest, HoverFollowsTheMoveAndTheOldWindowHearsItLeft) {
    ASSERT_TRUE(h.RunLua("DoModal('colours.lua')"));
    gProbeLog.clear();
    h.MouseMove(415, 415);
    EXPECT_TRUE(Logged("hoverchild:hover 415,415"));
    EXPECT_FALSE(Logged("hoverme:hover 415,415")) << "the child answered";
    h.MouseMove(450, 450);
    EXPECT_TRUE(Logged("hoverchild:leave"));
    EXPECT_TRUE(Logged("hoverme:hover 450,450"));
    gProbeLog.clear();
    h.MouseMove(10, 10);
    EXPECT_TRUE(Logged("hoverme:leave"));
}

TEST_F(WindowTest, UnnamedModalIsNamedAfterItsLayout) {
    ASSERT_TRUE(h.RunLua("DoModal('unnamed.lua')"));
    EXPECT_EQ(h.TopName(), "unnamed");
    EXPECT_EQ(h.Top()->GetLayoutPath(), "unnamed.lua");
}

// A window whose destructor destroys another window that is going away with it
// (a sibling, a sibling's child, a window of the modal below and, from there, one
// on the screen root): each is deleted once, whether the screen is popped or the
// whole framework is taken down.
TEST(WindowTeardown, AWindowDestroyingANeighbourFromItsDestructorLeavesOneDeletionEach) {
    struct Counted : public TWindow {
        explicit Counted(int* deaths) : mDeaths(deaths) {}
        ~Counted() override { ++*mDeaths; }
        int* mDeaths;
    };
    struct Cleaner : public Counted {
        using Counted::Counted;
        ~Cleaner() override {
            if (mOther) mOther->Destroy();
        }
        TWindow* mOther = nullptr;
    };
    for (bool pop : {true, false}) {
        int deaths = 0;
        {
            BwHarness h({DUNEHOLD_TEST_DATA_DIR "/bwlib/ui"});
            // Below the screen: a window whose destructor destroys one on the screen root.
            ASSERT_TRUE(h.RunLua("DoModal('unnamed.lua')"));
            Cleaner* below = new Cleaner(&deaths);
            Counted* onScreen = new Counted(&deaths);
            h.Top()->AdoptChild(below);
            h.Manager()->GetScreenWindow()->AdoptChild(onScreen);
            below->mOther = onScreen;
            ASSERT_TRUE(h.RunLua("DoModal('unnamed.lua')"));
            Cleaner* first = new Cleaner(&deaths);
            Cleaner* second = new Cleaner(&deaths);
            Counted* panel = new Counted(&deaths);
            Counted* inner = new Counted(&deaths);
            h.Top()->AdoptChild(first);
            h.Top()->AdoptChild(second);
            h.Top()->AdoptChild(panel);
            panel->AdoptChild(inner);
            first->mOther = second;  // a later sibling
            second->mOther = inner;  // a later sibling's child
            panel->AdoptChild(new Cleaner(&deaths));
            static_cast<Cleaner*>(panel->GetChildren().back())->mOther = below;  // a window of the modal below
            if (pop) {
                ASSERT_TRUE(h.RunLua("PopModal()"));
                EXPECT_EQ(deaths, 7) << "popped";
            }
        }
        EXPECT_EQ(deaths, 7) << (pop ? "popped" : "taken down with the framework");
    }
}

}  // namespace
