// A won coffee level is kept however the player leaves it: after Home and a
// restart of the program, the next level comes up; Next adds nothing more.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

#include "coffee/PlayerTigger.h"
#include "coffee/UiManager.h"
#include "core/Bootstrap.h"
#include "core/Engine.h"

namespace {

constexpr int kCoffeeScene = 6;

class WinKeptTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() /
              (std::string("snackbox-coffee-") + ::testing::UnitTest::GetInstance()->current_test_info()->name() +
               "-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    std::unique_ptr<core::Engine> start() {
        core::BootOptions options;
        options.seed = 1;
        options.persistentSettings = true;
        options.dataDir = dir.string();
        auto engine = core::makeGameEngine(std::move(options));
        engine->loadScene(kCoffeeScene);
        frames(*engine, 2);
        return engine;
    }
    static void frames(core::Engine& engine, int n) {
        for (int i = 0; i < n; ++i) engine.runFrame(1.0f / 60);
    }
    static void win(core::Engine& engine) {
        PlayerTigger::_PlayerTigger->isLevelComplete = true;
        frames(engine, 2);
    }
    static bool levelShown(core::Engine& engine, int n) {
        core::GameObject* level = engine.findPath("Levels/Level" + std::to_string(n));
        return level && level->activeInHierarchy();
    }

    std::filesystem::path dir;
};

TEST_F(WinKeptTest, HomeAfterAWinThenARestartPlaysTheNextLevel) {
    {
        auto engine = start();
        ASSERT_TRUE(levelShown(*engine, 1));
        win(*engine);
        engine->findFirst<UiManager>()->Home();
        frames(*engine, 1);
        EXPECT_EQ(engine->activeSceneIndex(), 0);
    }
    auto engine = start();
    EXPECT_EQ(engine->settings().getInt("level"), 1);
    EXPECT_TRUE(levelShown(*engine, 2));
}

TEST_F(WinKeptTest, NextAfterAWinAdvancesOnce) {
    auto engine = start();
    win(*engine);
    win(*engine);
    engine->findFirst<UiManager>()->nextlvl();
    frames(*engine, 2);
    EXPECT_EQ(engine->settings().getInt("level"), 1);
    EXPECT_TRUE(levelShown(*engine, 2));
    // Not won through play: Next still moves on by itself.
    engine->findFirst<UiManager>()->nextlvl();
    frames(*engine, 1);
    EXPECT_EQ(engine->settings().getInt("level"), 2);
}

}  // namespace
