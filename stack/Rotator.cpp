/*
 * Turns its object each frame by direction times spinSpeed, scaled by the frame time so the rate
 * does not depend on the frame rate.
 */
#include "stack/Rotator.h"

#include "core/Registration.h"

namespace SandwichStack {

void Rotator::onFrame() { transform().rotate(direction * core::frameTime() * spinSpeed); }

void Rotator::describe(core::TypeBuilder<Rotator>& t) {
    t.field("direction", &Rotator::direction).field("spinSpeed", &Rotator::spinSpeed);
}

}  // namespace SandwichStack

SNACKBOX_REGISTER(SandwichStack::Rotator, "SandwichStack.Rotator");
