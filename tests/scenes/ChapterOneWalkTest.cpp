// A player's stretch of chapter 1 on the real data: the chapter loads through
// the asset cache, the camp opens, the player uses an item, walks three scenes
// by their exits, pauses and resumes, and quits. The next start of the game on
// the same home folder finds every scene, the inventory and the score as they
// were. A screenshot of each scene lands in <build>/scene-shots/.
#include "ScenesFixture.h"

#include <filesystem>

#include "bwlib/event.h"

namespace {

std::string Shot(const std::string& name)
{
    std::filesystem::path dir = std::filesystem::path(DUNEHOLD_GEN_DIR).parent_path() / "scene-shots";
    std::filesystem::create_directories(dir);
    return (dir / (name + ".png")).string();
}

class ChapterOneWalkTest : public ScenesFixture {
protected:
    void TearDown() override
    {
        ScenesFixture::TearDown();
        std::error_code ignored;
        if (!keptHome.empty()) std::filesystem::remove_all(keptHome, ignored);
    }

    // Through an exit, then the scene's opening bubbles.
    void Walk(int x, int y, const char* scene)
    {
        h->MouseMove(x, y);
        h->Advance(50);
        ASSERT_TRUE(Module()->GetNavigation().GetCurrent() != nullptr) << "no exit cursor at " << x << "," << y;
        h->Click(x, y);
        h->Advance(1200);
        ASSERT_EQ(h->TopName(), scene);
        CloseBubbles();
        h->MouseMove(150, 480);  // away from exits and objects
        h->Advance(100);
        EXPECT_TRUE(h->Screenshot(Shot(scene)));
    }

    std::string keptHome;
};

TEST_F(ChapterOneWalkTest, PlayQuitAndContinue)
{
    ShutDown();
    keptHome = BwHarness::MakeTempHome();
    Boot(keptHome);

    // The loading screen's work: chapter 1's assets one per frame, then the start module.
    VeAssetMgr* assets = VeAssetMgr::GetInstance();
    assets->SetChapter(1);
    assets->PrepareChapterLoad();
    ASSERT_GT(assets->GetTextureEntryCount() + assets->GetSoundEntryCount(), 0);
    while (!assets->LoadNext()) {
    }
    EXPECT_TRUE(assets->Contains("HiddenObject/UI/Cursor/cursor_green"));
    assets->SetNextModule("CampWideViewScene");
    assets->GoToNextModule();
    h->Advance(600);
    ASSERT_EQ(h->TopName(), "CampWideViewScene");

    // What the tent's hidden-object scene hands over.
    GiveItem("dates");
    GiveItem("spareKey");
    CloseBubbles();
    h->MouseMove(150, 480);  // away from exits and objects
    h->Advance(100);
    EXPECT_TRUE(h->Screenshot(Shot("CampWideViewScene-before")));

    PickUp("dates");
    h->MouseMove(610, 385);
    h->Advance(50);
    h->Click(610, 385);
    h->Advance(700);
    CloseBubbles();
    EXPECT_EQ(Score(), 20);
    h->MouseMove(150, 480);  // away from exits and objects
    h->Advance(100);
    EXPECT_TRUE(h->Screenshot(Shot("CampWideViewScene")));

    Walk(760, 300, "DesertPathForkScene");
    Walk(400, 40, "DesertHillScene");
    Walk(760, 300, "DesertOasisPathScene");

    h->Key(TEvent::kEscape);
    h->Advance(1100);
    ASSERT_TRUE(dynamic_cast<PauseDialog*>(Dialogs()->GetTop()) != nullptr);
    EXPECT_TRUE(h->Screenshot(Shot("DesertOasisPathScene-paused")));
    h->Click(400, 233);  // resume
    h->Advance(600);
    EXPECT_TRUE(Dialogs()->IsEmpty());

    h->RunLua("SendGameMessage('quit')");
    ShutDown();

    // The next start, as Continue finds it.
    Boot(keptHome);
    SaveGameData& saved = SaveGameData::GetInstance();
    EXPECT_TRUE(ModuleRegistry::GetInstance().IsCompleted("CampWideViewScene"));
    EXPECT_EQ(saved.GetScore(0), 20);
    saved.LoadCurrentScreen();
    EXPECT_EQ(saved.CurrentScreenName(), "DesertOasisPathScene");

    saved.LoadScreenState("CampWideViewScene");
    EXPECT_EQ(saved.ScreenObjectStatus().interactiveObj, std::vector<bool>({false})) << "the camel took its dates";
    EXPECT_EQ(saved.ScreenObjectStatus().imageObj, std::vector<bool>({true}));
    EXPECT_EQ(saved.ScreenObjectStatus().buttonObj, std::vector<bool>({true}));
    saved.LoadScreenState("DesertOasisPathScene");
    EXPECT_EQ(saved.ScreenObjectStatus().buttonObj, std::vector<bool>({true})) << "its level-end button";

    saved.LoadInventory();
    InventoryBar::GetInstance()->RestoreFrom(saved.Inventory());
    EXPECT_TRUE(Bar()->HasItem("spareKey"));
    EXPECT_FALSE(Bar()->HasItem("dates"));

    // The camp itself shows it: the camel stands aside and the exit is open.
    Open("CampWideViewScene");
    CloseBubbles();
    ModuleContainer* camp = Module();
    EXPECT_FALSE(camp->GetInteractiveObjects().AnyActive());
    EXPECT_TRUE(camp->GetImages().GetImages().at(0)->IsVisible());
    EXPECT_FALSE(camp->GetNavigation().GetRegions().at(0).isLocked);
    EXPECT_EQ(Score(), 20);
    h->MouseMove(150, 480);  // away from exits and objects
    h->Advance(100);
    EXPECT_TRUE(h->Screenshot(Shot("CampWideViewScene-continued")));

    // The oasis path's hidden-object spot stays open: its saved bit beats the file.
    Open("DesertOasisPathScene");
    EXPECT_TRUE(Module()->GetSceneButtons().IsActive("OasisCampHOG"));
}

}  // namespace
