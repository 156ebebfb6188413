/*
 * Checks copy-on-write materials: two renderers share one material until writing through
 * material() on the first gives it a private copy, while the shared original and the second
 * renderer stay as they were.
 */
#include <gtest/gtest.h>

#include <memory>

#include "core/EngineHost.h"
#include "core/MeshRenderer.h"

namespace {

TEST(MeshRenderer, WritingTheMaterialGivesTheRendererItsOwnCopy) {
    core::EngineHost engine;
    auto shared = std::make_shared<core::Material>();
    shared->name = "bread";
    shared->color = {1, 0.8f, 0.5f, 1};
    auto& a = engine.createObject("A").addComponent<core::MeshRenderer>();
    auto& b = engine.createObject("B").addComponent<core::MeshRenderer>();
    a.setSharedMaterial(shared);
    b.setSharedMaterial(shared);

    a.material().color = {1, 0, 0, 1};
    // A second write must keep the first: the red set above is still expected below, so material()
    // may not copy the shared one again.
    a.material().textureOffset = {0.5f, 0};
    EXPECT_EQ(shared->color, (core::Color{1, 0.8f, 0.5f, 1}));
    EXPECT_EQ(b.sharedMaterial(), shared);
    EXPECT_NE(a.sharedMaterial(), shared);
    EXPECT_EQ(a.sharedMaterial()->color, (core::Color{1, 0, 0, 1}));
    EXPECT_EQ(a.sharedMaterial()->name, "bread");

    auto& c = engine.createObject("C").addComponent<core::MeshRenderer>();
    EXPECT_EQ(c.material().color, (core::Color{1, 1, 1, 1}));  // no material yet: the default
}

}  // namespace
