/*
 * Finds the body a collider moves with, and enters or leaves the physics world as the component is
 * enabled or disabled.
 */
#include "core/Collider.h"

#include "core/Physics.h"
#include "core/Rigidbody.h"

namespace core {

Rigidbody* Collider::attachedRigidbody() const {
    for (const GameObject* o = &gameObject(); o; o = o->parent())
        if (auto* body = o->getComponent<Rigidbody>(); body && body->isActiveAndEnabled()) return body;
    return nullptr;
}

void Collider::onEnabled() { Physics::in(*gameObject().engine()).add(*this); }

void Collider::onDisabled() {
    // Without a Physics service there is nothing to leave.
    if (auto* physics = gameObject().engine()->findService<Physics>()) physics->remove(*this);
}

}  // namespace core
