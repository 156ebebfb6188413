// The shipped scene a scene benchmark measures, loaded by build index and run
// until it has settled.
#pragma once

#include <benchmark/benchmark.h>

#include <string>

#include "core/EngineHost.h"
#include "core/SceneLoader.h"

namespace bench {

constexpr int kSettleFrames = 500;

// The scene's label, with where a loading scene moved on to; empty (and the
// benchmark skipped) when the scene does not load.
inline std::string settleScene(benchmark::State& state, core::EngineHost& engine) {
    if (!engine.scenes().loadBuildIndex(static_cast<int>(state.range(0)))) {
        state.SkipWithError("scene did not load");
        return {};
    }
    std::string scene = engine.activeSceneName();
    for (int i = 0; i < kSettleFrames; ++i) engine.runFrame(1.0f / 60);
    if (engine.activeSceneName() != scene) scene += " > " + engine.activeSceneName();
    return scene;
}

}  // namespace bench
