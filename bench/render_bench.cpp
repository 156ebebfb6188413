// Rendered frame time of every shipped scene at 720x1280 at each fixed quality
// level (0 low, 1 medium, 2 high): one engine frame plus drawing it (finished,
// not read back, as a window presents it), on whatever GL the machine has
// (Mesa's software renderer under Xvfb or the offscreen driver), with the 3D
// scene's draw calls (the shadow pass's included) and triangles per frame,
// and the GL calls of the whole drawn frame (the UI's included): all of them,
// its draw calls, and the calls beyond three per draw. A drawn frame's
// allocations are bench_drawn_frame_bench's, with the GL driver's own apart.
// Run: xvfb-run -a build/bench/bench_render_bench
#include <benchmark/benchmark.h>

#include "GlCallCounter.h"
#include "app/OffscreenRenderer.h"
#include "harness/Bootstrap.h"
#include "core/LogSinks.h"
#include "core/Log.h"
#include "core/SceneLoader.h"

namespace {

void BM_RenderScene(benchmark::State& state) {
    core::log::setEchoToStderr(false);
    core::BootOptions options;
    options.adsAutomatic = false;
    options.remoteConfigManual = true;
    auto engine = core::makeGameEngine(std::move(options));
    static app::OffscreenRenderer renderer(720, 1280);
    constexpr app::Quality kLevels[] = {app::Quality::Low, app::Quality::Medium, app::Quality::High};
    app::Quality quality = kLevels[state.range(1)];
    renderer.setQuality(quality);
    int index = static_cast<int>(state.range(0));
    if (!engine->scenes().loadBuildIndex(index)) {
        state.SkipWithError("scene did not load");
        return;
    }
    for (int i = 0; i < 30; ++i) engine->runFrame(1.0f / 60);
    renderer.draw(*engine);  // shaders compile and buffers grow outside the timing
    bench::countGlCalls();
    bench::GlCallCount before = bench::glCallCount;
    for (auto _ : state) {
        engine->runFrame(1.0f / 60);
        renderer.draw(*engine);
    }
    auto frames = static_cast<double>(state.iterations());
    double calls = static_cast<double>(bench::glCallCount.calls - before.calls) / frames;
    double draws = static_cast<double>(bench::glCallCount.draws - before.draws) / frames;
    state.counters["gl_calls"] = calls;
    state.counters["gl_draws"] = draws;
    state.counters["gl_calls_past_3_per_draw"] = calls - 3 * draws;
    state.counters["draws"] = renderer.drawCalls();
    state.counters["triangles"] = static_cast<double>(renderer.triangles());
    state.SetLabel(engine->activeSceneName() + " " + app::qualityName(quality));
}
BENCHMARK(BM_RenderScene)
    ->ArgsProduct({benchmark::CreateDenseRange(0, 8, 1), {0, 1, 2}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
