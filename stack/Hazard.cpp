/*
 * Finds an obstacle's label by climbing from the given object through its parents; the nearest
 * Hazard wins, even if its own label is empty.
 */
#include "stack/Hazard.h"

#include "core/Registration.h"

namespace SandwichStack {

std::string Hazard::labelOf(const core::GameObject& obstacle) {
    for (const core::GameObject* o = &obstacle; o; o = o->parent())
        if (const auto* hazard = o->getComponent<Hazard>()) return hazard->label;
    return "";
}

void Hazard::describe(core::TypeBuilder<Hazard>& t) { t.field("label", &Hazard::label); }

}  // namespace SandwichStack

SNACKBOX_REGISTER(SandwichStack::Hazard, "SandwichStack.Hazard");
