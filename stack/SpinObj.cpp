/*
 * Draws one turning speed at the start and keeps it, scaling it by the frame time on each frame.
 */
#include "stack/SpinObj.h"

#include "core/Registration.h"

namespace SandwichStack {

void SpinObj::onStarted() {
    auto& random = core::engine().random();
    // The upper bound is left out, so this gives 0 to 9: five values for each direction.
    rand = random.range(0, 10);
    // Counting down from -30 gives -30..-59, the mirror of 30..59.
    if (rand <= 4) currentSpeed = static_cast<float>(random.range(-30, -60));
    if (rand >= 5) currentSpeed = static_cast<float>(random.range(30, 60));
}

void SpinObj::onFrame() { transform().rotate(direction * core::frameTime() * currentSpeed); }

void SpinObj::describe(core::TypeBuilder<SpinObj>& t) {
    t.field("direction", &SpinObj::direction)
        .field("rand", &SpinObj::rand)
        .field("currentSpeed", &SpinObj::currentSpeed);
}

}  // namespace SandwichStack

SNACKBOX_REGISTER(SandwichStack::SpinObj, "SandwichStack.SpinObj");
