// Every button of every shipped scene, panels not yet shown included, is big
// enough for a finger on a small phone: at least 44 CSS pixels each way on a
// 390x844 screen with the banner showing, where the layout is smallest.
#include <gtest/gtest.h>

#include <sstream>

#include "core/Engine.h"
#include "core/SceneLoader.h"
#include "core/UIButton.h"
#include "core/UIRect.h"
#include "scenes/BannerShown.h"
#include "scenes/SceneWalk.h"

namespace {

constexpr core::Vec2 kSmallPhone{390, 844};
constexpr float kSmallestTarget = 44;

TEST(TouchTargetSize, EveryButtonOfEveryShippedSceneAtLeast44CssPixels) {
    auto engine = scenes::engineWithBannerShown();
    engine->feedInput().setScreenSize(kSmallPhone);
    const int count = static_cast<int>(engine->scenes().buildList().size());
    std::ostringstream small;
    int buttons = 0;
    for (int i = 0; i < count; ++i) {
        ASSERT_TRUE(engine->scenes().loadBuildIndex(i)) << "scene " << i;
        engine->runFrame(1.0f / 60);
        for (core::GameObject* root : engine->roots())
            scenes::forEachObject(*root, [&](core::GameObject& o) {
                auto* button = o.getComponent<core::UIButton>();
                auto* rect = o.getComponent<core::UIRect>();
                if (!button || !rect || button->onClick.empty()) return;  // a backdrop is no target
                ++buttons;
                core::Vec2 size = rect->screenRect().size;
                if (size.x < kSmallestTarget || size.y < kSmallestTarget)
                    small << "\n  scene " << i << " " << scenes::pathOf(o) << ": " << size.x << "x" << size.y;
            });
    }
    EXPECT_GT(buttons, 0);
    EXPECT_EQ(small.str(), "") << "buttons under " << kSmallestTarget << " CSS pixels at 390x844:";
}

}  // namespace
