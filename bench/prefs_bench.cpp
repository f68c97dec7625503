// The preference store's two hot paths: a flushed write (every saved value of the game)
// and a read (the score display reads the store every frame).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "bwlib/files.h"
#include "bwlib/prefs.h"

namespace {

// A fresh home folder for the run, removed at the end.
struct BenchHome {
    BenchHome() {
        char pattern[] = "/tmp/dunehold-prefs-bench-XXXXXX";
        const char* made = mkdtemp(pattern);
        path = made ? made : "";
        BwSetHomeDir(path);
    }
    ~BenchHome() {
        BwSetHomeDir("");
        std::error_code ignored;
        if (!path.empty()) std::filesystem::remove_all(path, ignored);
    }
    std::string path;
};

void BM_FlushedWrite(benchmark::State& state) {
    BenchHome home;
    TPrefs prefs(true);
    prefs.SetStr("name", "Amira", 0);
    int score = 0;
    for (auto _ : state) prefs.SetInt("highScore", score += 20, 0, true);
}
BENCHMARK(BM_FlushedWrite);

void BM_Read(benchmark::State& state) {
    BenchHome home;
    TPrefs prefs(true);
    // A profile with a saved game's worth of keys around the one read.
    for (int i = 0; i < 300; ++i) prefs.SetInt("Temple" + std::to_string(i) + "_hogObjAvailSize", i, 0, false);
    prefs.SetInt("highScore", 1234, 0, true);
    for (auto _ : state) benchmark::DoNotOptimize(prefs.GetInt("highScore", 0, 0));
}
BENCHMARK(BM_Read);

}  // namespace

BENCHMARK_MAIN();
