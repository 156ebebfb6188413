#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "core/EngineHost.h"
#include "minigames/CubeController.h"
#include "minigames/Rotate.h"
#include "minigames/SnakeBodyLayout.h"
#include "minigames/SpinBoost.h"

namespace {

constexpr float kDt = 1.0f / 60;

TEST(SnakeBodyLayoutTest, PartsTrailTheHeadInRowsThatTurnBackAndPileUp) {
    core::EngineHost engine;
    auto& head = engine.createObject("head");
    head.transform().setLocalPosition({1, 0.5f, 0});
    head.transform().setLocalEulerAngles({0, 90, 0});  // trailing +z turns into +x
    auto& snake = head.addComponent<CubeController>();
    snake.bodyPrefab = {"body.json", std::make_shared<core::GameObject>("body")};
    auto& layout = engine.createObject("layout").addComponent<SnakeBodyLayout>();
    layout.snake = &snake;
    layout.spacing = 1;
    layout.lift = 0;
    layout.rowLength = 3;
    layout.rowsPerLayer = 2;
    layout.sway = 0;
    for (int i = 0; i < 8; ++i) snake.GrowSnake();
    engine.runFrame(kDt);

    // Local +z is world +x and local -x is world +z after the quarter turn.
    // Two rows fill a layer; the third row lies on the first, one spacing up.
    struct Case {
        int index;
        core::Vec3 at;
    };
    for (auto [index, at] : {Case{0, {2, 0.5f, 0}}, Case{2, {4, 0.5f, 0}}, Case{3, {4, 0.5f, 1}}, Case{5, {2, 0.5f, 1}},
                             Case{6, {2, 1.5f, 0}}, Case{7, {3, 1.5f, 0}}}) {
        core::Vec3 p = snake.bodyPartrs[std::size_t(index)]->transform().position();
        for (int c = 0; c < 3; ++c) EXPECT_NEAR(p[c], at[c], 1e-4) << "part " << index << " axis " << c;
    }
    EXPECT_EQ(head.transform().position(), core::Vec3(1, 0.5f, 0)) << "the head stays where it is";
}

TEST(SpinBoostTest, PressesAddUpAndTheExtraHalvesEveryHalfLife) {
    core::EngineHost engine;
    auto& spinner = engine.createObject("spinner");
    auto& rotate = spinner.addComponent<Rotate>();
    auto& boost = spinner.addComponent<SpinBoost>();
    boost.spinner = &rotate;
    boost.tapSpeed = 300;
    boost.halfLife = 1;
    engine.runFrame(kDt);
    float start = rotate.angle.y;

    boost.onPointerPressed();
    boost.onPointerPressed();
    EXPECT_FLOAT_EQ(boost.speed(), 700);
    for (int i = 0; i < 60; ++i) engine.runFrame(kDt);
    EXPECT_NEAR(boost.extraSpeed(), 300, 1);
    // 100 a second of its own, and the extra fading from 600 to 300: 300 / ln 2 more.
    EXPECT_NEAR(rotate.angle.y - start, 100 + 300 / std::log(2.0f), 2);
    for (int i = 0; i < 60 * 12; ++i) engine.runFrame(kDt);
    EXPECT_EQ(boost.extraSpeed(), 0) << "faded out: back to the steady rate";
    EXPECT_EQ(boost.speed(), 100);
}

}  // namespace
