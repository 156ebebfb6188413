#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/EngineHost.h"
#include "core/Registry.h"
#include "harness/SimulatedAdSdk.h"
#include "shell/AdsManager.h"
#include "shell/SandwichStack/SkipLevelOnVideo.h"
#include "shell/SkipLevelOnVideo.h"

// Stand-ins for the games' UI managers, which the shell reaches only by name.
namespace {

// Outlives each test, so SetUp has to clear it.
std::vector<std::string> nextLevelCalls;

// The int only makes distinct types, each with its own label, operation name and registration. A
// further value would need its own label and describe, which the template merely declares.
template <int Game>
class FakeUiManager : public core::Component {
public:
    static const char* label;
    void NextLevel() { nextLevelCalls.push_back(label); }
    static void describe(core::TypeBuilder<FakeUiManager>& t);
};
using FakeStackUi = FakeUiManager<0>;
using FakeSandwichUi = FakeUiManager<1>;
using FakeCoffeeUi = FakeUiManager<2>;
template <>
const char* FakeStackUi::label = "SandwichStack.UIManager.Next";
template <>
const char* FakeSandwichUi::label = "Sandwich.UIManager.Next";
template <>
const char* FakeCoffeeUi::label = "UiManager.nextlvl";
template <>
void FakeStackUi::describe(core::TypeBuilder<FakeStackUi>& t) {
    t.op("Next", &FakeStackUi::NextLevel);
}
template <>
void FakeSandwichUi::describe(core::TypeBuilder<FakeSandwichUi>& t) {
    t.op("Next", &FakeSandwichUi::NextLevel);
}
template <>
void FakeCoffeeUi::describe(core::TypeBuilder<FakeCoffeeUi>& t) {
    t.op("nextlvl", &FakeCoffeeUi::NextLevel);
}

}  // namespace

SNACKBOX_REGISTER(FakeStackUi, "SandwichStack.UIManager");
SNACKBOX_REGISTER(FakeSandwichUi, "Sandwich.UIManager");
SNACKBOX_REGISTER(FakeCoffeeUi, "UiManager");

namespace {

struct SkipFixture : ::testing::Test {
    core::EngineHost engine;
    // Built from engine, so it must stay declared after it; the cast gives the tests deliver and
    // showRequests.
    core::SimulatedAdSdk& sdk = static_cast<core::SimulatedAdSdk&>(
        engine.addService<core::AdSdk>(std::make_unique<core::SimulatedAdSdk>(engine)));

    void SetUp() override {
        nextLevelCalls.clear();
        engine.createObject("AdsManager").addComponent<AdsManager>();
        frame();
        sdk.deliverInitialised();
        frame();
    }
    void frame() { engine.runFrame(1.0f / 60); }
    void rewardedReady() {
        sdk.deliver(core::AdFormat::Rewarded, core::AdEvent::Loaded);
        frame();
    }
    template <class Skip>
    Skip& skipComponent() {
        return engine.createObject("Skip").addComponent<Skip>();
    }
};

}  // namespace

// The Sandwich UI is created first but the Stack call is expected first, so creation order must
// not decide. The coffee UI is there to show that it is left alone.
TEST_F(SkipFixture, SandwichSkipShowsTheVideoThenAdvancesEveryGameFoundInOrder) {
    engine.createObject("Sandwich UI").addComponent<FakeSandwichUi>();
    engine.createObject("Stack UI").addComponent<FakeStackUi>();
    engine.createObject("Coffee UI").addComponent<FakeCoffeeUi>();
    auto& skip = skipComponent<SkipLevelOnVideo>();
    rewardedReady();
    skip.WatchVideoToSkipLevel();
    EXPECT_EQ(sdk.showRequests(core::AdFormat::Rewarded), 1);
    EXPECT_EQ(nextLevelCalls, (std::vector<std::string>{"SandwichStack.UIManager.Next", "Sandwich.UIManager.Next"}));
}

// Despite its namespace, this component drives the coffee UiManager, and the Stack UI must stay
// untouched.
TEST_F(SkipFixture, CoffeeSkipAdvancesTheCoffeeRunnerOnly) {
    engine.createObject("Stack UI").addComponent<FakeStackUi>();
    engine.createObject("Coffee UI").addComponent<FakeCoffeeUi>();
    auto& skip = skipComponent<SandwichStack::SkipLevelOnVideo>();
    rewardedReady();
    skip.WatchVideoToSkipLevel();
    EXPECT_EQ(sdk.showRequests(core::AdFormat::Rewarded), 1);
    EXPECT_EQ(nextLevelCalls, (std::vector<std::string>{"UiManager.nextlvl"}));
}

// rewardedReady is left out, so no ad is loaded and neither component may request a show or
// advance a game.
TEST_F(SkipFixture, NoReadyVideoSkipsNothing) {
    engine.createObject("Sandwich UI").addComponent<FakeSandwichUi>();
    engine.createObject("Coffee UI").addComponent<FakeCoffeeUi>();
    skipComponent<SkipLevelOnVideo>().WatchVideoToSkipLevel();
    skipComponent<SandwichStack::SkipLevelOnVideo>().WatchVideoToSkipLevel();
    EXPECT_EQ(sdk.showRequests(core::AdFormat::Rewarded), 0);
    EXPECT_TRUE(nextLevelCalls.empty());
}

TEST_F(SkipFixture, WithoutAUiManagerTheVideoStillShows) {
    auto& skip = skipComponent<SkipLevelOnVideo>();
    rewardedReady();
    skip.WatchVideoToSkipLevel();
    EXPECT_EQ(sdk.showRequests(core::AdFormat::Rewarded), 1);
    EXPECT_TRUE(nextLevelCalls.empty());
}
