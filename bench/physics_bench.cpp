// Cost of one fixed physics step: 200 kinematic boxes riding a moving parent
// through a corridor of 500 static triggers; and of a large static scene's load
// and first step.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "core/BoxCollider.h"
#include "core/EngineHost.h"
#include "core/Log.h"
#include "core/Physics.h"
#include "core/Rigidbody.h"
#include "core/SceneLoader.h"

namespace {

constexpr int kBoxes = 200;
constexpr int kTriggers = 500;
constexpr float kCorridor = 1000;  // length along z
constexpr float kSpeed = 0.2f;     // per step

void BM_KinematicBoxesPastStaticTriggers(benchmark::State& state) {
    core::log::setEchoToStderr(false);
    core::EngineHost engine;
    auto& carrier = engine.createObject("Carrier");
    for (int i = 0; i < kBoxes; ++i) {  // a 10 x 20 grid, spaced so the boxes never touch each other
        auto& box = engine.createObject("Box", &carrier.transform());
        box.transform().setLocalPosition({static_cast<float>(i % 10) * 1.5f - 7, static_cast<float>(i / 10) * 1.5f, 0});
        box.addComponent<core::Rigidbody>().isKinematic = true;
        box.addComponent<core::BoxCollider>();
    }
    for (int i = 0; i < kTriggers; ++i) {  // five lanes across the grid
        auto& trigger = engine.createObject("Trigger");
        trigger.transform().setPosition({static_cast<float>(i % 5) * 3 - 6, 1, static_cast<float>(i / 5) * 10 + 5});
        auto& c = trigger.addComponent<core::BoxCollider>();
        c.size = {1, 2, 1};
        c.isTrigger = true;
    }
    auto& physics = core::Physics::in(engine);

    for (auto _ : state) {
        core::Vec3 p = carrier.transform().position() + core::Vec3(0, 0, kSpeed);
        if (p.z > kCorridor) p.z = 0;
        carrier.transform().setPosition(p);
        physics.fixedStep(core::Time::kFixedStep);
    }
    state.SetItemsProcessed(state.iterations());
    core::log::setEchoToStderr(true);
}
BENCHMARK(BM_KinematicBoxesPastStaticTriggers)->Unit(benchmark::kMicrosecond);

}  // namespace

namespace {

// A scene file of `count` static 1 x 1 x 1 box colliders in a row along z, as
// a long runner level lays out its track.
std::string writeStaticGrid(int count) {
    auto file = std::filesystem::temp_directory_path() / ("snackbox-static-" + std::to_string(count) + ".json");
    nlohmann::json objects = nlohmann::json::array();
    for (int i = 0; i < count; ++i)
        objects.push_back({{"name", "Box" + std::to_string(i)},
                           {"position", {0, 0, i * 1.5}},
                           {"components", {{{"type", "BoxCollider"}}}}});
    std::ofstream(file) << nlohmann::json{{"name", "StaticGrid"}, {"objects", objects}}.dump();
    return file.string();
}

// Loading a scene of static colliders and its first physics step, which puts
// them all into the world.
void BM_LoadAndFirstStepOfStaticColliders(benchmark::State& state) {
    core::log::setEchoToStderr(false);
    std::string file = writeStaticGrid(static_cast<int>(state.range(0)));
    core::EngineHost engine;
    core::Physics::in(engine);
    for (auto _ : state) {
        engine.scenes().loadFile(file);
        engine.runFrame(core::Time::kFixedStep);
        state.PauseTiming();
        engine.scenes().loadFile(file);  // the old scene's teardown is not what is measured
        state.ResumeTiming();
    }
    core::log::setEchoToStderr(true);
}
BENCHMARK(BM_LoadAndFirstStepOfStaticColliders)->Arg(10000)->Arg(40000)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
