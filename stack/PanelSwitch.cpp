/*
 * Deactivates its own object, so the component has to sit on whatever is meant to disappear.
 */
#include "stack/PanelSwitch.h"

#include "core/Registration.h"

namespace SandwichStack {

void PanelSwitch::Hide() { gameObject().setActive(false); }

void PanelSwitch::describe(core::TypeBuilder<PanelSwitch>& t) { t.op("Hide", &PanelSwitch::Hide); }

}  // namespace SandwichStack

SNACKBOX_REGISTER(SandwichStack::PanelSwitch, "SandwichStack.PanelSwitch");
