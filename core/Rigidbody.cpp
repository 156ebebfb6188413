/*
 * Adds the body to the engine's physics world while it is enabled and describes its four settings
 * as named fields.
 */
#include "core/Rigidbody.h"

#include "core/Physics.h"
#include "core/Registry.h"

namespace core {

void Rigidbody::setVelocity(Vec3 v) {
    velocity_ = v;
    velocitySet_ = true;
}

void Rigidbody::onEnabled() { Physics::in(*gameObject().engine()).add(*this); }

void Rigidbody::onDisabled() {
    // With no physics service found there is nothing to be removed from.
    if (auto* physics = gameObject().engine()->findService<Physics>()) physics->remove(*this);
}

void Rigidbody::describe(TypeBuilder<Rigidbody>& t) {
    t.field("mass", &Rigidbody::mass)
        .field("isKinematic", &Rigidbody::isKinematic)
        .field("useGravity", &Rigidbody::useGravity)
        .field("detectCollisions", &Rigidbody::detectCollisions);
}

}  // namespace core

SNACKBOX_REGISTER(core::Rigidbody, "Rigidbody");
