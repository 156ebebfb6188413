// With the banner shown, no pressable control of any shipped scene lies under
// it, panels not yet shown included, and every control stays on the screen,
// on a 9:16 screen and on the taller phones the layout stretches to.
#include <gtest/gtest.h>

#include <string>

#include "harness/Bootstrap.h"
#include "core/Engine.h"
#include "core/SceneLoader.h"
#include "harness/SimulatedAdSdk.h"
#include "core/UIButton.h"
#include "core/UIRect.h"
#include "core/UISlider.h"
#include "scenes/BannerShown.h"
#include "scenes/SceneWalk.h"

namespace {

using scenes::forEachObject;
using scenes::pathOf;

constexpr float kFrame = 1.0f / 60;

// Returns the number of controls checked.
int checkScene(int buildIndex, core::Vec2 screenSize) {
    SCOPED_TRACE("scene " + std::to_string(buildIndex) + " on " + std::to_string(int(screenSize.x)) + "x" +
                 std::to_string(int(screenSize.y)));
    auto engine = scenes::engineWithBannerShown();
    engine->feedInput().setScreenSize(screenSize);
    EXPECT_TRUE(engine->scenes().loadBuildIndex(buildIndex));
    engine->runFrame(kFrame);
    engine->runFrame(kFrame);
    EXPECT_TRUE(core::SimulatedAdSdk::find(*engine)->bannerVisible());

    const core::ScreenRect screen{{0, 0}, screenSize};
    const float bannerTop = core::SimulatedAdSdk::kBannerHeight * core::UIRect::screenScale().y;
    int controls = 0;
    for (core::GameObject* root : engine->roots())
        forEachObject(*root, [&](core::GameObject& o) {
            auto* rect = o.getComponent<core::UIRect>();
            if (!rect || !(o.getComponent<core::UIButton>() || o.getComponent<core::UISlider>())) return;
            ++controls;
            core::ScreenRect r = rect->screenRect();
            EXPECT_GE(r.min.y, bannerTop) << pathOf(o) << " reaches under the banner";
            EXPECT_TRUE(screen.contains(r.min) && screen.contains(r.max())) << pathOf(o) << " leaves the screen";
        });
    return controls;
}

TEST(BannerClear, NoControlOfAnyShippedSceneUnderTheBanner) {
    core::BootOptions options;
    const int scenes = static_cast<int>(core::makeGameEngine(std::move(options))->scenes().buildList().size());
    ASSERT_GT(scenes, 0);
    int controls = 0;
    for (core::Vec2 shape : {core::Vec2{720, 1280}, core::Vec2{720, 1560}, core::Vec2{720, 1680}})
        for (int i = 0; i < scenes; ++i) controls += checkScene(i, shape);
    EXPECT_GT(controls, 0);
}

}  // namespace
