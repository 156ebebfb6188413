/*
 * Covers two separate features on a core::Engine, without running a frame. The haptics test sends
 * pulses through the static functions and through the controller component, then compares the
 * counts per kind with what a subscriber heard. The renderer test shares one material between two
 * renderers and writes through one of them.
 */
#include <gtest/gtest.h>

#include "core/Engine.h"
#include "core/Haptics.h"
#include "core/HapticsController.h"
#include "core/MeshRenderer.h"
#include "core/Services.h"

namespace {

TEST(Haptics, BothFormsAreCountedByKindAndHeardByListeners) {
    core::Engine engine;
    core::installServices(engine);
    std::vector<core::HapticKind> heard;
    int id = engine.service<core::HapticsService>().subscribe([&](core::HapticKind k) { heard.push_back(k); });

    core::Haptics::initialise();
    core::Haptics::pop();
    auto& controller = engine.createObject("Haptics").addComponent<core::HapticsController>();
    // The instance is set as soon as the component is added, and it is cleared again when its
    // object is destroyed below.
    ASSERT_EQ(core::HapticsController::instance.getOrNull(), &controller);
    EXPECT_EQ(engine.findFirst<core::HapticsController>(), &controller);
    controller.vibrate();
    controller.lightImpact();
    controller.lightImpact();
    controller.success();

    for (auto [kind, n] : {std::pair{"pop", 1}, {"vibrate", 1}, {"light", 2}, {"success", 1}})
        EXPECT_EQ(core::Haptics::count(*core::parseHapticKind(kind)), n) << kind;
    // 1 + 1 + 2 + 1 pulses, from both forms, reach the one listener.
    EXPECT_EQ(heard.size(), 5u);
    engine.service<core::HapticsService>().unsubscribe(id);
    core::Haptics::pop();
    EXPECT_EQ(heard.size(), 5u);

    engine.destroyImmediate(controller.gameObject());
    EXPECT_FALSE(core::HapticsController::instance);
}

TEST(MeshRenderer, WritingTheMaterialGivesTheRendererItsOwnCopy) {
    core::Engine engine;
    auto shared = std::make_shared<core::Material>();
    shared->name = "bread";
    shared->color = {1, 0.8f, 0.5f, 1};
    auto& a = engine.createObject("A").addComponent<core::MeshRenderer>();
    auto& b = engine.createObject("B").addComponent<core::MeshRenderer>();
    a.setSharedMaterial(shared);
    b.setSharedMaterial(shared);

    // Asking for material() to write swaps the shared one for a copy owned by this renderer. The
    // next call returns the same copy, so the red set here is still there after the offset is
    // written.
    a.material().color = {1, 0, 0, 1};
    a.material().textureOffset = {0.5f, 0};
    EXPECT_EQ(shared->color, (core::Color{1, 0.8f, 0.5f, 1}));
    EXPECT_EQ(b.sharedMaterial(), shared);
    EXPECT_NE(a.sharedMaterial(), shared);
    // After the write, sharedMaterial() on this renderer returns its own copy, with the name
    // carried over from the original.
    EXPECT_EQ(a.sharedMaterial()->color, (core::Color{1, 0, 0, 1}));
    EXPECT_EQ(a.sharedMaterial()->name, "bread");

    auto& c = engine.createObject("C").addComponent<core::MeshRenderer>();
    EXPECT_EQ(c.material().color, (core::Color{1, 1, 1, 1}));  // no material yet: the default
}

}  // namespace
