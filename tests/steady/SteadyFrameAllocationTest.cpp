// Once a shipped scene has settled, its frames ask nothing of the heap: every
// scene in the build list runs headless and frames 500 to 1500 are counted.
#include <gtest/gtest.h>

#include "harness/Bootstrap.h"
#include "core/LogSinks.h"
#include "core/Log.h"
#include "core/SceneLoader.h"
#include "support/AllocationCounter.h"

namespace {

constexpr int kSettleFrames = 500;
constexpr int kCountedFrames = 1000;

TEST(SteadyFrameAllocationTest, EveryShippedSceneRunsItsSettledFramesWithoutAllocating) {
    core::log::setEchoToStderr(false);
    auto scenes = core::makeGameEngine({})->scenes().buildList();
    ASSERT_FALSE(scenes.empty());
    for (std::size_t index = 0; index < scenes.size(); ++index) {
        SCOPED_TRACE(scenes[index]);
        core::BootOptions options;
        options.seed = 1;
        auto engine = core::makeGameEngine(std::move(options));
        ASSERT_TRUE(engine->scenes().loadBuildIndex(static_cast<int>(index)));
        for (int i = 0; i < kSettleFrames; ++i) engine->runFrame(1.0f / 60);
        std::size_t before = support::allocationCount();
        for (int i = 0; i < kCountedFrames; ++i) engine->runFrame(1.0f / 60);
        EXPECT_EQ(support::allocationCount() - before, 0u);
    }
    core::log::setEchoToStderr(true);
}

}  // namespace
