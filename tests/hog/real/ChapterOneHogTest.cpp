// Chapter 1's two hidden-object scenes on the game's own data (that every cut
// can be finished is ChapterOneLevelsLoopTest's): the cut differs between
// games; a press at an object's place in the level file takes that object (the
// end-to-end run clicks there); and finishing the scenes hands the player the
// items chapter 1's scenes ask for.
#include <set>
#include <vector>

#include "hog/HogFinishLoop.h"
#include "bwlib/xml.h"

namespace {

const char* const kTent = "CampTentHOG";
const char* const kOasis = "OasisCampHOG";

TEST_F(HogFinishLoop, ChapterOnesScenesKeepFewerObjectsThanTheyHoldAndTheCutVaries)
{
    for (const char* module : {kTent, kOasis}) {
        SCOPED_TRACE(module);
        Start("", module);
        std::set<std::vector<int>> cuts;
        for (unsigned seed = 0; seed < 20; ++seed) {
            SaveGameData::GetInstance().ClearScreenState();
            HogLevelLoader::SetCutShuffle([seed](std::vector<int>& candidates) {
                std::mt19937 generator(seed);
                std::shuffle(candidates.begin(), candidates.end(), generator);
            });
            HogLevelMgr level;
            level.Load(module);
            std::vector<int> cut;
            for (size_t k = 0; k < level.GetObjectStates().size(); ++k)
                if (level.GetObjectStates()[k] == kHogCut) cut.push_back(static_cast<int>(k));
            EXPECT_FALSE(cut.empty()) << "seed " << seed << ": a fresh visit leaves some objects out";
            cuts.insert(cut);
        }
        EXPECT_GT(cuts.size(), 1u) << "the objects left out differ between games";
    }
}

// Nothing earlier in the list (so taken first) covers an object's middle.
TEST_F(HogFinishLoop, APressAtAnObjectsPlaceTakesThatObject)
{
    for (const char* module : {kTent, kOasis}) {
        SCOPED_TRACE(module);
        Start("", module);
        SaveGameData::GetInstance().ClearScreenState();
        HogLevelMgr level;
        level.Load(module);
        std::vector<HOGObject*> earlier;
        for (VeDisplayObject* slot : level.GetDisplayList()) {
            HOGObject* object = dynamic_cast<HOGObject*>(slot);
            if (!object) continue;
            const int type = object->GetType();
            if (type == COMPOSITEOBJ_HOLDER || type == SUBCOMPOSITEOBJ_HOLDER) continue;  // never taken
            const TRect r = object->GetRect();
            const int x = (r.left + r.right) / 2, y = (r.top + r.bottom) / 2;
            EXPECT_TRUE(object->HitTest(x, y, 150)) << object->GetName().c_str() << " is see-through at its middle";
            for (HOGObject* other : earlier)
                EXPECT_FALSE(other->HitTest(x, y, 150))
                    << other->GetName().c_str() << " covers the middle of " << object->GetName().c_str();
            earlier.push_back(object);
        }
    }
}

// The items chapter 1's interactive objects take, by the scene that hands
// them out (the others come from its puzzles).
struct Earned {
    const char* module;
    std::vector<str> items;
};

std::set<str> ItemsChapterOneTakes()
{
    std::set<str> wanted;
    std::vector<str> modules;
    ModuleRegistry::GetInstance().CollectModuleNames(modules);
    for (const str& module : modules) {
        TXmlNode doc;
        doc.ParseFile(ModuleRegistry::GetInstance().GetLevelDataPath(module));
        TXmlNode* level = doc.GetChild("Level");
        TXmlNode* objects = level ? level->GetChild("interactiveObjects") : nullptr;
        if (!objects) continue;
        objects->ResetChildren();
        while (TXmlNode* object = objects->GetNextChild("object")) wanted.insert(object->GetAttribute("itemRequired"));
    }
    return wanted;
}

TEST_F(HogFinishLoop, FinishingChapterOnesScenesEarnsTheItemsItsScenesTake)
{
    const Earned earned[] = {
        {kTent, {"dates", "spareKey"}},
        {kOasis, {"markerStone", "ropeHook"}},
    };
    for (const Earned& scene : earned) {
        SCOPED_TRACE(scene.module);
        Start("", scene.module);
        const std::set<str> wanted = ItemsChapterOneTakes();
        InventoryBar::GetInstance()->RemoveAllItems();
        ASSERT_EQ(PlayToTheEnd(scene.module, 7), "");
        for (const str& item : scene.items) {
            EXPECT_TRUE(wanted.count(item)) << item.c_str() << " is taken by one of chapter 1's scenes";
            EXPECT_TRUE(InventoryBar::GetInstance()->HasItem(item)) << item.c_str() << " is in the bar";
        }
    }
}

}  // namespace
