/*
 * Checks that haptic requests made through the static calls and through the controller component
 * land in the same counts by kind and reach the same listeners, and that the "Vibration" setting
 * silences both. Each test makes its own engine and installs the services before it subscribes,
 * because the subscription goes through that engine.
 */
#include <gtest/gtest.h>

#include <vector>

#include "core/EngineHost.h"
#include "core/HapticsService.h"
#include "core/HapticsController.h"
#include "harness/Services.h"

namespace {

TEST(Haptics, BothFormsAreCountedByKindAndHeardByListeners) {
    core::EngineHost engine;
    core::installServices(engine);
    std::vector<core::HapticKind> heard;
    int id = engine.service<core::HapticsService>().subscribe([&](core::HapticKind k) { heard.push_back(k); });

    core::Haptics::initialise();
    core::Haptics::pop();
    auto& controller = engine.createObject("Haptics").addComponent<core::HapticsController>();
    ASSERT_EQ(core::HapticsController::instance.getOrNull(), &controller);
    EXPECT_EQ(engine.findFirst<core::HapticsController>(), &controller);
    controller.vibrate();
    controller.lightImpact();
    controller.lightImpact();
    controller.success();

    // One static pop, then one vibrate, two light impacts and one success from the controller: 1 +
    // 1 + 2 + 1 makes the five requests heard.
    for (auto [kind, n] : {std::pair{"pop", 1}, {"vibrate", 1}, {"light", 2}, {"success", 1}})
        EXPECT_EQ(core::Haptics::count(*core::parseHapticKind(kind)), n) << kind;
    EXPECT_EQ(heard.size(), 5u);
    engine.service<core::HapticsService>().unsubscribe(id);
    core::Haptics::pop();
    EXPECT_EQ(heard.size(), 5u);

    // The instance is static and outlives the object, so it must read as empty once the controller
    // is destroyed.
    engine.destroyImmediate(controller.gameObject());
    EXPECT_FALSE(core::HapticsController::instance);
}

TEST(Haptics, VibrationSwitchedOffMakesNoRequestOfEitherForm) {
    core::EngineHost engine;
    core::installServices(engine);
    int heard = 0;
    engine.service<core::HapticsService>().subscribe([&](core::HapticKind) { ++heard; });
    auto& controller = engine.createObject("Haptics").addComponent<core::HapticsController>();

    engine.settings().setInt("Vibration", 0);
    core::Haptics::pop();
    controller.vibrate();
    EXPECT_EQ(heard, 0);
    EXPECT_EQ(core::Haptics::count(core::HapticKind::Pop), 0);
    EXPECT_EQ(core::Haptics::count(core::HapticKind::Vibrate), 0);

    // Any value but 0 is on, as is the key's absence.
    for (int on : {1, 2}) {
        engine.settings().setInt("Vibration", on);
        core::Haptics::pop();
    }
    engine.settings().deleteKey("Vibration");
    controller.vibrate();
    // Two pops, at 1 and at 2, and one vibrate without the key.
    EXPECT_EQ(heard, 3);
    EXPECT_EQ(core::Haptics::count(core::HapticKind::Pop), 2);
}

}  // namespace
