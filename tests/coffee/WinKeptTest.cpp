// A won coffee level is kept however the player leaves it: after Home and a
// restart of the program, the next level comes up; Next adds nothing more.
#include <gtest/gtest.h>

#include "coffee/PlayerTigger.h"
#include "coffee/UiManager.h"
#include "harness/Bootstrap.h"
#include "core/EngineHost.h"
#include "support/StoredGame.h"

namespace {

constexpr int kCoffeeScene = 6;

class WinKeptTest : public test_support::StoredGame {
protected:
    std::unique_ptr<core::EngineHost> start() { return StoredGame::start(kCoffeeScene); }
    static void win(core::EngineHost& engine) {
        PlayerTigger::_PlayerTigger->isLevelComplete = true;
        frames(engine, 2);
    }
    static bool levelShown(core::EngineHost& engine, int n) {
        return shown(engine, "Levels/Level" + std::to_string(n));
    }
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
