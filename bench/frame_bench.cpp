// Cost of the frame loop: objects moving their transforms, waiting sequences,
// and particle emitters keeping full pools alive.
#include <benchmark/benchmark.h>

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
BENCHMARK(BM_FrameWithMovingObjects)->Arg(100)->Arg(1000)->Arg(10000);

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
