/*
 * Rotates its object by axis times the degrees due for the frame's time, so the speed does not
 * follow the frame rate: at 45 a full turn takes 8 seconds.
 */
#include "shell/PropSpinner.h"

#include "core/Registration.h"

void PropSpinner::onFrame() { transform().rotate(axis * (degreesPerSecond * core::frameTime())); }

void PropSpinner::describe(core::TypeBuilder<PropSpinner>& t) {
    t.field("axis", &PropSpinner::axis).field("degreesPerSecond", &PropSpinner::degreesPerSecond);
}

SNACKBOX_REGISTER(PropSpinner, "PropSpinner");
