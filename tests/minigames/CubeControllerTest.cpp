/*
 * Grows a snake three times from an in-memory template and checks that the parts are separate root
 * objects, listed in the order they were made.
 */
#include <gtest/gtest.h>

#include <memory>

#include "core/EngineHost.h"
#include "minigames/CubeController.h"

TEST(CubeControllerTest, GrowSnakeAppendsOneFreshRootCloneOfTheTemplatePerCallInCallOrder) {
    core::EngineHost engine;
    auto& head = engine.createObject("head");
    head.transform().setLocalPosition({4, 0, 4});
    auto& snake = head.addComponent<CubeController>();
    // Made outside the engine, so the template is not among the roots: one head and three clones
    // give 4.
    auto body = std::make_shared<core::GameObject>("body");
    body->transform().setLocalPosition({1, 2, 3});
    snake.bodyPrefab = {"body.json", body};

    for (int i = 0; i < 3; ++i) snake.GrowSnake();
    engine.runFrame(1.0f / 60.0f);

    ASSERT_EQ(snake.bodyPartrs.size(), 3u);
    auto roots = engine.roots();
    ASSERT_EQ(roots.size(), 4u);  // the head, then the clones as they were made
    for (std::size_t i = 0; i < 3; ++i) {
        ASSERT_TRUE(snake.bodyPartrs[i]);
        core::GameObject& part = *snake.bodyPartrs[i];
        EXPECT_EQ(&part, roots[i + 1]);
        EXPECT_EQ(part.parent(), nullptr);
        // Parts keep the template's own position and take no offset from the head at (4, 0, 4).
        EXPECT_EQ(part.transform().position(), core::Vec3(1, 2, 3));
    }
    EXPECT_EQ(head.childCount(), 0);
    EXPECT_EQ(head.transform().position(), core::Vec3(4, 0, 4));
}
