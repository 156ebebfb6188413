// A won sandwich level is kept however the player leaves it: after Home and a
// restart of the program, the next level comes up.
#include <gtest/gtest.h>

#include "harness/Bootstrap.h"
#include "core/EngineHost.h"
#include "support/StoredGame.h"
#include "sandwich/SwipeController.h"
#include "sandwich/UIManager.h"

namespace {

class SandwichWinKeptTest : public test_support::StoredGame {
protected:
    std::unique_ptr<core::EngineHost> start() { return StoredGame::start("Sandwich"); }
    static bool levelShown(core::EngineHost& engine, const char* path) { return shown(engine, path); }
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
