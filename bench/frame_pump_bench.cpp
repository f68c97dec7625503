// One frame of the pump: the due animations of 50 windows and the redraw of the
// screen they invalidate, on the headless display.
#include <benchmark/benchmark.h>

#include "Harness.h"
#include "bwlib/platform.h"
#include "bwlib/render.h"
#include "bwlib/window.h"

namespace {

class Mover : public TWindow {
public:
    bool OnTaskAnimate() override {
        step = (step + 1) % 100;
        InvalidateScreen();
        return true;
    }
    void Draw() override {
        bool began = TRenderer::Begin2d();
        TRect r = GetScreenRect();
        TRenderer::FillRect(TRect(r.left + step, r.top, r.right + step, r.bottom), TColor(0.8f, 0.6f, 0.2f, 1));
        if (began) TRenderer::End2d();
    }
    int step = 0;
};

void BM_FramePump50AnimatedWindows(benchmark::State& state) {
    BwHarness h;
    TModalWindow* screen = h.Manager()->GetScreenWindow();
    for (int i = 0; i < 50; ++i) {
        Mover* w = new Mover();
        w->SetWindowRect(TRect((i % 10) * 70, (i / 10) * 100, (i % 10) * 70 + 40, (i / 10) * 100 + 40));
        screen->AdoptChild(w);
        w->StartWindowAnimation(16, true, true, false);
    }
    TPlatform* p = h.Platform();
    for (auto _ : state) {
        p->AdvanceClockTo(p->GetNextFrameTime());
        p->RunFrame();
    }
}
BENCHMARK(BM_FramePump50AnimatedWindows)->Unit(benchmark::kMicrosecond);

// The same pump without drawing: the cost of the window animation pass alone.
void BM_AnimationPass50Windows(benchmark::State& state) {
    BwHarness h;
    TModalWindow* screen = h.Manager()->GetScreenWindow();
    for (int i = 0; i < 50; ++i) {
        TWindow* w = new Mover();
        screen->AdoptChild(w);
        w->StartWindowAnimation(16, true, true, false);
    }
    unsigned now = 0;
    for (auto _ : state) {
        now += TPlatform::kFrameMs;
        h.Manager()->RunAnimations(now);
    }
}
BENCHMARK(BM_AnimationPass50Windows)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
