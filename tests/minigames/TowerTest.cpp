/*
 * Loads the tower scene from the build list and checks how a block's material colour answers to
 * being picked, placed or blamed for a fall. Each test gets its own engine, already run for half a
 * second. Picks and placements are direct calls, and frames run between them and the reading of a
 * colour.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/EngineHost.h"
#include "core/MeshRenderer.h"
#include "core/SceneLoader.h"
#include "harness/Services.h"
#include "minigames/LastPressedBlock.h"
#include "minigames/TowerGame.h"

namespace {

// The shipped tower scene, run headless; blocks are pressed by their hook.
struct TowerScene : ::testing::Test {
    core::EngineHost engine;
    void SetUp() override {
        core::installServices(engine);
        ASSERT_TRUE(engine.scenes().readBuildList("scenes/build.json"));
        ASSERT_TRUE(engine.scenes().loadBuildIndex(7));
        frames(30);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.runFrame(1.0f / 60);
    }
    core::GameObject& block(int n) { return *engine.findPath("Tower/Block_" + std::to_string(n)); }
    core::Color colorOf(int n) { return block(n).getComponent<core::MeshRenderer>()->material().color; }
    void press(int n) {
        // Every component gets the hook, so the test need not know which one answers.
        for (const auto& c : block(n).components()) c->onPointerPressed();
    }
};

bool brighter(core::Color lit, core::Color own) { return lit.r > own.r && lit.g > own.g; }

TEST_F(TowerScene, ThePickedBlockGlowsUntilItIsPlacedAndTheNextPickTakesTheGlow) {
    core::Color own = colorOf(19);
    press(19);
    frames(1);
    EXPECT_TRUE(brighter(colorOf(19), own));
    press(21);
    frames(1);
    EXPECT_EQ(colorOf(19), own) << "the glow moved on";
    EXPECT_TRUE(brighter(colorOf(21), colorOf(19)));
    engine.findFirst<LastPressedBlock>()->PlaceOnTop();
    frames(1);
    EXPECT_EQ(colorOf(21), own) << "placed: its own colour again";
}

TEST_F(TowerScene, AFallShowsTheBlockThatBroughtItDownInRed) {
    core::Color own = colorOf(1);
    press(2);
    engine.findFirst<LastPressedBlock>()->PlaceOnTop();
    // 210 frames put 3.5 seconds between the two placements.
    frames(210);
    press(1);
    engine.findFirst<LastPressedBlock>()->PlaceOnTop();
    frames(120);
    auto* game = engine.findFirst<TowerGame>();
    ASSERT_TRUE(game->fallen());
    core::Color blamed = colorOf(1);
    // Both bounds scale with the block's own colour: from red 0.5 and green 0.4, red must pass 0.6
    // and green drop below 0.2.
    EXPECT_GT(blamed.r, own.r * 1.2f);
    EXPECT_LT(blamed.g, own.g * 0.5f);
    EXPECT_EQ(colorOf(2), own) << "only the one to blame";
}

}  // namespace
