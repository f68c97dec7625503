// Every object a player must find in the hidden-object scenes of chapters 2 to
// 4 can be found by looking: at least half of its picture is left in view by
// what is drawn over it, a click on its middle takes it, and its picture is a
// filled shape (no outline with an empty middle).
#include "hog/HogFinishLoop.h"

namespace {

struct Scene {
    int chapter;
    const char* module;
};

const Scene kScenes[] = {{2, "TombChamberHOG"}, {3, "PyramidHallHOG"}, {4, "SphinxChamberHOG"}};

TEST_F(HogFinishLoop, EveryObjectToFindIsHalfInViewAndFilled)
{
    for (const Scene& scene : kScenes) {
        SCOPED_TRACE(scene.module);
        Start("", scene.module);
        ModuleRegistry::GetInstance().SelectChapter(scene.chapter);
        HogLevelMgr level;
        level.Load(scene.module);
        // The level as its file draws it, back to front.
        const std::vector<VeDisplayObject*>& drawn = level.GetLoadedObjects();
        for (size_t k = 0; k < drawn.size(); ++k) {
            HOGObject* object = dynamic_cast<HOGObject*>(drawn[k]);
            if (!object || object->GetType() != HIDDENOBJ || object->IsScarabObj()) continue;
            auto covered = [&](int x, int y) {
                for (size_t j = k + 1; j < drawn.size(); ++j)
                    if (VeImage* over = dynamic_cast<VeImage*>(drawn[j]))
                        if (over->HitTest(x, y, 150)) return true;
                return false;
            };
            const TRect r = object->GetRect();
            int filled = 0, seen = 0;
            for (int y = r.top; y < r.bottom; ++y)
                for (int x = r.left; x < r.right; ++x) {
                    if (!object->HitTest(x, y, 150)) continue;
                    ++filled;
                    if (!covered(x, y)) ++seen;
                }
            const std::string name = object->GetName().std();
            const int area = (r.right - r.left) * (r.bottom - r.top);
            EXPECT_GE(2 * seen, filled) << name << ": less than half of it is in view";
            EXPECT_GE(10 * filled, 3 * area) << name << ": too little of its picture is filled";
            const TVec2 middle = object->GetPosition();
            const int mx = static_cast<int>(middle.x), my = static_cast<int>(middle.y);
            EXPECT_TRUE(object->HitTest(mx, my, 150) && !covered(mx, my)) << name << ": a click on its middle misses it";
        }
    }
}

}  // namespace
