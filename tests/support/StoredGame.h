#pragma once
// A game whose stored settings live on disk in a folder of its own, so a test
// can end the program and start it again over the same progress.
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "harness/Bootstrap.h"
#include "core/EngineHost.h"
#include "core/SettingsSqlite.h"

namespace test_support {

class StoredGame : public ::testing::Test {
protected:
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() /
              (std::string("snackbox-") + ::testing::UnitTest::GetInstance()->current_test_info()->name() + "-" +
               std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    // Starts the program over the stored settings and opens `scene`.
    template <class Scene>
    std::unique_ptr<core::EngineHost> start(const Scene& scene) {
        core::BootOptions options;
        options.seed = 1;
        options.settings = core::openSqliteSettingsBackend(dir / "settings.sqlite");
        auto engine = core::makeGameEngine(std::move(options));
        engine->loadScene(scene);
        frames(*engine, 2);
        return engine;
    }
    static void frames(core::EngineHost& engine, int n) {
        for (int i = 0; i < n; ++i) engine.runFrame(1.0f / 60);
    }
    static bool shown(core::EngineHost& engine, const std::string& path) {
        core::GameObject* o = engine.findPath(path);
        return o && o->activeInHierarchy();
    }

    std::filesystem::path dir;
};

}  // namespace test_support
