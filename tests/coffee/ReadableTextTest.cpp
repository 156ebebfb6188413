// Every text of the coffee runner, panels not yet shown included, reads on a
// phone. A 390 px wide page shows the 720 px wide layout at 0.54, and a shown
// banner shrinks it to 0.92 of that; capitals are 0.73 of the font size. So a
// 34 px font keeps capitals 12 CSS px tall, the least that reads at arm's length.
#include <gtest/gtest.h>

#include "harness/Bootstrap.h"
#include "core/Engine.h"
#include "core/SceneLoader.h"
#include "core/UIText.h"
#include "scenes/SceneWalk.h"

namespace {

constexpr int kCoffeeScene = 6;
constexpr int kLeastFontSize = 34;

TEST(ReadableText, NoCoffeeTextUnderTwelveCssPixelsOnAPhone) {
    core::BootOptions options;
    auto engine = core::makeGameEngine(std::move(options));
    ASSERT_TRUE(engine->scenes().loadBuildIndex(kCoffeeScene));
    engine->runFrame(1.0f / 60);
    int texts = 0;
    for (core::GameObject* root : engine->roots())
        scenes::forEachObject(*root, [&](core::GameObject& o) {
            auto* text = o.getComponent<core::UIText>();
            if (!text) return;
            ++texts;
            EXPECT_GE(text->fontSize, kLeastFontSize) << scenes::pathOf(o) << " is too small to read on a phone";
        });
    EXPECT_GT(texts, 0);
}

}  // namespace
