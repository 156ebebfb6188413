// The pause button of every shipped scene lies clear of each control and text
// that can show beside it, panels not yet shown included. Aside are the
// panels that hide the button while they show and backdrops that cover the
// whole screen (a "tap to start" panel takes presses anywhere).
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "harness/Bootstrap.h"
#include "core/Engine.h"
#include "core/SceneLoader.h"
#include "core/UIButton.h"
#include "core/UIRect.h"
#include "core/UISlider.h"
#include "core/UIText.h"
#include "scenes/SceneWalk.h"
#include "shell/PauseMenu.h"

namespace {

using scenes::forEachObject;
using scenes::pathOf;

bool overlaps(const core::ScreenRect& a, const core::ScreenRect& b) {
    return a.min.x < b.max().x && b.min.x < a.max().x && a.min.y < b.max().y && b.min.y < a.max().y;
}

bool showsBeside(const core::GameObject& o, const std::set<const core::GameObject*>& apart) {
    for (const core::GameObject* at = &o; at; at = at->parent())
        if (apart.count(at)) return false;
    return true;
}

// Returns whether the scene has a pause control.
bool checkScene(int buildIndex) {
    SCOPED_TRACE("scene " + std::to_string(buildIndex));
    core::BootOptions options;
    options.seed = 1;
    auto engine = core::makeGameEngine(std::move(options));
    EXPECT_TRUE(engine->scenes().loadBuildIndex(buildIndex));
    engine->runFrame(1.0f / 60);
    auto* pause = engine->findFirst<PauseMenu>();
    if (!pause) return false;

    std::set<const core::GameObject*> apart{&pause->gameObject()};
    for (const auto& panel : pause->hiddenBy) apart.insert(&*panel);
    const core::ScreenRect button = pause->pauseButton->getComponent<core::UIRect>()->screenRect();
    for (core::GameObject* root : engine->roots())
        forEachObject(*root, [&](core::GameObject& o) {
            auto* rect = o.getComponent<core::UIRect>();
            if (!rect || !showsBeside(o, apart)) return;
            if (!(o.getComponent<core::UIButton>() || o.getComponent<core::UISlider>() ||
                  o.getComponent<core::UIText>()))
                return;
            core::ScreenRect r = rect->screenRect();
            if (r.size == core::UIRect::kReferenceSize) return;
            EXPECT_FALSE(overlaps(button, r)) << pathOf(o) << " lies under the pause button";
        });
    return true;
}

TEST(PauseButtonClear, NoControlOrTextOfAnyShippedSceneUnderIt) {
    core::BootOptions options;
    const int scenes = static_cast<int>(core::makeGameEngine(std::move(options))->scenes().buildList().size());
    int withPause = 0;
    for (int i = 0; i < scenes; ++i) withPause += checkScene(i);
    EXPECT_GT(withPause, 0);
}

}  // namespace
