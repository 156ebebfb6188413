// The pile after a knock: the piece knocked off falls out of the run and is
// removed, the pieces above it settle onto the one below, the top bun follows
// and the next pickup lands on the real top.
#include <gtest/gtest.h>

#include "harness/Bootstrap.h"
#include "core/BoxCollider.h"
#include "core/Contact.h"
#include "core/Engine.h"
#include "stack/GameManager.h"
#include "stack/PanCakeMove.h"

namespace {

constexpr float kFrame = 1.0f / 60;
constexpr float kStep = 0.25f;  // the scene's addHeight

TEST(StackPile, AKnockedPieceFallsAwayAndThePileSettles) {
    core::BootOptions options;
    options.seed = 1;
    auto engine = core::makeGameEngine(std::move(options));
    engine->settings().setInt("currentLvl", 1);
    engine->settings().setInt("currentLvlNo", 1);
    engine->settings().setInt("SandwichLevelNumber", 1);
    engine->loadScene(1);
    engine->runFrame(kFrame);
    engine->runFrame(kFrame);
    ASSERT_NE(engine->findFirst<SandwichStack::GameManager>(), nullptr);

    auto& manager = *engine->findFirst<SandwichStack::GameManager>();
    core::GameObject& runner = manager.gameObject();
    std::vector<core::GameObject*> pickups = engine->findAllWithTag("PanCake");
    ASSERT_GE(pickups.size(), 3u);
    auto pickUp = [&](core::GameObject& pickup) {
        manager.onTriggerEntered(*pickup.getComponent<core::BoxCollider>());
        engine->runFrame(kFrame);
    };
    pickUp(*pickups[0]);
    pickUp(*pickups[1]);
    ASSERT_EQ(manager.panCakes.size(), 3u);

    // The middle piece hits an obstacle.
    core::GameObject& knocked = *manager.panCakes[1];
    core::GameObject& obstacle = engine->createObject("Post");
    obstacle.setTag("Obstacle");
    core::Contact contact;
    contact.gameObject = &obstacle;
    knocked.getComponent<SandwichStack::PanCakeMove>()->onCollisionBegan(contact);
    ASSERT_EQ(manager.panCakes.size(), 2u);
    const float base = runner.transform().position().y;
    EXPECT_NEAR(manager.panCakes[1]->transform().position().y, base + kStep, 1e-4);
    EXPECT_NEAR(manager.SnadwichTop->transform().position().y, base + kStep + 0.5f, 1e-4);

    pickUp(*pickups[2]);
    ASSERT_EQ(manager.panCakes.size(), 3u);
    EXPECT_NEAR(manager.panCakes[2]->transform().position().y, base + 2 * kStep, 1e-4);

    const float knockedAt = knocked.transform().position().y;
    core::Ref<core::GameObject> gone = &knocked;
    for (int i = 0; i < 30; ++i) engine->runFrame(kFrame);
    ASSERT_TRUE(gone);
    EXPECT_LT(knocked.transform().position().y, knockedAt - 0.5f);
    for (int i = 0; i < 90; ++i) engine->runFrame(kFrame);
    EXPECT_FALSE(gone);
}

}  // namespace
