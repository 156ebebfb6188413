// Rendered frame time of every shipped scene at 720x1280: one engine frame plus
// drawing it (finished, not read back, as a window presents it), on whatever GL
// the machine has (Mesa's software renderer under Xvfb or the offscreen driver), with the 3D scene's
// instanced draw calls and triangles per frame. Run: xvfb-run -a build/bench/bench_render_bench
#include <benchmark/benchmark.h>

#include "app/OffscreenRenderer.h"
#include "core/Bootstrap.h"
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
    int index = static_cast<int>(state.range(0));
    if (!engine->scenes().loadBuildIndex(index)) {
        state.SkipWithError("scene did not load");
        return;
    }
    for (int i = 0; i < 30; ++i) engine->runFrame(1.0f / 60);
    for (auto _ : state) {
        engine->runFrame(1.0f / 60);
        renderer.draw(*engine);
    }
    state.counters["draws"] = renderer.drawCalls();
    state.counters["triangles"] = static_cast<double>(renderer.triangles());
    state.SetLabel(engine->activeSceneName());
}
BENCHMARK(BM_RenderScene)->DenseRange(0, 8)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
