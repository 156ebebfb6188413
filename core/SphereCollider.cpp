/*
 * Describes the sphere's radius together with the inherited center and isTrigger, and registers
 * the type as "SphereCollider".
 */
#include "core/SphereCollider.h"

#include "core/Registry.h"

namespace core {

void SphereCollider::describe(TypeBuilder<SphereCollider>& t) {
    t.field("radius", &SphereCollider::radius)
        .field("center", &SphereCollider::center)
        .field("isTrigger", &SphereCollider::isTrigger)
        .recyclable();
}

}  // namespace core

SNACKBOX_REGISTER(core::SphereCollider, "SphereCollider");
