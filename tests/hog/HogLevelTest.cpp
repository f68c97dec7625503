// Levels that must not break: a composite shows only when its last piece has
// landed, saved progress survives a level file that gained or lost objects,
// and names Lua would choke on still fly.
#include "HogFixture.h"

#include <algorithm>
#include <climits>
#include <filesystem>

#include "hog/HogLevelLoader.h"
#include "toolkit/VeLoadableAsset.h"

namespace {

class HogLevelTest : public HogFixture {
protected:
    void TearDown() override
    {
        HogLevelLoader::SetCutShuffle(HogLevelLoader::CutShuffle());
        HogFixture::TearDown();
        if (!keptHome.empty()) std::filesystem::remove_all(keptHome);
    }

    bool Pending(const str& name) const
    {
        for (const HogItemLabel& label : Panel()->GetPending())
            if (label.name == name) return true;
        return false;
    }
    bool Struck(const str& name) const
    {
        for (const HogItemLabel& label : Panel()->GetFound())
            if (label.name == name) return true;
        return false;
    }
    int StateOf(const str& name) const
    {
        const HogLevelMgr& level = Level();
        for (size_t k = 0; k < level.GetLoadedObjects().size(); ++k) {
            // Only still-present objects can be asked by name.
            for (VeDisplayObject* slot : level.GetDisplayList())
                if (slot == level.GetLoadedObjects()[k] && static_cast<VeImage*>(slot)->GetName() == name)
                    return level.GetObjectStates()[k];
        }
        return -1;
    }
    std::string keptHome;
};

TEST_F(HogLevelTest, TheCompositeIsRevealedWhenItsLastPieceLandsAndOnlyThen)
{
    HogLevelLoader::SetCutShuffle([](std::vector<int>&) {});
    Open("GardenHOG");
    // Pictures of the scene at its start and with a find in flight, for a look.
    const std::filesystem::path shots = std::filesystem::path(DUNEHOLD_GEN_DIR).parent_path() / "hog-shots";
    std::filesystem::create_directories(shots);
    EXPECT_TRUE(h->Screenshot((shots / "garden-start.png").string()));
    HOGObject* chest = FindObject(Level(), "Chest");
    ASSERT_TRUE(chest != nullptr);
    EXPECT_FALSE(chest->IsVisible());

    Find("ChestLid");
    EXPECT_FALSE(chest->IsVisible()) << "one piece of two";
    SubCompositeObject* lid = static_cast<SubCompositeObject*>(FindObject(Level(), "ChestLid"));
    ASSERT_TRUE(lid != nullptr);
    EXPECT_TRUE(lid->IsPlaced());
    // It lies where its flight's last step put it, on its slot.
    EXPECT_NEAR(lid->GetPosition().x, FindObject(Level(), "ChestSlotLeft")->GetPosition().x, 5) << "it lies in its slot";
    EXPECT_NEAR(lid->GetPosition().y, FindObject(Level(), "ChestSlotLeft")->GetPosition().y, 5);
    EXPECT_TRUE(Struck("ChestLid"));

    // A click on the lid lying in its slot is no find.
    const TRect r = lid->GetRect();
    h->Click((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    h->Advance(100);
    EXPECT_FALSE(lid->IsPopping());

    HOGObject* base = FindObject(Level(), "ChestBase");
    const TPoint at = FindPoint(Level(), base);
    h->Click(at.x, at.y);
    h->Advance(1500);
    EXPECT_TRUE(base->IsFlying());
    EXPECT_TRUE(h->Screenshot((shots / "garden-flight.png").string()));
    EXPECT_FALSE(chest->IsVisible()) << "the last piece is still on its way";
    h->Advance(1200);
    EXPECT_TRUE(chest->IsVisible());
    for (const char* part : {"ChestLid", "ChestBase", "ChestSlotLeft", "ChestSlotRight", "ChestOutline"})
        EXPECT_TRUE(FindObject(Level(), part) == nullptr) << part << " stays";

    // The finished chest is found by a click, like any object.
    const int before = StoredScore();
    Find("Chest");
    EXPECT_TRUE(FindObject(Level(), "Chest") == nullptr);
    EXPECT_EQ(StoredScore(), before + 20);
}

TEST_F(HogLevelTest, SavedProgressRestoresAfterTheLevelFileGainedAndLostObjects)
{
    keptHome = BwHarness::MakeTempHome();
    ShutDown();
    Boot({HogFixtureRoot()}, keptHome);
    Open("ShelfHOG");
    Find("B");
    Find("P1");
    ASSERT_TRUE(h->RunLua("SendGameMessage('save')"));
    ShutDown();

    {
        SCOPED_TRACE("gained F and G at the end");
        Boot({HogFixtureRoot("gained"), HogFixtureRoot()}, keptHome);
        Open("ShelfHOG");
        EXPECT_EQ(Level().GetObjectStates().size(), Level().GetLoadedObjects().size());
        EXPECT_TRUE(FindObject(Level(), "B") == nullptr);
        EXPECT_TRUE(Struck("B"));
        EXPECT_TRUE(Pending("F"));
        EXPECT_TRUE(Pending("G"));
        EXPECT_EQ(StateOf("G"), kHogPresent);
        SubCompositeObject* p1 = static_cast<SubCompositeObject*>(FindObject(Level(), "P1"));
        ASSERT_TRUE(p1 != nullptr);
        EXPECT_TRUE(p1->IsPlaced());
        EXPECT_TRUE(Struck("P1"));
        ShutDown();
    }
    {
        SCOPED_TRACE("lost D, E, the second piece and its slot");
        Boot({HogFixtureRoot("lost"), HogFixtureRoot()}, keptHome);
        Open("ShelfHOG");
        EXPECT_EQ(Level().GetObjectStates().size(), Level().GetLoadedObjects().size());
        EXPECT_TRUE(FindObject(Level(), "B") == nullptr);
        // P1 was placed and is now the pot's only piece: the pot is complete.
        HOGObject* pot = FindObject(Level(), "Pot");
        ASSERT_TRUE(pot != nullptr);
        EXPECT_TRUE(pot->IsVisible());
        FinishLevel();
    }
}

TEST_F(HogLevelTest, NamesWithAnApostropheOrABackslashLoadAndFly)
{
    Open("NamesHOG");
    for (const char* name : {"Ra's eye", "Back\\slash", "Ra's eye\\"}) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(Pending(name));
        Find(name);
        EXPECT_TRUE(FindObject(Level(), name) == nullptr) << "it never flew";
        EXPECT_TRUE(Struck(name));
    }
    EXPECT_TRUE(ModuleRegistry::GetInstance().IsCompleted("NamesHOG"));
}

}  // namespace

// A level's "numMaxHOGObjects" bounds what stays findable; a damaged one (any
// int) cuts no more than there is, and never less than nothing.
TEST_F(HogLevelTest, AnyCountOfObjectsToKeepCutsWithinTheLevel)
{
    HogLevelLoader::SetCutShuffle([](std::vector<int>&) {});
    const struct {
        int numMax;
        int cut;
    } cases[] = {{INT_MIN, 3}, {-1, 3}, {0, 3}, {2, 1}, {3, 0}, {INT_MAX, 0}};
    VeTexture texture("HiddenObject/UI/Cursor/cursor_red");
    for (const auto& c : cases) {
        SCOPED_TRACE("numMaxHOGObjects " + std::to_string(c.numMax));
        std::vector<VeDisplayObject*> list;
        for (const char* name : {"Cup", "Lamp", "Knife"})
            list.push_back(new HOGObject(&texture, 100, 100, name, 1, TVec2(400, 500), "", 1.0f, true, "", false,
                                         false, false, false));
        std::vector<int> states(list.size(), 1);
        HogLevelLoader("ScoreHOG").SelectRandomObjects(list, c.numMax, states);
        EXPECT_EQ(c.cut, static_cast<int>(std::count(states.begin(), states.end(), 0)));
        for (VeDisplayObject* object : list) delete object;
    }
}

namespace {

// The hover sparkle marks the object under the pointer and nothing else: it
// stops when the pointer leaves.
TEST_F(HogLevelTest, TheHoverSparkleStaysWithThePointer)
{
    HogLevelLoader::SetCutShuffle([](std::vector<int>&) {});
    Open("GardenHOG");
    HOGObject* dagger = FindObject(Level(), "Dagger");
    ASSERT_TRUE(dagger != nullptr);
    const TPoint at = FindPoint(Level(), dagger);
    h->MouseMove(at.x, at.y);
    h->Advance(50);
    EXPECT_TRUE(Level().IsHoverSparkling());
    h->MouseMove(450, 470);  // bare background
    h->Advance(50);
    EXPECT_FALSE(Level().IsHoverSparkling()) << "left behind on the object";
}

}  // namespace
