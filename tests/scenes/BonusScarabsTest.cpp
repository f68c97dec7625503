// The bonus scarabs as data and in play: over the four chapters the scenes and
// hidden-object scenes hold enough of them for the sarcophagus's bonus game
// (35) with some to spare, each where a player sees and clicks it; the six
// scenes whose help points at a scarab hold one; a click takes a scarab and it
// stays taken on the next start. A screenshot of each module holding a scarab
// lands in <build>/scene-shots/scarabs/.
#include "ScenesFixture.h"

#include <filesystem>

#include "hog/HOGObject.h"
#include "hog/HogTypes.h"
#include "modules/ChatBubbleDialog.h"
#include "modules/InteractiveObjectMgr.h"
#include "modules/ModuleImgList.h"
#include "modules/SceneButtonMgr.h"

namespace {

// What the sarcophagus asks for the bonus game.
const int kBonusScarabs = 35;

// The comparisons are strict, so rectangles that only share an edge do not overlap: 0-10 beside
// 10-20 fails on 10 < 10. A scarab may therefore touch an exit or a button without being reported.
bool Overlap(const TRect& a, const TRect& b)
{
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

std::string Describe(const TRect& r)
{
    return std::to_string(r.left) + "," + std::to_string(r.top) + "-" + std::to_string(r.right) + "," +
           std::to_string(r.bottom);
}

// Integer division drops the half: left 101 and right 104 give 102.
TPoint Centre(const TRect& r) { return TPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2); }

// Keeps the entries of the level's display list that are hidden objects, scarabs and still active;
// the cast gives null for other pictures and drops them. The pointers are borrowed from the level,
// so the tests collect the list anew after a click, another scene or a restart.
std::vector<HOGObject*> Scarabs(ModuleContainer& module)
{
    std::vector<HOGObject*> scarabs;
    for (VeDisplayObject* slot : module.GetHogLevel().GetDisplayList()) {
        HOGObject* object = dynamic_cast<HOGObject*>(slot);
        if (object && object->IsScarabObj() && object->IsActive()) scarabs.push_back(object);
    }
    return scarabs;
}

class BonusScarabsTest : public ScenesFixture {
protected:
    // The fixture goes down first, so the kept home is deleted only after the game is shut down.
    // The error code keeps a failed removal from throwing out of the teardown.
    void TearDown() override
    {
        ScenesFixture::TearDown();
        std::error_code ignored;
        if (!keptHome.empty()) std::filesystem::remove_all(keptHome, ignored);
    }

    // Gives an empty name when no bubble is up, so a comparison fails with a message instead of
    // reading through null.
    str ActiveBubble()
    {
        ChatBubbleDialog* active = Module()->GetChatBubbles().GetActive();
        return active ? active->GetName() : str();
    }

    // Every way a press at the scarab could go elsewhere, as one message each.
    std::vector<std::string> Blockers(ModuleContainer& module, const HOGObject* scarab)
    {
        // Collects every reason instead of stopping at the first, so one run shows all that is
        // wrong with a scarab's place. An empty list means the press reaches it.
        std::vector<std::string> found;
        const TRect r = scarab->GetRect();
        // The scene ends at 500: a scarab whose bottom is exactly 500 still passes, 501 does not.
        if (r.bottom > 500) found.push_back("over the bottom bar");
        if (r.left < 0 || r.top < 0 || r.right > 800) found.push_back("off the screen");
        for (const NavRegion& exit : module.GetNavigation().GetRegions())
            if (Overlap(r, TRect(exit.x1, exit.y1, exit.x2, exit.y2)))
                found.push_back("on the exit to " + exit.targetModuleName.std());
        for (SceneButton* button : module.GetSceneButtons().GetButtons())
            if (Overlap(r, button->GetRect())) found.push_back("under the button of " + button->GetName().std());
        for (InteractiveObject* object : module.GetInteractiveObjects().GetObjects())
            if (Overlap(r, object->GetRect())) found.push_back("under the object " + object->GetName().std());
        for (ModuleImg* image : module.GetImages().GetImages())
            if (Overlap(r, image->GetRect())) found.push_back("under the image " + image->GetName().std());
        // Other pictures of the level: a full-screen layer is the scene itself.
        for (VeDisplayObject* slot : module.GetHogLevel().GetDisplayList()) {
            VeImage* other = dynamic_cast<VeImage*>(slot);
            // The scarab is in the same display list and would overlap itself, so it is skipped,
            // as are layers 800 or wider, which cover every scarab.
            if (!other || other == scarab || other->GetRect().GetWidth() >= 800) continue;
            if (Overlap(r, other->GetRect())) found.push_back("on the object " + other->GetName().std());
        }
        const TPoint at = Centre(r);
        // A free rectangle is not enough, since the tests click the centre: the scarab itself has
        // to answer a hit there.
        if (!scarab->HitTest(at.x, at.y, 150)) found.push_back("not solid at its centre");
        return found;
    }

    // Father's chest takes its key: the tent's help no longer points at it.
    void OpenTheChest()
    {
        // The key must be in the bar before it can be picked up, and carried before the click at
        // the chest's fixed place. This fits the tent scene only.
        GiveItem("spareKey");
        PickUp("spareKey");
        h->Click(590, 370);
        h->Advance(1500);
        CloseBubbles();
        // A failed ASSERT leaves just this helper; the calling test goes on.
        ASSERT_FALSE(Module()->GetInteractiveObjects().AnyActive());
    }

    // Sends the help message through Lua and gives the bubble 50 ms to come up, so ActiveBubble()
    // can be read right after.
    void AskForHelp()
    {
        h->RunLua("SendGameMessage('help')");
        h->Advance(50);
    }

    // Empty unless a test sets it. As a member it is still removed when an ASSERT ends the test
    // early.
    std::string keptHome;
};

TEST_F(BonusScarabsTest, TheChaptersHoldEnoughScarabsEachInClearView)
{
    const std::filesystem::path shots = std::filesystem::path(DUNEHOLD_GEN_DIR).parent_path() / "scene-shots" / "scarabs";
    std::filesystem::create_directories(shots);
    ModuleRegistry& registry = ModuleRegistry::GetInstance();
    int total = 0;
    for (int chapter = 1; chapter <= 4; ++chapter) {
        registry.SelectChapter(chapter);
        VeAssetMgr::GetInstance()->SetChapter(chapter);
        int inChapter = 0;
        for (const auto& entry : registry.GetCurrentModules()) {
            const str& name = entry.first;
            const int type = entry.second.type;
            // Only scene screens and hidden-object scenes count towards the bonus; a scarab in a
            // module of another type would not be found here.
            if (type != ModuleRecord::SCREEN && type != ModuleRecord::HOG) continue;
            if (name == "LoadingBarWindow") continue;
            SCOPED_TRACE(name.c_str());
            Open(name);
            ModuleContainer* module = Module();
            // This has to be an ASSERT: the module is dereferenced just below, and a wrong window
            // on top would have its scarabs counted under this name.
            ASSERT_TRUE(module != nullptr && h->TopName() == name) << "the module does not open";
            const std::vector<HOGObject*> scarabs = Scarabs(*module);
            for (const HOGObject* scarab : scarabs)
                for (const std::string& blocker : Blockers(*module, scarab))
                    ADD_FAILURE() << "the scarab " << scarab->GetName().c_str() << " at "
                                  << Describe(scarab->GetRect()) << " lies " << blocker;
            inChapter += static_cast<int>(scarabs.size());
            CloseBubbles();
            h->MouseMove(400, 560);  // over the bar, away from exits and objects
            h->Advance(50);
            if (!scarabs.empty()) {
                EXPECT_TRUE(h->Screenshot((shots / (name.std() + ".png")).string()));
            }
        }
        // Five in each chapter make only 20, so this check spreads the scarabs and the total below
        // is still needed.
        EXPECT_GE(inChapter, 5) << "chapter " << chapter << " hides only " << inChapter << " scarabs";
        total += inChapter;
    }
    // At least 37 have to exist, so a player can miss two and still reach the bonus game.
    EXPECT_GE(total, kBonusScarabs + 2) << "the bonus game asks for " << kBonusScarabs << ", with a few to spare";
}

TEST_F(BonusScarabsTest, TheScenesWhoseHelpPointsAtAScarabHoldOne)
{
    struct Case {
        int chapter;
        const char* scene;
    } cases[] = {{1, "TentInterior2Scene"}, {2, "TombMaze37"}, {2, "TombMaze39"},
                 {2, "TombMaze41"},         {2, "TombMaze47"}, {3, "HieroglyphicRoomScene"}};
    // The chapter is selected before each scene is opened, as the cases span three of them.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        ModuleRegistry::GetInstance().SelectChapter(c.chapter);
        Open(c.scene);
        CloseBubbles();
        EXPECT_FALSE(Scarabs(*Module()).empty());
        // An object still waiting for its item would take the help bubble first. OpenTheChest()
        // knows only the tent's chest, so a new case with another waiting object needs its own
        // step here.
        if (Module()->GetInteractiveObjects().AnyActive()) OpenTheChest();
        AskForHelp();
        EXPECT_EQ(ActiveBubble(), str(c.scene) + "_scarabHelp");
        CloseBubbles();
    }
}

TEST_F(BonusScarabsTest, AClickTakesAScarabAndTheNextStartDoesNotShowItAgain)
{
    // The fixture has already started a game; it must be down before another is booted on a home
    // that outlives the restart.
    ShutDown();
    keptHome = BwHarness::MakeTempHome();
    Boot(keptHome);
    Open("TentInterior2Scene");
    CloseBubbles();
    OpenTheChest();
    std::vector<HOGObject*> scarabs = Scarabs(*Module());
    // Exactly one is required, because the checks after the click expect none to be left.
    ASSERT_EQ(scarabs.size(), 1u);
    // The point is copied out before the click, so the scarab's pointer is not needed once it has
    // been taken.
    const TPoint at = Centre(scarabs[0]->GetRect());
    // Only the difference is compared, so points gained before this, such as for the chest, do not
    // matter.
    const int scoreBefore = Score();
    h->Click(at.x, at.y);
    h->Advance(2600);  // its pop and flight
    EXPECT_EQ(ScoreKeeper::GetInstance().GetScarabs(), 1);
    EXPECT_EQ(Score(), scoreBefore + 10) << "a scarab's bonus";
    EXPECT_EQ(h->TopName(), "TentInterior2Scene") << "the press went to the scarab only";
    EXPECT_TRUE(Scarabs(*Module()).empty());
    AskForHelp();
    EXPECT_EQ(ActiveBubble(), "TentInterior2Scene_help") << "no scarab is left to point at";
    CloseBubbles();
    // The game is told to quit before it is shut down, and the second start then has only the kept
    // home to go by.
    h->RunLua("SendGameMessage('quit')");
    ShutDown();

    Boot(keptHome);
    Open("TentInterior2Scene");
    CloseBubbles();
    EXPECT_TRUE(Scarabs(*Module()).empty()) << "the scarab came back";
    ScoreKeeper::GetInstance().LoadScarabs();
    EXPECT_EQ(ScoreKeeper::GetInstance().GetScarabs(), 1);
    // The ten points are there once: the restart neither loses them nor adds them again.
    EXPECT_EQ(Score(), scoreBefore + 10);
}

}  // namespace
