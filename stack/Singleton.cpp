/*
 * Makes the first object created persist across scene loads; one created while that instance still
 * exists destroys its whole object, not just the component.
 */
#include "stack/Singleton.h"

#include "core/Registration.h"

namespace SandwichStack {

core::Ref<Singleton> Singleton::instance;

void Singleton::onCreated() {
    auto& engine = core::engine();
    if (!instance) {
        instance = this;
        engine.keepAcrossLoads(gameObject());
    } else {
        engine.destroy(gameObject());
    }
}

void Singleton::describe(core::TypeBuilder<Singleton>&) {}

}  // namespace SandwichStack

SNACKBOX_REGISTER(SandwichStack::Singleton, "SandwichStack.Singleton");
