// Prints each frame benchmark beside its floor: for every pair of benchmarks
// named <Case>Frame and <Case>Floor, their times per frame and the ratio. With
// --benchmark_repetitions the medians are used, else the single run.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

class RatioReporter : public benchmark::ConsoleReporter {
public:
    RatioReporter() : ConsoleReporter(OO_Tabular) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs) {
            const bool aggregate = r.run_type == Run::RT_Aggregate;
            if (aggregate && r.aggregate_name != "median") continue;
            std::string name = r.run_name.function_name;
            // A repeated benchmark's single runs come before its median, which wins.
            if (!aggregate && medians_.count(name)) continue;
            if (aggregate) medians_[name] = true;
            ms_[name] = r.GetAdjustedRealTime() * ToMs(r.time_unit);
        }
        ConsoleReporter::ReportRuns(runs);
    }

    void PrintRatios() const {
        for (const auto& entry : ms_) {
            const std::string& name = entry.first;
            const std::string tail = "Frame";
            if (name.size() < tail.size() || name.compare(name.size() - tail.size(), tail.size(), tail) != 0) continue;
            auto floor = ms_.find(name.substr(0, name.size() - tail.size()) + "Floor");
            if (floor == ms_.end() || floor->second <= 0) continue;
            std::printf("%-28s %8.3f ms a frame, floor %8.3f ms, ratio %.2f\n", name.c_str(), entry.second,
                        floor->second, entry.second / floor->second);
        }
    }

private:
    static double ToMs(benchmark::TimeUnit unit) {
        switch (unit) {
            case benchmark::kNanosecond: return 1e-6;
            case benchmark::kMicrosecond: return 1e-3;
            case benchmark::kMillisecond: return 1.0;
            default: return 1000.0;
        }
    }
    std::map<std::string, double> ms_;
    std::map<std::string, bool> medians_;
};

// The main of a benchmark program that prints the ratios at its end.
#define RATIO_BENCHMARK_MAIN()                          \
    int main(int argc, char** argv) {                   \
        benchmark::Initialize(&argc, argv);             \
        RatioReporter reporter;                         \
        benchmark::RunSpecifiedBenchmarks(&reporter);   \
        reporter.PrintRatios();                         \
        benchmark::Shutdown();                          \
        return 0;                                       \
    }
