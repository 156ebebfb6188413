/*
 * Freezes a falling droplet at its first contact with a settled surface and makes it that
 * surface's child, so it travels with the stack. Once stuck is set, both hooks leave it alone.
 */
#include "stack/Droplets.h"

#include "core/Registration.h"

namespace SandwichStack {

namespace {
// Below the road: nothing is left to land on.
constexpr float kLostBelowY = -2.0f;
}  // namespace

void Droplets::onTriggerEntered(core::Collider& other) {
    if (stuck) return;
    if (!other.compareTag("Waffle") && !other.compareTag("Cream")) return;
    const auto* droplet = other.gameObject().getComponent<Droplets>();
    // A landed droplet does count as a surface, so cream can pile up on cream.
    if (droplet && !droplet->landed()) return;
    core::Ref<core::Rigidbody> body = getComponent<core::Rigidbody>();
    body->isKinematic = true;
    transform().setParent(&other.transform(), true);
    stuck = true;
}

void Droplets::onFrame() {
    if (!stuck && transform().position().y < kLostBelowY) core::engine().destroy(gameObject());
}

void Droplets::describe(core::TypeBuilder<Droplets>&) {}

}  // namespace SandwichStack

SNACKBOX_REGISTER(SandwichStack::Droplets, "SandwichStack.Droplets");
