// Every game scene of the build list carries the pause control: the pause
// menu and its button, so a player can always stop and leave. Only the
// scenes a player does not play in go without.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "harness/Bootstrap.h"
#include "core/Engine.h"
#include "core/SceneLoader.h"
#include "shell/PauseMenu.h"

namespace {

// The launcher is where a player picks a game; the stack's loading screen
// shows for a moment between levels.
const std::set<std::string> kScenesWithoutPlay = {"Launcher", "StackLoading"};

TEST(PauseControl, EveryGameSceneCarriesIt) {
    auto engine = core::makeGameEngine({});
    const int scenes = static_cast<int>(engine->scenes().buildList().size());
    std::vector<std::string> without, named;
    for (int i = 0; i < scenes; ++i) {
        ASSERT_TRUE(engine->scenes().loadBuildIndex(i)) << "scene " << i;
        engine->runFrame(1.0f / 60);
        const std::string name = engine->activeSceneName();
        if (kScenesWithoutPlay.count(name)) {
            named.push_back(name);
            continue;
        }
        if (!engine->findFirst<PauseMenu>() || !engine->findPath("Pause/PauseButton")) without.push_back(name);
    }
    EXPECT_THAT(without, ::testing::IsEmpty()) << "these game scenes have no pause control";
    // The exceptions stay real scenes: a renamed one must not drop out unseen.
    EXPECT_EQ(std::set<std::string>(named.begin(), named.end()), kScenesWithoutPlay);
}

}  // namespace
