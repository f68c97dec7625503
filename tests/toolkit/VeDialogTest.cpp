/*
 * Tests the dialog stack and the pop-up that opens a window, both driven by hand in 16 ms steps.
 * Dialogs that log their calls are pushed onto the stack, and the fixture sends every game message
 * first to the test's handler and then back to the stack, so a pop-out finishes through the
 * message it sends itself. The stack deletes the dialogs it is given, which is why the tests look
 * for a log entry rather than touch a dialog that may be gone. The pop-up is not on the stack, so
 * its tests update it and pass messages to it directly.
 */
#include "ToolkitFixture.h"

#include "TestPictures.h"
#include "toolkit/VeDialog.h"
#include "toolkit/VeDialogMgr.h"
#include "toolkit/VePopupDialog.h"

namespace {

const unsigned kFrame = 16;

// A dialog that writes what happens to it into a shared log. Its picture is
// missing on purpose: a dialog without one must still work.
class LogDialog : public VeDialog {
public:
    LogDialog(const str& name, std::vector<str>& log)
        : VeDialog("HiddenObject/Image/dialog_bg", "Missing/dialog", name, 400, 300), log(log)
    {
    }
    ~LogDialog() override { log.push_back(name + " deleted"); }
    void Update(int* dt) override
    {
        // Counted before the base class runs, so a test can tell which dialogs the stack updates.
        ++updates;
        VeDialog::Update(dt);
    }
    void Draw() override
    {
        log.push_back(name + " drawn");
        VeDialog::Draw();
    }
    bool OnKeyDown(int) override { return Note("key"); }
    bool OnKeyUp(int) override { return true; }
    bool OnMouseDown(TPoint) override { return Note("down"); }
    bool OnMouseMove(TPoint) override { return Note("move"); }
    bool OnMouseHover(TPoint) override { return Note("hover"); }
    bool OnMouseUp(TPoint) override { return Note("up"); }

    int updates = 0;

private:
    // Returning true marks the input as handled, and the tests expect the stack to pass that
    // result on.
    bool Note(const char* what)
    {
        log.push_back(name + " " + what);
        return true;
    }
    // A reference, because the destructor still writes to it: the log must outlive the dialog. The
    // fixture's log does, since TearDown destroys the stack before the fixture's members go.
    std::vector<str>& log;
};

class VeDialogTest : public ToolkitFixture {
protected:
    void SetUp() override
    {
        // The base class must go first: it destroys any earlier stack, so a pointer fetched before
        // it would be stale.
        ToolkitFixture::SetUp();
        stack = VeDialogMgr::GetInstance();
        // As a window does: every game message goes to the stack.
        onMessage = [this](const str& m) {
            // Sampled while the message is being sent. Checked only afterwards, the stack would
            // look empty even if the announcement had come too early.
            if (m == "allDialogsPoppedOut") emptyWhenAnnounced = stack->IsEmpty();
            // The handler runs before the stack sees the message, so a dialog pushed here is
            // already on top when the stack reacts.
            if (handler) handler(m);
            stack->BroadcastMessage(m);
        };
    }
    void Frames(unsigned ms)
    {
        // Rounds up to whole frames: Frames(1100) makes 69 updates, 1104 ms, enough to finish a
        // pop-in.
        for (unsigned t = 0; t < ms; t += kFrame) {
            // Set anew for each update because the stack receives a pointer and may change the
            // value.
            int dt = kFrame;
            stack->Update(&dt);
        }
    }
    bool Logged(const str& entry) const { return std::find(log.begin(), log.end(), entry) != log.end(); }

    VeDialogMgr* stack = nullptr;
    std::vector<str> log;
    std::function<void(const str&)> handler;
    bool emptyWhenAnnounced = false;
};

}  // namespace

TEST_F(VeDialogTest, DialogPopsInTakesTheMouseFirstPopsOutAndIsDeleted)
{
    // With no dialog open, input is reported as unhandled, so the screen below can use it.
    EXPECT_FALSE(stack->OnMouseDown(TPoint(10, 10)));
    EXPECT_FALSE(stack->OnKeyDown(27));

    LogDialog* pause = new LogDialog("pause", log);
    stack->Push(pause);
    EXPECT_TRUE(pause->IsAnimating());
    Frames(1100);
    EXPECT_FALSE(pause->IsAnimating());
    EXPECT_EQ(1, Count("dialogPopIn"));
    EXPECT_EQ(1, Count("pause_popInEffect"));

    struct Input { std::function<bool()> send; const char* logged; };
    const Input inputs[] = {
        {[&] { return stack->OnMouseDown(TPoint(400, 300)); }, "pause down"},
        {[&] { return stack->OnMouseMove(TPoint(401, 300)); }, "pause move"},
        {[&] { return stack->OnMouseHover(TPoint(401, 300)); }, "pause hover"},
        {[&] { return stack->OnMouseUp(TPoint(401, 300)); }, "pause up"},
        {[&] { return stack->OnKeyDown(27); }, "pause key"},
    };
    for (const Input& input : inputs) {
        EXPECT_TRUE(input.send()) << input.logged;
        EXPECT_TRUE(Logged(input.logged)) << input.logged;
    }

    // The pop-out lasts about 250 ms (to the frame its message comes in); the
    // dialog leaves at the update after.
    messages.clear();
    pause->PopOut();
    unsigned ms = 0;
    // The limit ends the loop if the dialog is never deleted; the time check below then fails
    // instead of the test hanging.
    while (!Logged("pause deleted") && ms < 2000) {
        Frames(kFrame);
        ms += kFrame;
    }
    EXPECT_NEAR(250, ms, 3 * kFrame);
    // The order is part of the check: the general message, the dialog's own one, and the
    // announcement last, once the dialog has left the stack.
    EXPECT_EQ((std::vector<str>{"dialogPopOut", "pause_popOutEffect", "allDialogsPoppedOut"}), messages);
    EXPECT_TRUE(emptyWhenAnnounced);
    EXPECT_TRUE(stack->IsEmpty());
    // An empty stack goes on being updated, and must not announce itself again each frame.
    Frames(100);
    EXPECT_EQ(1, Count("allDialogsPoppedOut"));
}

TEST_F(VeDialogTest, APushBetweenThePopAndTheNextUpdateKeepsTheNewDialog)
{
    LogDialog* pause = new LogDialog("pause", log);
    LogDialog* save = nullptr;
    stack->Push(pause);
    Frames(1100);
    // A handler of the same broadcast opens the next dialog at once.
    handler = [&](const str& m) {
        if (m == "pause_popOutEffect") {
            save = new LogDialog("save", log);
            // The new dialog now covers the one that is leaving. If the stack simply removed its
            // top entry, it would delete "save" and keep "pause".
            stack->Push(save);
        }
    };
    pause->PopOut();
    Frames(400);
    ASSERT_NE(nullptr, save);
    EXPECT_TRUE(Logged("pause deleted"));
    ASSERT_EQ(1, stack->GetCount());
    EXPECT_EQ(save, stack->GetTop());
    // One dialog replaced the other, so the stack was never empty and has nothing to announce.
    EXPECT_EQ(0, Count("allDialogsPoppedOut"));
    EXPECT_GT(save->updates, 0);
    EXPECT_FALSE(Logged("save deleted"));

    handler = nullptr;
    Frames(1100);
    save->PopOut();
    Frames(400);
    EXPECT_TRUE(Logged("save deleted"));
    EXPECT_EQ(1, Count("allDialogsPoppedOut"));
    EXPECT_TRUE(emptyWhenAnnounced);
}

TEST_F(VeDialogTest, OnlyTheTopDialogRunsButAllAreDrawnBottomFirst)
{
    LogDialog* lower = new LogDialog("lower", log);
    LogDialog* upper = new LogDialog("upper", log);
    stack->Push(lower);
    stack->Push(upper);
    Frames(160);
    EXPECT_EQ(0, lower->updates);
    // 160 ms are ten frames of 16 ms, all of them given to the upper dialog.
    EXPECT_EQ(10, upper->updates);
    EXPECT_TRUE(stack->OnMouseDown(TPoint(1, 1)));
    EXPECT_TRUE(Logged("upper down"));
    EXPECT_FALSE(Logged("lower down"));

    log.clear();
    stack->Draw();
    EXPECT_EQ((std::vector<str>{"lower drawn", "upper drawn"}), log);

    // The lower one asking to go leaves first; the upper one keeps running.
    lower->OnGameMessage(lower->GetPopOutEffectMsg());
    Frames(kFrame);
    EXPECT_TRUE(Logged("lower deleted"));
    EXPECT_EQ(upper, stack->GetTop());
    EXPECT_EQ(0, Count("allDialogsPoppedOut"));
}

TEST_F(VeDialogTest, CloseAllDeletesEveryDialogSilently)
{
    // Popping an empty stack changes nothing.
    stack->BeginPop();
    Frames(kFrame);

    for (const char* name : {"one", "two", "three"}) stack->Push(new LogDialog(name, log));
    stack->CloseAll();
    // CloseAll only requests the closing. The dialogs stay until the next update, so a dialog may
    // call it from its own code without being deleted under its feet.
    EXPECT_EQ(3, stack->GetCount());
    Frames(kFrame);
    EXPECT_TRUE(stack->IsEmpty());
    for (const char* gone : {"one deleted", "two deleted", "three deleted"}) EXPECT_TRUE(Logged(gone)) << gone;
    EXPECT_EQ(0, Count("allDialogsPoppedOut"));
}

TEST_F(VeDialogTest, PopupOpensItsWindowOncePerZoomIn)
{
    VeAssetMgr* cache = VeAssetMgr::GetInstance();
    cache->LoadTexture(TextureEntry("HiddenObject/Image/dialog_bg", true));
    cache->LoadTexture(TextureEntry("test/popup", false));
    // Loading first creates the cache entry, which Set then fills with a picture made in memory.
    cache->GetTexture("test/popup")->Set(MakePicture(200, 100, Opaque), "test/popup");

    VePopupDialog popup("menu", "test/popup", 400, 300, "Layouts/target.lua");
    handler = [&](const str& m) { popup.OnGameMessage(m); };
    auto frames = [&](unsigned ms) {
        for (unsigned t = 0; t < ms; t += kFrame) popup.Update(kFrame);
        // The harness gets one frame after the pop-up's updates, so that a window requested by
        // them is open when the test looks.
        harness->Advance(kFrame);
    };
    // The probe screen is already a modal window, so the counts are compared with this start
    // value.
    const int modals = harness->Manager()->GetModalCount();
    EXPECT_EQ(0.0f, popup.GetDialog().GetScaleX());
    EXPECT_EQ(0.0f, popup.GetDim().GetAlpha());

    // A close message before the window is open is ignored.
    popup.StartZoomIn();
    popup.OnGameMessage("dialogPopOut");
    // 150 ms round up to ten updates. The zoom-in is still running after them and done after the
    // next ten, 320 ms in all.
    frames(150);
    EXPECT_EQ(modals, harness->Manager()->GetModalCount());
    frames(150);
    EXPECT_EQ(1, Count("menudialogZoomIn"));
    EXPECT_EQ(1, Count("transparentBgFadeIn"));
    EXPECT_EQ(1.0f, popup.GetDialog().GetScaleX());
    EXPECT_EQ(1.0f, popup.GetDim().GetAlpha());
    EXPECT_EQ(modals + 1, harness->Manager()->GetModalCount());
    EXPECT_EQ("target", harness->TopName());
    EXPECT_FALSE(popup.IsClosing());
    // Further updates after the zoom-in must not open the window a second time.
    frames(500);
    EXPECT_EQ(modals + 1, harness->Manager()->GetModalCount());

    // The opened window closing zooms the pop-up out; its own end message and
    // later close messages change nothing.
    harness->RunLua("PopModal()");
    // These calls go straight to the pop-up and are not recorded in the fixture's messages, so the
    // count of 1 below comes from the pop-up's own sending.
    popup.OnGameMessage("dialogZoomOut");
    popup.OnGameMessage("dialogPopOut");
    frames(400);
    EXPECT_EQ(1, Count("dialogZoomOut"));
    EXPECT_EQ(1, Count("transparentBgFadeOut"));
    EXPECT_EQ(0.0f, popup.GetDialog().GetScaleX());
    EXPECT_EQ(0.0f, popup.GetDim().GetAlpha());
    EXPECT_TRUE(popup.IsClosing());

    // The same object can be used again: a new zoom-in sends its message a second time and reopens
    // the window.
    popup.StartZoomIn();
    frames(400);
    EXPECT_EQ(2, Count("menudialogZoomIn"));
    EXPECT_EQ("target", harness->TopName());
}

TEST_F(VeDialogTest, PopupWithoutTheCachedDimStillWorks)
{
    VePopupDialog popup("bare", "Missing/popup", 400, 300, "Layouts/target.lua");
    handler = [&](const str& m) { popup.OnGameMessage(m); };
    draw = [&] { popup.Draw(); };
    EXPECT_FALSE(popup.GetDim().GetSprite());
    popup.StartZoomIn();
    // Twenty frames are 320 ms, the same time the zoom-in needs with pictures; missing ones must
    // not stop the window from opening.
    for (int frame = 0; frame < 20; ++frame) popup.Update(kFrame);
    harness->Advance(kFrame);
    EXPECT_EQ("target", harness->TopName());
    EXPECT_EQ(0u, Pixel(400, 300) & 0xffffffu);
}
