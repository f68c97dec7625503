// Items used on a scene's objects: the right item on the right object scores,
// reveals what changed and completes the scene; anything else goes back to the
// bar with its sound. Also the scene's own bubbles and its scene buttons.
#include "ScenesFixture.h"

#include <filesystem>

#include "bwlib/sound.h"
#include "modules/ChatBubbleDialog.h"
#include "toolkit/VeLoadableAsset.h"

namespace {

const TPoint kCamel(610, 385);
const TPoint kSand(400, 450);
const TPoint kCampExit(760, 300);

class SceneItemsTest : public ScenesFixture {
protected:
    int WrongSounds()
    {
        VeSound* sound = VeAssetMgr::GetInstance()->GetSound("HiddenObject/Audio/Sfx/object_wrong.ogg");
        return sound && sound->GetSound() ? sound->GetSound()->GetPlayCount() : -1;
    }
    str ActiveBubble()
    {
        ChatBubbleDialog* active = Module()->GetChatBubbles().GetActive();
        return active ? active->GetName() : str();
    }
};

TEST_F(SceneItemsTest, TheRightItemOnTheRightObjectScoresRevealsAndCompletesTheScene)
{
    struct Case {
        const char* item;
        TPoint at;
        bool placed;
    } cases[] = {
        {"spareKey", kCamel, false},  // an item the camel does not take
        {"dates", kSand, false},      // the right item, next to the camel
        {"dates", kCamel, true},
    };
    GiveItem("dates");
    GiveItem("spareKey");
    Open("CampWideViewScene");
    CloseBubbles();
    ModuleContainer* camp = Module();
    InteractiveObject* camel = camp->GetInteractiveObjects().GetObjects().at(0);
    const int scoreBefore = Score();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.item) + (c.placed ? " placed" : " returned"));
        const int wrong = WrongSounds();
        PickUp(c.item);
        ASSERT_EQ(VeCursorMgr::GetInstance()->GetObjectName(), c.item);
        h->Click(c.at.x, c.at.y);
        EXPECT_FALSE(VeCursorMgr::GetInstance()->HasObject());
        EXPECT_EQ(Bar()->HasItem(c.item), !c.placed);
        EXPECT_EQ(WrongSounds(), c.placed ? wrong : wrong + 1);
        EXPECT_EQ(camel->IsActive(), !c.placed);
        EXPECT_EQ(Score(), scoreBefore + (c.placed ? 20 : 0));
    }
    // The object's delay, then its results.
    EXPECT_FALSE(camp->GetImages().GetImages().at(0)->IsVisible());
    h->Advance(700);
    EXPECT_TRUE(camp->GetImages().GetImages().at(0)->IsVisible()) << "camelAside is not shown";
    EXPECT_TRUE(ModuleRegistry::GetInstance().IsCompleted("CampWideViewScene"));
    EXPECT_EQ(ActiveBubble(), "CampWideViewScene_intObj_completed");
    EXPECT_TRUE(camp->GetNavigation().GetRegions().empty()) << "the exits wait for the bubble";

    CloseBubbles();
    ASSERT_EQ(camp->GetNavigation().GetRegions().size(), 1u);
    EXPECT_FALSE(camp->GetNavigation().GetRegions()[0].isLocked);
    h->Click(kCampExit.x, kCampExit.y);
    h->Advance(1500);
    EXPECT_EQ(h->TopName(), "DesertPathForkScene");
}

TEST_F(SceneItemsTest, AClickOnAnObjectWithoutAnItemShowsItsHint)
{
    Open("CampWideViewScene");
    CloseBubbles();
    h->Click(kCamel.x, kCamel.y);
    h->Advance(50);
    EXPECT_EQ(ActiveBubble(), "CampWideViewScene_camelHint");
}

TEST_F(SceneItemsTest, TheSceneChoosesItsOpeningAndHelpBubbles)
{
    // First visit: the once-only opening; later visits the other one.
    Open("DesertPathForkScene");
    EXPECT_EQ(ActiveBubble(), "screenStart_DesertPathForkScene");
    CloseBubbles();
    Open("DesertHillScene");
    CloseBubbles();
    Open("DesertPathForkScene");
    EXPECT_EQ(ActiveBubble(), "screenStart1_DesertPathForkScene");
    CloseBubbles();

    // Help: the object hint while an object waits for its item, else the scene's help.
    struct Case {
        const char* scene;
        const char* bubble;
    } cases[] = {{"CampWideViewScene", "CampWideViewScene_helpIntObj"}, {"DesertHillScene", "DesertHillScene_help"}};
    for (const Case& c : cases) {
        Open(c.scene);
        CloseBubbles();
        h->RunLua("SendGameMessage('help')");
        h->Advance(50);
        EXPECT_EQ(ActiveBubble(), c.bubble);
        CloseBubbles();
    }
}

TEST_F(SceneItemsTest, ACompletedSceneGreetsWithItsCompletionAndOpensItsExits)
{
    ModuleRegistry::GetInstance().SetCompleted("CampWideViewScene");
    Open("CampWideViewScene");
    // The completion bubble comes in the frame after the start message, over the opening.
    ASSERT_EQ(Dialogs()->GetCount(), 2);
    EXPECT_EQ(ActiveBubble(), "CampWideViewScene_intObj_completed");
    EXPECT_FALSE(Module()->GetNavigation().GetRegions().at(0).isLocked);
    CloseBubbles();
    h->Click(kCampExit.x, kCampExit.y);
    h->Advance(1500);
    EXPECT_EQ(h->TopName(), "DesertPathForkScene");
}

TEST_F(SceneItemsTest, AButtonIntoAFinishedModuleIsInactive)
{
    struct Case {
        bool tentCompleted;
        const char* after;
    } cases[] = {{true, "CampWideViewScene"}, {false, "TentInterior2Scene"}};
    for (const Case& c : cases) {
        if (c.tentCompleted)
            ModuleRegistry::GetInstance().SetCompleted("TentInterior2Scene");
        else {
            ModuleRegistry::GetInstance().ClearAllCompleted();
            ModuleRegistry::GetInstance().SelectChapter(1);
        }
        Open("CampWideViewScene");
        CloseBubbles();
        EXPECT_EQ(Module()->GetSceneButtons().IsActive("TentInterior2Scene"), !c.tentCompleted);
        h->Click(230, 300);
        h->Advance(1500);
        EXPECT_EQ(h->TopName(), c.after);
    }
}

// A button into a finished module shows it finished where its art says how:
// the table of the tent's search loses its glow, the torch wall its flames,
// the sealed crack of the sphinx's treasure chamber becomes the opened wall,
// the jars lose their glow and the slab over the heart's stair is raised.
// A screenshot of each scene, before and after, lands in
// <build>/scene-shots/finished/.
TEST_F(SceneItemsTest, AButtonIntoAFinishedModuleShowsItFinished)
{
    struct Case {
        int chapter;
        const char* scene;
        const char* module;
        const char* picture;
    } cases[] = {{1, "TentInterior2Scene", "CampTentHOG", "Modules/Chapter1/TentInterior2Scene/Image/table"},
                 {2, "TombMaze40", "WallLampPuzzle", "Modules/Chapter2/TombMaze40/Image/torchWall"},
                 {4, "SphinxPassageScene", "SphinxChamberHOG", "Modules/Chapter4/SphinxPassageScene/Image/treasure"},
                 {4, "SphinxPassageScene", "HieroglyphicsOnePuzzle",
                  "Modules/Chapter4/SphinxPassageScene/Image/glyphPanel"},
                 {4, "SphinxScene", "ClayPotteryPuzzleUsage2", "Modules/Chapter4/SphinxScene/Image/jars"},
                 {4, "SphinxScene", "ClayPotteryPuzzleUsage2", "Modules/Chapter4/SphinxScene/Image/slab"}};
    const std::filesystem::path shots =
        std::filesystem::path(DUNEHOLD_GEN_DIR).parent_path() / "scene-shots" / "finished";
    std::filesystem::create_directories(shots);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.picture);
        ModuleRegistry& registry = ModuleRegistry::GetInstance();
        registry.ClearAllCompleted();
        registry.SelectChapter(c.chapter);
        for (bool done : {false, true}) {
            if (done) registry.SetCompleted(c.module);
            Open(c.scene);
            const SceneButton* button = nullptr;
            for (const SceneButton* b : Module()->GetSceneButtons().GetButtons())
                if (b->GetName() == c.module && b->GetPath().find(c.picture) == 0) button = b;
            ASSERT_TRUE(button != nullptr);
            EXPECT_EQ(button->GetPath(), str(c.picture) + (done ? "Done" : ""));
            EXPECT_TRUE(button->IsVisible());
            EXPECT_FALSE(done && button->IsActive());
            CloseBubbles();
            h->Screenshot((shots / (std::string(c.scene) + "-" + c.module + (done ? "-done" : "") + ".png")).string());
        }
    }
}

}  // namespace
