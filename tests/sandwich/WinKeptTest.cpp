// A won sandwich level is kept however the player leaves it: after Home and a
// restart of the program, the next level comes up.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

#include "core/Bootstrap.h"
#include "core/Engine.h"
#include "sandwich/SwipeController.h"
#include "sandwich/UIManager.h"

namespace {

class SandwichWinKeptTest : public ::testing::Test {
protected:
    void SetUp() override { std::filesystem::remove_all(dir); }
    void TearDown() override { std::filesystem::remove_all(dir); }

    std::unique_ptr<core::Engine> start() {
        core::BootOptions options;
        options.seed = 1;
        options.persistentSettings = true;
        options.dataDir = dir.string();
        auto engine = core::makeGameEngine(std::move(options));
        engine->loadScene("Sandwich");
        frames(*engine, 2);
        return engine;
    }
    static void frames(core::Engine& engine, int n) {
        for (int i = 0; i < n; ++i) engine.runFrame(1.0f / 60);
    }
    static bool levelShown(core::Engine& engine, const char* path) {
        core::GameObject* level = engine.findPath(path);
        return level && level->activeInHierarchy();
    }

    std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                ("snackbox-sandwich-win-kept-" + std::to_string(::getpid()));
};

TEST_F(SandwichWinKeptTest, HomeAfterAWinThenARestartPlaysTheNextLevel) {
    {
        auto engine = start();
        ASSERT_TRUE(levelShown(*engine, "Levels/Level_01"));
        auto* bread = engine->findPath("Levels/Level_01/BreadTop")->getComponent<Sandwich::SwipeController>();
        bread->ismoving = false;  // the pointer went down on it
        bread->DownMove();
        frames(*engine, 40);
        ASSERT_EQ(engine->findPath("Levels/Level_01/BreadBottom/BreadTop") != nullptr, true);
        Sandwich::UIManager::instance->Home();
        frames(*engine, 1);
        EXPECT_EQ(engine->activeSceneIndex(), 0);
    }
    auto engine = start();
    EXPECT_EQ(engine->settings().getInt("LevelNumber"), 1);
    EXPECT_TRUE(levelShown(*engine, "Levels/Level_02"));
}

}  // namespace
