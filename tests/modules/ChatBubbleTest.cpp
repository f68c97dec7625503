#include "ModulesFixture.h"

#include <algorithm>
#include <memory>
#include <string>

#include "bwlib/text.h"
#include "bwlib/xml.h"
#include "core/SaveGameData.h"
#include "modules/ChatBubbleDialog.h"
#include "modules/ChatBubbleMgr.h"
#include "modules/Bubble.h"
#include "modules/NavigationMgr.h"
#include "toolkit/VeImage.h"
#include "toolkit/VeScreenFader.h"

namespace {

// The centre of the bubble button of a bubble at (400, 300): the button's
// 120 x 40 picture has its top-left corner at (547, 347).
const TPoint kButton(607, 367);

class ChatBubbleTest : public ModulesFixture {
protected:
    void SetUp() override
    {
        ModulesFixture::SetUp();
        // Buttons take their pictures and sounds from the cache only, as the main
        // menu leaves them there.
        for (const char* p : {"HiddenObject/UI/Button/pausebuttonnormal", "HiddenObject/UI/Button/pausebuttonmouseover",
                              "HiddenObject/UI/Button/pausebuttonclick"})
            VeAssetMgr::GetInstance()->LoadTexture(TextureEntry(p, true));
        VeAssetMgr::GetInstance()->LoadSound(SoundEntry("HiddenObject/Audio/Sfx/buttonclick.ogg", true, true));
        ModuleRegistry::GetInstance().SelectChapter(1);
        level.ParseFile("Levels/bubbles.xml");
        bubbles.reset(new ChatBubbleMgr());
        bubbles->Load(level.GetChild("Level"));
    }
    void TearDown() override
    {
        bubbles.reset();
        ModulesFixture::TearDown();
    }

    // Hands every recorded game message around as a module window does: registry,
    // dialog stack, bubbles, navigation, bubbles again. Messages sent meanwhile
    // follow. Returns every message handled.
    std::vector<std::string> Deliver(NavigationMgr* nav, VeScreenFader* fader)
    {
        std::vector<std::string> all;
        for (std::vector<std::string> batch = Messages(); !batch.empty(); batch = Messages()) {
            for (const std::string& m : batch) {
                all.push_back(m);
                if (fader) ModuleRegistry::GetInstance().OnGameMessage(m, fader->GetFadeInMsg(), Module());
                VeDialogMgr::GetInstance()->BroadcastMessage(m);
                bubbles->OnGameMessage(m, fader, nav);
                if (nav) nav->OnGameMessage(m);
                bubbles->OnGameMessage(m, fader, nav);
            }
        }
        return all;
    }
    // Runs the dialog stack (and a fader) for ms milliseconds of 16 ms frames.
    std::vector<std::string> Run(int ms, NavigationMgr* nav = nullptr, VeScreenFader* fader = nullptr)
    {
        std::vector<std::string> all;
        for (int t = 0; t < ms; t += 16) {
            int dt = 16;
            VeDialogMgr::GetInstance()->Update(&dt);
            if (fader) fader->Update(2 * dt);
            for (const std::string& m : Deliver(nav, fader)) all.push_back(m);
        }
        return all;
    }
    void Press(TPoint at = kButton)
    {
        VeDialogMgr::GetInstance()->OnMouseMove(at);
        VeDialogMgr::GetInstance()->OnMouseDown(at);
        VeDialogMgr::GetInstance()->OnMouseUp(at);
    }
    // The registry only asks whether a module called.
    ModuleContainer* Module() { return reinterpret_cast<ModuleContainer*>(this); }
    static int Count(const std::vector<std::string>& list, const std::string& what)
    {
        return static_cast<int>(std::count(list.begin(), list.end(), what));
    }
    // Shows the bubble, lets it pop in, and presses "more"/"ok" until it is gone.
    std::vector<std::string> ShowAndClose(const str& name, NavigationMgr* nav = nullptr,
                                          VeScreenFader* fader = nullptr)
    {
        EXPECT_TRUE(bubbles->Show(name)) << name.c_str();
        std::vector<std::string> all = Run(400, nav, fader);
        for (int presses = 0; presses < 5 && !VeDialogMgr::GetInstance()->IsEmpty(); ++presses) {
            Press();
            for (const std::string& m : Run(400, nav, fader)) all.push_back(m);
        }
        EXPECT_TRUE(VeDialogMgr::GetInstance()->IsEmpty()) << name.c_str();
        return all;
    }

    TXmlNode level;
    std::unique_ptr<ChatBubbleMgr> bubbles;
};

}  // namespace

TEST_F(ChatBubbleTest, PagesThroughItsTextsWithMoreThenOk)
{
    struct Case { const char* name; std::vector<const char*> texts; std::vector<const char*> labels; };
    const Case cases[] = {
        {"three", {"First page.", "Second page.", "Third page."}, {"more", "more", "ok"}},
        {"one", {"Only page."}, {"ok"}},
        {"empty", {""}, {"ok"}},  // no pages in the data: one empty page
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(bubbles->Show(c.name));
        EXPECT_TRUE(bubbles->IsBubbleActive());
        ChatBubbleDialog* shown = bubbles->GetActive();
        ASSERT_TRUE(shown != nullptr);
        EXPECT_EQ(shown, VeDialogMgr::GetInstance()->GetTop());
        EXPECT_EQ(1, Count(Run(400), "chatBubbleActive"));
        for (size_t page = 0; page < c.texts.size(); ++page) {
            EXPECT_EQ(static_cast<int>(page), shown->GetPage());
            EXPECT_EQ(c.texts[page], shown->GetLabel().GetText());
            EXPECT_EQ(c.labels[page], shown->GetButton().GetLabelText());
            Press();
            Run(16);
        }
        // The last press pops the bubble out; the stack then deletes it.
        std::vector<std::string> after = Run(400);
        EXPECT_EQ(1, Count(after, std::string(c.name) + "_popOutEffect"));
        EXPECT_EQ(1, Count(after, "allDialogsPoppedOut"));
        EXPECT_TRUE(VeDialogMgr::GetInstance()->IsEmpty());
        EXPECT_FALSE(bubbles->IsBubbleActive());
        EXPECT_TRUE(bubbles->GetActive() == nullptr);
        EXPECT_TRUE(bubbles->Contains(c.name));  // the template stays for another showing
    }
}

TEST_F(ChatBubbleTest, PortraitsAreFittedAndMissingOnesAreHarmless)
{
    ASSERT_TRUE(bubbles->Show("three"));
    ChatBubbleDialog* shown = bubbles->GetActive();
    Run(400);
    // Page 1: the 60 x 72 portrait is brought to a height of 65, keeping its shape.
    ASSERT_TRUE(shown->GetPortrait() != nullptr);
    EXPECT_FLOAT_EQ(65.0f, shown->GetPortrait()->GetScaledHeight());
    EXPECT_NEAR(60.0f * 65 / 72, shown->GetPortrait()->GetScaledWidth(), 0.01);
    EXPECT_EQ(TVec2(400 - 205, 300 - 25), shown->GetPortrait()->GetPosition());
    Press();
    Run(16);
    EXPECT_TRUE(shown->GetPortrait() == nullptr);  // page 2 has none
    Press();
    Run(16);
    ASSERT_TRUE(shown->GetPortrait() != nullptr);  // page 3's picture is missing
    EXPECT_EQ(0.0f, shown->GetPortrait()->GetScaledHeight());
    shown->Draw();
}

TEST_F(ChatBubbleTest, TheTextStaysInsideTheBubble)
{
    // Pages with and without a portrait, short and long: the test bubble and the
    // opening bubble of the camp, whose portraits come with two lines of text.
    TXmlNode camp;
    camp.ParseFile("Modules/Chapter1/CampWideViewScene/Data/level.xml");
    ChatBubbleMgr story;
    story.Load(camp.GetChild("Level"));
    struct Case { ChatBubbleMgr* owner; const char* name; };
    for (const Case& c : {Case{bubbles.get(), "three"}, Case{&story, "screenStart_CampWideViewScene"}}) {
        ASSERT_TRUE(c.owner->Show(c.name)) << c.name;
        ChatBubbleDialog* shown = c.owner->GetActive();
        Run(400);
        for (int page = 0; page < shown->GetPageCount(); ++page) {
            SCOPED_TRACE(std::string(c.name) + " page " + std::to_string(page));
            if (page > 0) {
                Press();
                Run(16);
            }
            ASSERT_EQ(page, shown->GetPage());
            const VeTextLabel& label = shown->GetLabel();
            float textW = static_cast<float>(label.GetSprite()->GetTextWidth());
            float textH = static_cast<float>(label.GetTextHeight());
            ASSERT_GT(textH, 0.0f);
            // The label's position is the middle of its lines (the text sprite centres them).
            TVec2 middle = label.GetPosition();
            // The bubble at (400, 300) is its 580 x 200 picture.
            EXPECT_GE(middle.y - textH / 2, 300 - 100);
            EXPECT_LE(middle.y + textH / 2, 300 + 100);
            EXPECT_GE(middle.x - textW / 2, 400 - 290);
            EXPECT_LE(middle.x + textW / 2, 400 + 290);
        }
        Press();
        Run(400);
        ASSERT_TRUE(VeDialogMgr::GetInstance()->IsEmpty());
    }
}

TEST_F(ChatBubbleTest, InputWhileShownStaysWithTheBubble)
{
    ASSERT_TRUE(bubbles->Show("three"));
    ChatBubbleDialog* shown = bubbles->GetActive();
    Messages();
    // Keys are swallowed (Escape opens no pause dialog under a bubble), and a
    // release during the pop-in does nothing.
    EXPECT_TRUE(VeDialogMgr::GetInstance()->OnKeyDown(27));
    EXPECT_TRUE(shown->OnKeyUp(27));
    EXPECT_TRUE(VeDialogMgr::GetInstance()->OnMouseHover(TPoint(10, 10)));
    EXPECT_TRUE(VeDialogMgr::GetInstance()->OnMouseDown(TPoint(10, 10)));
    Press();
    EXPECT_TRUE(Messages().empty());
    Run(400);
    Press();
    EXPECT_EQ(std::vector<std::string>{"chatDialogButtonPress"}, Messages());
}

TEST_F(ChatBubbleTest, OnlyTheTopBubbleAnswersItsButton)
{
    ASSERT_TRUE(bubbles->Show("three"));
    ChatBubbleDialog* below = bubbles->GetActive();
    Run(400);
    ASSERT_TRUE(bubbles->Show("one"));
    Run(400);
    EXPECT_EQ(2, VeDialogMgr::GetInstance()->GetCount());
    Press();  // "ok" of the top bubble
    Run(400);
    EXPECT_EQ(1, VeDialogMgr::GetInstance()->GetCount());
    EXPECT_EQ(below, VeDialogMgr::GetInstance()->GetTop());
    EXPECT_EQ(0, below->GetPage());
    EXPECT_EQ("First page.", below->GetLabel().GetText());
}

TEST_F(ChatBubbleTest, OnceBubblesAreShownOncePerPlayer)
{
    EXPECT_FALSE(bubbles->WasShown("seenOnce"));
    ShowAndClose("seenOnce");
    EXPECT_EQ(1, Prefs().GetInt("seenOnce0", 0, 0));  // bubble name + player index
    EXPECT_TRUE(bubbles->WasShown("seenOnce"));
    EXPECT_FALSE(bubbles->Show("seenOnce"));
    EXPECT_TRUE(VeDialogMgr::GetInstance()->IsEmpty());

    // The next visit does not even load it, and a restart remembers.
    Restart();
    ChatBubbleMgr again;
    again.Load(level.GetChild("Level"));
    EXPECT_FALSE(again.Contains("seenOnce"));
    EXPECT_TRUE(again.Contains("one"));

    // Another player meets it for the first time.
    users->SetCurrentUser(1, false);
    ChatBubbleMgr other;
    other.Load(level.GetChild("Level"));
    EXPECT_TRUE(other.Contains("seenOnce"));
    EXPECT_TRUE(other.Show("seenOnce"));

    // A seen mark refuses a bubble of that name even when it is not a once bubble.
    other.MarkBubbleShown("one", 1);
    EXPECT_EQ(1, Prefs().GetInt("one1", 0, 1));
    EXPECT_TRUE(other.Contains("one"));
    EXPECT_FALSE(other.Show("one"));

    // Bubbles that are not once come back every time.
    users->SetCurrentUser(0, false);
    ShowAndClose("one");
    ShowAndClose("one");
    EXPECT_EQ(0, Prefs().GetInt("one0", 0, 0));
}

TEST_F(ChatBubbleTest, ABubbleClosedWithAllDialogsLeavesNothingBehind)
{
    // Leaving for the main menu closes every dialog at once, without pop-outs.
    ASSERT_TRUE(bubbles->Show("toHill"));
    Run(400);
    VeDialogMgr::GetInstance()->CloseAll();
    Run(16);
    EXPECT_TRUE(VeDialogMgr::GetInstance()->IsEmpty());
    EXPECT_TRUE(bubbles->GetActive() == nullptr);
    NavigationMgr nav;
    VeScreenFader fader("moduleContainerFader");
    bubbles->OnGameMessage("save", &fader, &nav);
    bubbles->OnGameMessage("toHill_popOutEffect", nullptr, nullptr);
    EXPECT_FALSE(fader.IsFading());
}

TEST_F(ChatBubbleTest, MissingSectionsAndNamesShowNothing)
{
    TXmlNode other;
    other.ParseFile("Levels/nobubbles.xml");
    ChatBubbleMgr none;
    none.Load(nullptr);
    none.Load(other.GetChild("Level"));
    none.Load(other.GetChild("NoSuchRoot"));
    EXPECT_TRUE(none.GetLinks().empty());
    EXPECT_FALSE(none.Show("three"));
    EXPECT_FALSE(bubbles->Show("noSuchBubble"));
    EXPECT_TRUE(Messages().empty());
    EXPECT_TRUE(VeDialogMgr::GetInstance()->IsEmpty());
    EXPECT_FALSE(bubbles->IsBubbleActive());
}

TEST_F(ChatBubbleTest, ABubbleLeadsToItsTargetModuleOnce)
{
    ASSERT_TRUE(wm->DoModal("Modules/Layouts/Camp.lua"));
    NavigationMgr nav;
    VeScreenFader fader("moduleContainerFader");

    std::vector<std::string> all = ShowAndClose("toHill", &nav, &fader);
    // The pop-out message reached the bubbles twice; the switch happened once.
    EXPECT_EQ(1, Count(all, "toHill_popOutEffect"));
    EXPECT_EQ(1, Count(all, "save"));
    EXPECT_EQ(0, Count(all, "moveToNextChapter"));  // "0" is no chapter
    for (const std::string& m : Run(1000, &nav, &fader)) all.push_back(m);
    EXPECT_EQ(1, Count(all, "screenFadeIn_moduleContainerFader"));
    EXPECT_EQ("Hill", TopModal());
    EXPECT_EQ("Hill", wm->GetScript()->GetGlobalString("hiddenObjGameName"));
}

TEST_F(ChatBubbleTest, ABubbleLeadsThroughTheLoadingScreenToAnotherChapter)
{
    ASSERT_TRUE(wm->DoModal("Modules/Layouts/Camp.lua"));
    NavigationMgr nav;
    VeScreenFader fader("moduleContainerFader");

    std::vector<std::string> all = ShowAndClose("toMaze", &nav, &fader);
    // The module saves everything first ("moveToNextChapter"), then the switch saves.
    auto next = std::find(all.begin(), all.end(), "moveToNextChapter");
    ASSERT_TRUE(next != all.end());
    EXPECT_TRUE(std::find(next, all.end(), "save") != all.end());
    EXPECT_EQ(2, VeAssetMgr::GetInstance()->GetChapter());
    EXPECT_EQ("Maze", VeAssetMgr::GetInstance()->GetNextModule());
    EXPECT_EQ(2, Prefs().GetInt("currentScreenNum", 0, 0));
    EXPECT_EQ("Maze", Prefs().GetStr("currentScreenName", "", 0));
    Run(1000, &nav, &fader);
    EXPECT_EQ("LoadingBarWindow", TopModal());
}

TEST_F(ChatBubbleTest, TargetsNeedTheModulesNavigationAndFader)
{
    ASSERT_TRUE(wm->DoModal("Modules/Layouts/Camp.lua"));
    NavigationMgr nav;
    VeScreenFader moduleFader("moduleContainerFader");
    VeScreenFader menuFader("mainMenuFader");

    struct Case { const char* what; NavigationMgr* nav; VeScreenFader* fader; };
    const Case cases[] = {
        {"no navigation (main menu, pause dialog)", nullptr, &moduleFader},
        {"a fader nobody fades to black for the module", &nav, &menuFader},
        {"no fader", &nav, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const char* bubble : {"toHill", "toMaze"}) {
            std::vector<std::string> all = ShowAndClose(bubble, c.nav, c.fader);
            EXPECT_EQ(0, Count(all, "save")) << bubble;
            EXPECT_EQ(0, Count(all, "moveToNextChapter")) << bubble;
        }
        EXPECT_FALSE(moduleFader.IsFading());
        EXPECT_EQ(1, VeAssetMgr::GetInstance()->GetChapter());
        EXPECT_EQ("Camp", TopModal());
    }
}

TEST_F(ChatBubbleTest, TheHostWindowTypeIsAPlainWindow)
{
    TWindow* window = Bubble::Create();
    EXPECT_EQ("Bubble", window->GetTypeName());
    EXPECT_TRUE(window->IsKindOf(Bubble::GetFactory()));
    EXPECT_TRUE(window->IsKindOf(TWindow::ClassId()));
    EXPECT_FALSE(window->IsKindOf(TModalWindow::ClassId()));
    delete window;
}
