// What the panel lists in every hidden-object scene of the game reads as words
// ("tomb key", "sun tile"), never as the name the rest of the game matches
// ("tombKey", "TTile5", "Scroll2").
#include <regex>

#include "hog/HogFinishLoop.h"
#include "hog/HogItemPanel.h"

namespace {

struct Scene {
    int chapter;
    const char* module;
};

const Scene kScenes[] = {
    {1, "CampTentHOG"}, {1, "OasisCampHOG"}, {2, "TombChamberHOG"}, {3, "PyramidHallHOG"}, {4, "SphinxChamberHOG"},
};

TEST_F(HogFinishLoop, EveryListedNameReadsAsWords)
{
    const std::regex words("[a-z]+( [a-z]+)*");
    for (const Scene& scene : kScenes) {
        SCOPED_TRACE(scene.module);
        Start("", scene.module);
        ModuleRegistry::GetInstance().SelectChapter(scene.chapter);
        HogLevelMgr level;
        level.Load(scene.module);
        int listable = 0;
        for (VeDisplayObject* slot : level.GetDisplayList()) {
            HOGObject* object = dynamic_cast<HOGObject*>(slot);
            if (!object || object->GetType() != HIDDENOBJ || object->IsScarabObj() || object->IsLevelEndObj()) continue;
            ++listable;
            const std::string shown = HogItemPanel::ShownName(HogLevelLoader::GetListName(object)).std();
            EXPECT_TRUE(std::regex_match(shown, words)) << object->GetName().std() << " is listed as \"" << shown << "\"";
        }
        EXPECT_GT(listable, 0);
    }
}

}  // namespace
