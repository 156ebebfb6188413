// Heap allocations of one drawn frame of every shipped scene once it has
// settled: the engine's frame plus drawing it with the offscreen renderer at
// 720x1280. Allocations made directly by the GL driver's own libraries are
// counted apart ("driver allocs/frame"): they are the driver's, not the game's.
// Run: SDL_VIDEODRIVER=offscreen LP_NUM_THREADS=0 build/bench/bench_drawn_frame_bench
#include <benchmark/benchmark.h>

#include <string>

#include "app/OffscreenRenderer.h"
#include "harness/Bootstrap.h"
#include "core/LogSinks.h"
#include "core/Log.h"
#include "SettledScene.h"
#include "support/AllocationCounter.h"

namespace {

constexpr int kWarmDrawnFrames = 30;

void BM_DrawnSceneFrameAllocations(benchmark::State& state) {
    core::log::setEchoToStderr(false);
    core::BootOptions options;
    options.seed = 1;
    options.adsAutomatic = false;
    options.remoteConfigManual = true;
    auto engine = core::makeGameEngine(std::move(options));
    static app::OffscreenRenderer renderer(720, 1280);
    const std::string scene = bench::settleScene(state, *engine);
    if (scene.empty()) return;
    // Shaders compile, buffers grow and the driver loads what it loads lazily.
    for (int i = 0; i < kWarmDrawnFrames; ++i) {
        engine->runFrame(1.0f / 60);
        renderer.draw(*engine);
    }
    support::setAsideCallersIn({"libGL", "libEGL", "libgallium", "libLLVM", "_dri", "libglapi", "libdrm", "libgbm",
                                "libxcb", "libX11", "libexpat", "libz", "libwayland"});
    std::size_t before = support::allocationCount();
    std::size_t driverBefore = support::setAsideCount();
    for (auto _ : state) {
        engine->runFrame(1.0f / 60);
        renderer.draw(*engine);
    }
    auto perFrame = [&](std::size_t n) { return static_cast<double>(n) / static_cast<double>(state.iterations()); };
    state.counters["allocs/frame"] = perFrame(support::allocationCount() - before);
    state.counters["driver allocs/frame"] = perFrame(support::setAsideCount() - driverBefore);
    state.SetLabel(scene);
    core::log::setEchoToStderr(true);
}
BENCHMARK(BM_DrawnSceneFrameAllocations)->DenseRange(0, 8)->Unit(benchmark::kMillisecond)->Iterations(100);

}  // namespace
