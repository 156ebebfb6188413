// Cost of one fixed physics step: 200 kinematic boxes riding a moving parent
// through a corridor of 500 static triggers; of a large static scene's load
// and first step; and of a frame of 6 to 830 copies of a runner level, per
// object (items_per_second counts object-frames).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <vector>

#include "core/LogSinks.h"
#include "core/BoxCollider.h"
#include "core/Contact.h"
#include "core/EngineHost.h"
#include "core/Log.h"
#include "core/Physics.h"
#include "core/Rigidbody.h"
#include "core/SceneLoader.h"
#include "core/Template.h"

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

namespace {

// Growth: copies of a runner level side by side, each laid out as the coffee
// runner's is: a kinematic runner carrying a row of cups, a track of static
// colliders (a third of them triggers), and stickers cloned every 0.1 s under
// the copy's sticker holder (as the game clones them under their spawner) that
// slide along without a body and are destroyed two seconds later. Copies lie
// apart, so each has the same pairs and contacts whatever their number. The
// cost per object should not grow with the number of copies while they fit in
// cache.
constexpr int kCupsPerRunner = 10;

// Counts what the cups meet, so each run shows the work per object staying the same.
std::int64_t touches = 0;
class TouchCounter : public core::Component {
public:
    void onTriggerEntered(core::Collider&) override { ++touches; }
    void onCollisionBegan(const core::Contact&) override { ++touches; }
};

constexpr int kTrackPerLevel = 150;
constexpr float kLevelSpacing = 20;  // copies never meet each other
constexpr int kStickerFrames = 6;    // one sticker per copy every 0.1 s at 60 frames a second
constexpr int kStickerLifetime = 120;

struct RunnerLevels {
    core::EngineHost engine;
    std::shared_ptr<core::GameObject> sticker;
    std::vector<core::GameObject*> runners;
    std::vector<core::GameObject*> holders;
    std::vector<std::vector<core::GameObject*>> stickers;  // per copy, oldest first
    std::size_t objects = 0;
    int frame = 0;

    explicit RunnerLevels(int copies) {
        auto file = std::filesystem::temp_directory_path() / "snackbox-bench-sticker.json";
        std::ofstream(file)
            << R"({"name": "Sticker", "components": [{"type": "BoxCollider", "size": [0.3, 0.3, 0.1]}]})";
        sticker = engine.scenes().loadTemplate(file.string());
        stickers.resize(static_cast<std::size_t>(copies));
        for (int copy = 0; copy < copies; ++copy) {
            float x = static_cast<float>(copy) * kLevelSpacing;
            auto& runner = engine.createObject("Runner");
            runner.transform().setPosition({x, 0.5f, 0});
            runner.addComponent<core::Rigidbody>().isKinematic = true;
            for (int c = 0; c < kCupsPerRunner; ++c) {
                auto& cup = engine.createObject("Cup", &runner.transform());
                cup.transform().setLocalPosition({0, 0, -0.3f * static_cast<float>(c)});
                cup.addComponent<core::BoxCollider>().size = {0.25f, 0.4f, 0.25f};
                cup.addComponent<TouchCounter>();
            }
            runners.push_back(&runner);
            holders.push_back(&engine.createObject("Stickers"));
            for (int t = 0; t < kTrackPerLevel; ++t) {
                auto& piece = engine.createObject("Track");
                piece.transform().setPosition({x + static_cast<float>(t % 3) - 1, 0.5f, static_cast<float>(t) * 0.7f});
                auto& c = piece.addComponent<core::BoxCollider>();
                c.size = {0.4f, 0.4f, 0.4f};
                c.isTrigger = t % 3 == 0;
            }
            objects += 2 + kCupsPerRunner + kTrackPerLevel + kStickerLifetime / kStickerFrames;
        }
        core::Physics::in(engine);
        for (int i = 0; i < kStickerLifetime + 60; ++i) runFrame();  // stickers at their steady count
    }

    void runFrame() {
        for (std::size_t copy = 0; copy < runners.size(); ++copy) {
            core::Transform& t = runners[copy]->transform();
            core::Vec3 p = t.position() + core::Vec3(0, 0, 0.05f);
            if (p.z > kTrackPerLevel * 0.7f) p.z = 0;
            t.setPosition(p);
            auto& live = stickers[copy];
            for (core::GameObject* s : live) s->transform().translate({0, 0, -0.03f});
            if (frame % kStickerFrames == 0) {
                if (live.size() >= kStickerLifetime / kStickerFrames) {
                    engine.destroy(*live.front());
                    live.erase(live.begin());
                }
                float x = static_cast<float>(copy) * kLevelSpacing;
                live.push_back(
                    &engine.clone(*sticker, {x, 0.5f, p.z + 4}, core::Quat(1, 0, 0, 0), &holders[copy]->transform()));
            }
        }
        engine.runFrame(1.0f / 60);
        ++frame;
    }
};

void BM_RunnerLevelCopies(benchmark::State& state) {
    core::log::setEchoToStderr(false);
    RunnerLevels levels(static_cast<int>(state.range(0)));
    touches = 0;
    for (auto _ : state) levels.runFrame();
    // Object-frames per second: its inverse is the cost per object.
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(levels.objects));
    state.counters["objects"] = static_cast<double>(levels.objects);
    state.counters["touches/object-frame"] =
        static_cast<double>(touches) /
        static_cast<double>(state.iterations() * static_cast<std::int64_t>(levels.objects));
    core::log::setEchoToStderr(true);
}
BENCHMARK(BM_RunnerLevelCopies)->Arg(6)->Arg(20)->Arg(60)->Arg(180)->Arg(600)->Arg(830)->Unit(benchmark::kMicrosecond);

}  // namespace
