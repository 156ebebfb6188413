// On the start screen the runner stands clear of the start panel's controls
// (the big play button above all), with the advert banner shown at the bottom
// as a player sees it: a first look shows who runs, not a button over them.
#include <gtest/gtest.h>

#include <string>

#include "coffee/playerCtr.h"
#include "harness/Bootstrap.h"
#include "core/Camera.h"
#include "core/Engine.h"
#include "core/SceneLoader.h"
#include "harness/SimulatedAdSdk.h"
#include "core/UIButton.h"
#include "core/UIImage.h"
#include "core/UIRect.h"
#include "scenes/BannerShown.h"
#include "scenes/SceneWalk.h"

namespace {

constexpr int kCoffeeScene = 6;
constexpr float kClearance = 24;  // pixels between the runner and a control
constexpr float kHeadHeight = 0.17f, kHalfWidth = 0.04f;

TEST(RunnerInView, StartScreenControlsLeaveTheRunnerInSight) {
    auto engine = scenes::engineWithBannerShown();
    ASSERT_TRUE(engine->scenes().loadBuildIndex(kCoffeeScene));
    engine->runFrame(1.0f / 60);
    engine->runFrame(1.0f / 60);

    core::Vec3 feet = playerCtr::_playerCtr->PlayerAnim->gameObject().transform().position();
    std::vector<core::Vec2> runner;
    for (float dy : {0.0f, kHeadHeight})
        for (float dx : {-kHalfWidth, 0.0f, kHalfWidth}) {
            core::Vec3 s = core::Camera::main()->worldToScreenPoint(feet + core::Vec3{dx, dy, 0});
            runner.push_back({s.x, s.y});
        }
    for (core::Vec2 p : runner) EXPECT_GE(p.y, core::SimulatedAdSdk::kBannerHeight + kClearance);

    core::GameObject* start = engine->findPath("Canvas/StartPanel");
    ASSERT_NE(start, nullptr);
    int controls = 0;
    scenes::forEachObject(*start, [&](core::GameObject& o) {
        auto* rect = o.getComponent<core::UIRect>();
        // Only what is drawn hides: the tap-anywhere area has no picture.
        if (!rect || !o.getComponent<core::UIButton>() || !o.getComponent<core::UIImage>()) return;
        ++controls;
        core::ScreenRect r = rect->screenRect();
        core::ScreenRect grown{r.min - core::Vec2{kClearance, kClearance}, r.size + core::Vec2{2, 2} * kClearance};
        for (core::Vec2 p : runner) EXPECT_FALSE(grown.contains(p)) << scenes::pathOf(o) << " covers the runner";
    });
    EXPECT_GT(controls, 0);
}

}  // namespace
