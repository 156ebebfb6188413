// The A and N testing keys on the shipped coffee scene work only in developer mode.
#include <gtest/gtest.h>

#include "harness/Bootstrap.h"
#include "core/EngineHost.h"

namespace {

// Boots the coffee scene with developer mode on or off, presses a key through the engine's input
// feed, and reads the outcome from the stored settings and the scene. The frames run after loading
// and after each key matter, because the effects are looked for only once they have passed.
constexpr int kCoffeeScene = 6;

class DeveloperKeysTest : public ::testing::Test {
protected:
    std::unique_ptr<core::EngineHost> boot(bool developerMode) {
        core::BootOptions options;
        options.seed = 1;
        options.developerMode = developerMode;
        auto engine = core::makeGameEngine(std::move(options));
        engine->loadScene(kCoffeeScene);
        frames(*engine, 2);
        return engine;
    }
    static void frames(core::EngineHost& engine, int n) {
        for (int i = 0; i < n; ++i) engine.runFrame(1.0f / 60);
    }
    static void pressKey(core::EngineHost& engine, const char* key) {
        engine.feedInput().pressKey(key);
        frames(engine, 3);
    }
};

TEST_F(DeveloperKeysTest, KeyAResetsProgressAndReloads) {
    auto engine = boot(true);
    core::Settings& stored = engine->settings();
    stored.setInt("level", 4);
    stored.setInt("coin", 9);
    stored.setInt("skin3", 1);
    stored.setInt("playerCounter", 6);
    // These two get values other than 0 so the checks can tell a selective reset from one that
    // clears everything: 2 and 70 must survive.
    stored.setInt("menu", 2);
    stored.setInt("TotalCash", 70);
    pressKey(*engine, "a");
    EXPECT_EQ(stored.getInt("level"), 0);
    EXPECT_EQ(stored.getInt("coin"), 0);
    EXPECT_EQ(stored.getInt("skin3"), 0);
    // The test never stores skin0, so the 1 has to come from the key press or from starting the
    // scene.
    EXPECT_EQ(stored.getInt("skin0"), 1);
    // The reload's first-start initialisation runs again.
    EXPECT_TRUE(stored.hasKey("firsttime"));
    EXPECT_EQ(stored.getInt("playerCounter"), 0);
    EXPECT_EQ(stored.getInt("menu"), 2);
    EXPECT_EQ(stored.getInt("TotalCash"), 70);
    EXPECT_EQ(engine->activeSceneIndex(), kCoffeeScene);
}

TEST_F(DeveloperKeysTest, KeyNSkipsToTheNextLevel) {
    auto engine = boot(true);
    pressKey(*engine, "n");
    // The stored level counts from 0: nothing was stored before, so one press gives 1, which goes
    // with the object Level2.
    EXPECT_EQ(engine->settings().getInt("level"), 1);
    core::GameObject* second = engine->findPath("Levels/Level2");
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(second->activeInHierarchy());
}

TEST_F(DeveloperKeysTest, KeysDoNothingOutsideDeveloperMode) {
    auto engine = boot(false);
    // With 9 stored, a working A key would show as a lost coin count, and a working N key as a
    // level other than 0.
    engine->settings().setInt("coin", 9);
    pressKey(*engine, "a");
    pressKey(*engine, "n");
    EXPECT_EQ(engine->settings().getInt("coin"), 9);
    EXPECT_EQ(engine->settings().getInt("level"), 0);
}

}  // namespace
