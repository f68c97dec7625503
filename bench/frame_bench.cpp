// The game's own frames on the headless display: the main menu (its busiest
// screen) and the camp with its first chat bubble open, each drawn whole,
// beside the floor of copying the same layers with SDL's plain blit, and the
// idle frame (nothing moved: found unchanged, nothing drawn).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "Harness.h"
#include "RatioReporter.h"
#include "app/WindowTypes.h"
#include "backend/Display.h"
#include "bwlib/platform.h"
#include "bwlib/script.h"
#include "bwlib/stringtable.h"
#include "bwlib/window.h"
#include "core/UserManager.h"
#include "modules/InventoryBar.h"
#include "modules/ModuleRegistry.h"
#include "modules/RockInventory.h"
#include "render/BlitBaseline.h"
#include "toolkit/VeAssetMgr.h"
#include "toolkit/VeCursorMgr.h"
#include "toolkit/VeDialogMgr.h"

namespace {

// One start of the game on the harness, with one player, as the screen tests do.
class Game {
public:
    Game() : hp(new BwHarness({DUNEHOLD_DATA_DIR, DUNEHOLD_GEN_DIR})), h(*hp) {
        h.Platform()->GetStringTable()->LoadStringTable("strings.xml");
        UserManager* users = UserManager::CreateInstance();
        if (users->GetNumUsers() == 0) users->CreateNewUser("Amira", false);
        users->SetCurrentUser(0, false);
        RegisterWindowTypes(h.Manager());
        ModuleRegistry& registry = ModuleRegistry::GetInstance();
        registry.ClearAllCompleted();
        registry.SelectChapter(1);
        VeAssetMgr::GetInstance()->SetModuleRegistry(&registry);
        VeAssetMgr::GetInstance()->SetChapter(1);
        InventoryBar::GetInstance()->RemoveAllItems();
        RockInventory::GetInstance();
    }
    // The windows go first (their destructors still reach the singletons).
    ~Game() {
        hp.reset();
        RockInventory::Destroy();
        InventoryBar::DestroyInstance();
        VeDialogMgr::Destroy();
        VeCursorMgr::GetInstance()->ClearObject();
        VeAssetMgr::Destroy();
        UserManager::DestroyInstance();
    }

    bool OpenMenu() {
        h.RunLua("SwapToModal('HiddenObject/Script/mainmenu.lua')");
        h.Advance(1500);
        return h.TopName() == "mainmenu";
    }
    bool OpenCamp() {
        ModuleRegistry& registry = ModuleRegistry::GetInstance();
        registry.SetLuaGameName("CampWideViewScene");
        h.RunLua("SwapToModal('" + registry.GetLuaPath("CampWideViewScene") + "')");
        h.Advance(2500);  // the scene fades in and its first bubble pops in
        return h.TopName() == "CampWideViewScene" && !VeDialogMgr::GetInstance()->IsEmpty();
    }

    // One whole frame: every window draws and every pixel is drawn again.
    void WholeFrame() {
        h.Platform()->GetDisplay()->DrawWholeNextFrame();
        h.Platform()->Redraw();
    }
    // One frame of the pump as the game runs it.
    void NextFrame() {
        TPlatform* p = h.Platform();
        p->AdvanceClockTo(p->GetNextFrameTime());
        p->RunFrame();
    }

    std::unique_ptr<BwHarness> hp;
    BwHarness& h;
};

std::unique_ptr<Game> gGame;
std::string gOpen;

// The game opened on a screen once for all the benchmarks of that screen.
Game* On(const std::string& screen, benchmark::State& state) {
    if (gOpen != screen) {
        gGame.reset();
        gGame.reset(new Game());
        bool ok = screen == "menu" ? gGame->OpenMenu() : gGame->OpenCamp();
        if (!ok) {
            state.SkipWithError(("the " + screen + " did not open").c_str());
            gGame.reset();
            gOpen.clear();
            return nullptr;
        }
        gOpen = screen;
    }
    return gGame.get();
}

void Frame(benchmark::State& state, const char* screen) {
    Game* game = On(screen, state);
    if (!game) return;
    for (auto _ : state) game->WholeFrame();
}

void Floor(benchmark::State& state, const char* screen) {
    Game* game = On(screen, state);
    if (!game) return;
    game->WholeFrame();
    std::unique_ptr<BlitBaseline> floor = BlitBaseline::OfLastFrame();
    state.counters["layers"] = static_cast<double>(floor->GetLayerCount());
    for (auto _ : state) floor->Frame();
}

void Idle(benchmark::State& state, const char* screen) {
    Game* game = On(screen, state);
    if (!game) return;
    unsigned drawn = game->h.DrawnFrames();
    for (auto _ : state) game->NextFrame();
    state.counters["drawn"] = static_cast<double>(game->h.DrawnFrames() - drawn);
}

void BM_MainMenuFrame(benchmark::State& state) { Frame(state, "menu"); }
void BM_MainMenuFloor(benchmark::State& state) { Floor(state, "menu"); }
void BM_MainMenuIdle(benchmark::State& state) { Idle(state, "menu"); }
void BM_CampWithBubbleFrame(benchmark::State& state) { Frame(state, "camp"); }
void BM_CampWithBubbleFloor(benchmark::State& state) { Floor(state, "camp"); }
void BM_CampWithBubbleIdle(benchmark::State& state) { Idle(state, "camp"); }

}  // namespace

BENCHMARK(BM_MainMenuFloor)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MainMenuFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MainMenuIdle)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CampWithBubbleFloor)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CampWithBubbleFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CampWithBubbleIdle)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    gGame.reset();
    reporter.PrintRatios();
    benchmark::Shutdown();
    return 0;
}
