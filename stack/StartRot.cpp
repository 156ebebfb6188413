/*
 * Draws a heading between -90 and 90 degrees once and writes it over the y angle, leaving x and z
 * unchanged.
 */
#include "stack/StartRot.h"

#include "core/Registration.h"

namespace SandwichStack {

void StartRot::onStarted() {
    core::Vec3 euler = transform().eulerAngles();
    transform().setEulerAngles({euler.x, core::engine().random().range(-90.0f, 90.0f), euler.z});
}

void StartRot::describe(core::TypeBuilder<StartRot>&) {}

}  // namespace SandwichStack

SNACKBOX_REGISTER(SandwichStack::StartRot, "SandwichStack.StartRot");
