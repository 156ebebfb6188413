// Cost of loading and unloading a 1,000-object scene and of cloning a 20-object template.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "core/EngineHost.h"
#include "core/SceneLoader.h"

namespace {

// Writes both JSON inputs and returns their directory. The template is a root plus 19 children, 20
// objects in all, with each child 0.1 above the previous one. Existing files are overwritten, so
// each benchmark can call this itself.
std::string writeFixtures() {
    auto dir = std::filesystem::temp_directory_path() / "snackbox-bench";
    std::filesystem::create_directories(dir);
    nlohmann::json tmpl = {{"name", "Tmpl"}, {"children", nlohmann::json::array()}};
    for (int i = 0; i < 19; ++i)
        tmpl["children"].push_back({{"name", "Part" + std::to_string(i)}, {"position", {0, i * 0.1, 0}}});
    // The temporary stream is destroyed at the end of the statement, which flushes and closes the
    // file before anything loads it.
    std::ofstream((dir / "tmpl.json").string()) << tmpl.dump();
    nlohmann::json scene = {{"name", "Bench"}, {"objects", nlohmann::json::array()}};
    for (int i = 0; i < 1000; ++i)
        scene["objects"].push_back({{"name", "Obj" + std::to_string(i)}, {"position", {i, 0, 0}}});
    std::ofstream((dir / "scene.json").string()) << scene.dump();
    return dir.string();
}

void BM_LoadAndUnloadScene(benchmark::State& state) {
    std::string dir = writeFixtures();
    core::EngineHost engine;
    std::string empty = dir + "/empty.json";
    std::ofstream(empty) << R"({"name": "Empty"})";
    for (auto _ : state) {
        engine.scenes().loadFile(dir + "/scene.json");
        // Loading the empty scene inside the loop puts the unloading of the 1,000 objects into the
        // measured time.
        engine.scenes().loadFile(empty);
    }
}
BENCHMARK(BM_LoadAndUnloadScene)->Unit(benchmark::kMillisecond);

void BM_CloneTemplate1000Times(benchmark::State& state) {
    std::string dir = writeFixtures();
    core::EngineHost engine;
    auto prototype = engine.scenes().loadTemplate(dir + "/tmpl.json");
    for (auto _ : state) {
        for (int i = 0; i < 1000; ++i) engine.clone(*prototype);
        // The reload stays out of the measurement; without it, clones would pile up from one
        // iteration to the next.
        state.PauseTiming();
        engine.scenes().loadFile(dir + "/scene.json");  // clears the clones
        state.ResumeTiming();
    }
}
BENCHMARK(BM_CloneTemplate1000Times)->Unit(benchmark::kMillisecond);

}  // namespace
