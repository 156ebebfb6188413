// The values that shipped scenes animate on their own move at the rate their
// scene data gives: a spinner that turns twice as fast, or a flash that fades
// at another pace, fails here.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "harness/Bootstrap.h"
#include "core/Engine.h"
#include "core/MeshRenderer.h"
#include "harness/ScenarioRunner.h"

namespace {

constexpr float kDegreesPerRadian = 57.29578f;

float degreesBetween(core::Quat a, core::Quat b) {
    return 2 * std::acos(std::min(1.0f, std::abs(glm::dot(a, b)))) * kDegreesPerRadian;
}

void run(core::ScenarioRunner& runner, const std::string& script) {
    std::string line;
    for (std::size_t start = 0; start < script.size(); start += line.size() + 1) {
        line = script.substr(start, script.find('\n', start) - start);
        auto failure = runner.runLine(line);
        ASSERT_FALSE(failure) << line << ": " << failure->reason;
    }
}

TEST(AnimatedValues, SpinnersTurnAtTheirScenesRate) {
    struct Case {
        const char* what;
        const char* setup;  // scenario lines, up to the moment the turn is measured from
        const char* path;
        const char* dt;
        int frames;
        float degrees;
    } cases[] = {
        // 60 degrees a second (its degreesPerSecond) for half a second.
        {"the launcher's prop", "scene Launcher\nframes 1", "PropStand/Prop", "0.0166667", 30, 30},
        // Its spinSpeed of 25 degrees a second, once the finish switches it on.
        {"the stack finish's orbit",
         "scene StackLevelA\nframes 2\nclick Canvas/StartPanel\nframes 1\n"
         "set Level1/Finish/Orbit SandwichStack.Rotator enabled true\nframes 1",
         "Level1/Finish/Orbit", "0.0166667", 60, 25},
        // Two degrees a frame, whatever the frame's length (the second level has a wheel).
        {"a coffee wheel at 60 frames a second", "setting firsttime 0\nsetting level 1\nscene Coffee\nframes 1",
         "Levels/Level2/Wheel8", "0.0166667", 30, 60},
        {"a coffee wheel at 30 frames a second", "setting firsttime 0\nsetting level 1\nscene Coffee\nframes 1",
         "Levels/Level2/Wheel8", "0.0333333", 30, 60},
    };
    for (const auto& c : cases) {
        auto engine = core::makeGameEngine({});
        core::ScenarioRunner runner(*engine);
        run(runner, std::string("dt ") + c.dt + "\n" + c.setup);
        core::GameObject* spinner = engine->findPath(c.path);
        ASSERT_NE(spinner, nullptr) << c.what;
        const core::Quat before = spinner->transform().rotation();
        run(runner, "frames " + std::to_string(c.frames));
        EXPECT_NEAR(degreesBetween(before, spinner->transform().rotation()), c.degrees, 0.5f) << c.what;
    }
}

// The stack's start flash fades back to its colour at five times the gap a
// second: a fifth of a second leaves (1 - 5/60)^12 of it at 60 frames a second.
TEST(AnimatedValues, TheStartFlashFadesAtItsPace) {
    auto engine = core::makeGameEngine({});
    core::ScenarioRunner runner(*engine);
    run(runner,
        "scene StackLevelA\nframes 2\nclick Canvas/StartPanel\nframes 1\ncall StartFlash SandwichStack.Blinker Blink");
    auto* renderer = engine->findPath("StartFlash")->getComponent<core::MeshRenderer>();
    ASSERT_NE(renderer, nullptr);
    const core::Color flash = renderer->material().color;
    run(runner, "frames 60");
    const core::Color original = renderer->material().color;
    run(runner, "call StartFlash SandwichStack.Blinker Blink\nframes 12");
    const core::Color now = renderer->material().color;
    const float gap = flash.r - original.r + flash.g - original.g + flash.b - original.b;
    ASSERT_GT(std::abs(gap), 0.1f) << "the flash must differ from the colour it fades to";
    const float left = (now.r - original.r + now.g - original.g + now.b - original.b) / gap;
    EXPECT_NEAR(left, std::pow(1 - 5.0f / 60, 12), 0.02f);
}

}  // namespace
