#include "stack/Droplets.h"

#include "core/Collider.h"
#include "core/Rigidbody.h"

namespace SandwichStack {

void Droplets::onTriggerEntered(core::Collider& other) {
    if (!other.compareTag("Waffle") && !other.compareTag("Cream")) return;
    core::Ref<core::Rigidbody> body = getComponent<core::Rigidbody>();
    body->isKinematic = true;
    transform().setParent(&other.transform(), true);
}

void Droplets::describe(core::TypeBuilder<Droplets>&) {}

}  // namespace SandwichStack

SNACKBOX_REGISTER(SandwichStack::Droplets, "SandwichStack.Droplets");
