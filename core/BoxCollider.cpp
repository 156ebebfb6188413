/*
 * Registers the box collider with its scene fields and marks it recyclable, so clones of templates
 * may be reused.
 */
#include "core/BoxCollider.h"

#include "core/Registry.h"

namespace core {

void BoxCollider::describe(TypeBuilder<BoxCollider>& t) {
    t.field("size", &BoxCollider::size)
        .field("center", &BoxCollider::center)
        .field("isTrigger", &BoxCollider::isTrigger)
        .recyclable();
}

}  // namespace core

SNACKBOX_REGISTER(core::BoxCollider, "BoxCollider");
