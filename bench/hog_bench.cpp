// One frame of the busiest hidden-object scene: 60 objects over a painted
// background with a scroller, an animation and particles, the pointer moving
// over an object (the hover sparkle is made again at every move, as the level
// asks) and one found object always in flight to the panel. A frame is the
// pointer's move, the update and the whole draw; the floor copies the same
// layers of that frame with SDL's plain blit.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "Harness.h"
#include "RatioReporter.h"
#include "app/WindowTypes.h"
#include "backend/Display.h"
#include "bwlib/platform.h"
#include "bwlib/stringtable.h"
#include "bwlib/window.h"
#include "core/UserManager.h"
#include "hog/HOGObject.h"
#include "hog/HogLevelMgr.h"
#include "modules/InventoryBar.h"
#include "modules/ModuleRegistry.h"
#include "modules/RockInventory.h"
#include "render/BlitBaseline.h"
#include "scenes/HOGameGarden.h"
#include "toolkit/VeAssetMgr.h"
#include "toolkit/VeCursorMgr.h"
#include "toolkit/VeDialogMgr.h"

namespace {

class Scene {
public:
    Scene()
        : hp(new BwHarness({DUNEHOLD_TEST_DATA_DIR "/hog", DUNEHOLD_DATA_DIR, DUNEHOLD_GEN_DIR})), h(*hp)
    {
        h.Platform()->GetStringTable()->LoadStringTable("strings.xml");
        UserManager* users = UserManager::CreateInstance();
        if (users->GetNumUsers() == 0) users->CreateNewUser("Amira", false);
        users->SetCurrentUser(0, false);
        RegisterWindowTypes(h.Manager());
        ModuleRegistry& registry = ModuleRegistry::GetInstance();
        registry.ClearAllCompleted();
        registry.SelectChapter(1);
        VeAssetMgr::GetInstance()->SetModuleRegistry(&registry);
        InventoryBar::GetInstance()->RemoveAllItems();
        RockInventory::GetInstance();
    }
    ~Scene()
    {
        hp.reset();
        RockInventory::Destroy();
        InventoryBar::DestroyInstance();
        VeDialogMgr::Destroy();
        VeCursorMgr::GetInstance()->ClearObject();
        VeAssetMgr::Destroy();
        UserManager::DestroyInstance();
    }

    bool Open()
    {
        ModuleRegistry& registry = ModuleRegistry::GetInstance();
        registry.SetLuaGameName("BusyHOG");
        h.RunLua("SwapToModal('" + registry.GetLuaPath("BusyHOG") + "')");
        h.Advance(1200);
        window = dynamic_cast<HOGameGarden*>(h.Find("BusyHOG"));
        return window && window->GetHogLevel().GetDisplayList().size() > 60;
    }

    HOGObject* Next()
    {
        for (VeDisplayObject* slot : window->GetHogLevel().GetDisplayList())
            if (HOGObject* object = dynamic_cast<HOGObject*>(slot))
                if (object->IsActive() && !object->IsFlightStarted() && !object->IsPopping()) return object;
        return nullptr;
    }
    bool AnyFlying() const
    {
        for (VeDisplayObject* slot : window->GetHogLevel().GetDisplayList())
            if (HOGObject* object = dynamic_cast<HOGObject*>(slot))
                if (object->IsFlying() || object->IsPopping()) return true;
        return false;
    }
    // Keeps one find under way: a new one starts as the last one lands.
    void KeepOneInFlight()
    {
        if (AnyFlying()) return;
        if (HOGObject* object = Next()) {
            const TVec2 at = object->GetPosition();
            h.Click(static_cast<int>(at.x), static_cast<int>(at.y));
        }
    }

    // One frame: the pointer moves over an object, the frame runs, all is drawn.
    void WholeFrame(int i)
    {
        h.MouseMove(48 + (i % 5), 150);  // over the first object of the second row
        h.Platform()->GetDisplay()->DrawWholeNextFrame();
        TPlatform* p = h.Platform();
        p->AdvanceClockTo(p->GetNextFrameTime());
        p->RunFrame();  // updates, and draws the invalidated screen
    }

    std::unique_ptr<BwHarness> hp;
    BwHarness& h;
    HOGameGarden* window = nullptr;
};

std::unique_ptr<Scene> gScene;

Scene* Opened(benchmark::State& state)
{
    if (!gScene) {
        gScene.reset(new Scene());
        if (!gScene->Open()) {
            state.SkipWithError("the busy scene did not open");
            gScene.reset();
            return nullptr;
        }
    }
    return gScene.get();
}

void BM_BusyHogSceneFrame(benchmark::State& state)
{
    Scene* scene = Opened(state);
    if (!scene) return;
    int i = 0;
    for (auto _ : state) {
        state.PauseTiming();
        scene->KeepOneInFlight();
        state.ResumeTiming();
        scene->WholeFrame(i++);
    }
}

void BM_BusyHogSceneFloor(benchmark::State& state)
{
    Scene* scene = Opened(state);
    if (!scene) return;
    scene->KeepOneInFlight();
    scene->WholeFrame(0);
    std::unique_ptr<BlitBaseline> floor = BlitBaseline::OfLastFrame();
    state.counters["layers"] = static_cast<double>(floor->GetLayerCount());
    for (auto _ : state) floor->Frame();
}

}  // namespace

BENCHMARK(BM_BusyHogSceneFloor)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BusyHogSceneFrame)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    gScene.reset();
    reporter.PrintRatios();
    benchmark::Shutdown();
    return 0;
}
