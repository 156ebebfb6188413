// Cost of the frame loop: objects moving their transforms (beside the floor:
// the same maths over transforms laid side by side, with no loop around it),
// waiting sequences, and particle emitters keeping full pools alive.
#include <benchmark/benchmark.h>

#include <vector>

#include "core/Component.h"
#include "core/EngineHost.h"
#include "core/ParticleEmitter.h"

namespace {

class Mover : public core::Component {
public:
    void onFrame() override { transform().translate({0, 0, core::frameTime()}); }
};

class Waiter : public core::Component {
public:
    void onStarted() override { startSequence(loop(), "loop"); }

private:
    core::Sequence loop() {
        for (;;) co_await core::wait(1000.0f);
    }
};

void BM_FrameWithMovingObjects(benchmark::State& state) {
    core::EngineHost engine;
    auto n = static_cast<int>(state.range(0));
    for (int i = 0; i < n; ++i) engine.createObject("mover").addComponent<Mover>();
    engine.runFrame(1.0f / 60);
    for (auto _ : state) engine.runFrame(1.0f / 60);
    state.SetItemsProcessed(state.iterations() * n);  // object-frames
}
BENCHMARK(BM_FrameWithMovingObjects)->Arg(100)->Arg(1000)->Arg(10000)->Arg(100000);

// What moving the objects costs at the least: each placement moved along its own axes.
void BM_FloorMovingTransforms(benchmark::State& state) {
    struct Placement {
        core::Vec3 position{0, 0, 0};
        core::Quat rotation{1, 0, 0, 0};
    };
    std::vector<Placement> placements(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        float step = 1.0f / 60;
        for (Placement& p : placements) p.position += p.rotation * core::Vec3(0, 0, step);
        benchmark::DoNotOptimize(placements.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FloorMovingTransforms)->Arg(100)->Arg(1000)->Arg(10000)->Arg(100000);

void BM_FrameWithWaitingSequences(benchmark::State& state) {
    core::EngineHost engine;
    for (int i = 0; i < 1000; ++i) engine.createObject("waiter").addComponent<Waiter>();
    engine.runFrame(1.0f / 60);
    for (auto _ : state) engine.runFrame(1.0f / 60);
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_FrameWithWaitingSequences);

// Emitters that keep spawning as fast as their particles die: every frame
// steps the whole pool and refills it, with no allocation.
void BM_FrameWithParticleEmitters(benchmark::State& state) {
    core::EngineHost engine;
    auto n = static_cast<int>(state.range(0));
    for (int i = 0; i < n; ++i) {
        auto& e = engine.createObject("emitter").addComponent<core::ParticleEmitter>();
        e.maxParticles = 200;
        e.burst = 200;
        e.rate = 400;
        e.lifetime = 0.5f;
        e.gravity = 9;
        e.drag = 1;
        e.flutter = 0.2f;
    }
    engine.runFrame(1.0f / 60);
    for (auto _ : state) engine.runFrame(1.0f / 60);
    state.SetItemsProcessed(state.iterations() * n * 200);  // particle-frames
}
BENCHMARK(BM_FrameWithParticleEmitters)->Arg(1)->Arg(20);

}  // namespace
