// Headless cost of one frame of every shipped scene once it has settled
// (after 500 frames), and the heap allocations each frame makes.
// Run: build/bench/bench_scene_frame_bench --benchmark_repetitions=5
#include <benchmark/benchmark.h>

#include <string>

#include "harness/Bootstrap.h"
#include "core/LogSinks.h"
#include "core/Log.h"
#include "SettledScene.h"
#include "support/AllocationCounter.h"

namespace {

void BM_SceneFrame(benchmark::State& state) {
    core::log::setEchoToStderr(false);
    core::BootOptions options;
    options.seed = 1;
    auto engine = core::makeGameEngine(std::move(options));
    const std::string scene = bench::settleScene(state, *engine);
    if (scene.empty()) return;
    std::size_t before = support::allocationCount();
    for (auto _ : state) engine->runFrame(1.0f / 60);
    double allocations = static_cast<double>(support::allocationCount() - before);
    state.counters["allocs/frame"] = allocations / static_cast<double>(state.iterations());
    state.SetLabel(scene);
    core::log::setEchoToStderr(true);
}
BENCHMARK(BM_SceneFrame)->DenseRange(0, 8)->Unit(benchmark::kMicrosecond);

}  // namespace
