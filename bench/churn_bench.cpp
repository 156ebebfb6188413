// Scene churn: a shipped scene loaded 2,000 times with one frame between
// loads, as a player going in and out of a game does. Memory must stay flat
// and a load must cost the same at the end as at the start: the counters give
// the resident memory before and after, and the median load (with its frame)
// over the first and the last 50 loads.
// Run: build/bench/bench_churn_bench --benchmark_filter=Churn/7
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <vector>

#include <unistd.h>

#include "harness/Bootstrap.h"
#include "core/LogSinks.h"
#include "core/Log.h"
#include "core/SceneLoader.h"
#include "support/AllocationCounter.h"

namespace {

constexpr int kLoads = 2000;
constexpr int kWindow = 50;

double residentMegabytes() {
    long pages = 0, resident = 0;
    std::ifstream("/proc/self/statm") >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

double medianMs(std::vector<double>::const_iterator from, std::vector<double>::const_iterator to) {
    std::vector<double> window(from, to);
    std::nth_element(window.begin(), window.begin() + kWindow / 2, window.end());
    return window[kWindow / 2];
}

void BM_SceneChurn(benchmark::State& state) {
    core::log::setEchoToStderr(false);
    int index = static_cast<int>(state.range(0));
    std::vector<double> loadMs(kLoads);
    for (auto _ : state) {
        core::BootOptions options;
        options.seed = 1;
        auto engine = core::makeGameEngine(std::move(options));
        double before = 0;
        std::size_t allocationsAtStart = 0;
        for (int i = 0; i < kLoads; ++i) {
            auto began = std::chrono::steady_clock::now();
            if (!engine->scenes().loadBuildIndex(index)) {
                state.SkipWithError("scene did not load");
                return;
            }
            engine->runFrame(1.0f / 60);
            loadMs[static_cast<std::size_t>(i)] =
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - began).count();
            if (i == 0) {
                before = residentMegabytes();
                allocationsAtStart = support::allocationCount();
            }
        }
        state.counters["MB after 1st"] = before;
        state.counters["MB after last"] = residentMegabytes();
        state.counters["allocs/load"] =
            static_cast<double>(support::allocationCount() - allocationsAtStart) / (kLoads - 1);
        state.counters["first ms"] = medianMs(loadMs.begin(), loadMs.begin() + kWindow);
        state.counters["last ms"] = medianMs(loadMs.end() - kWindow, loadMs.end());
        state.SetLabel(engine->activeSceneName());
    }
    core::log::setEchoToStderr(true);
}
BENCHMARK(BM_SceneChurn)->DenseRange(0, 8)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
