#include "minigames/Rotate.h"

#include "core/Registration.h"

void Rotate::onStarted() { angle = transform().eulerAngles(); }

void Rotate::onFrame() {
    angle.y += kDegreesPerSecond * core::frameTime();
    // Written whole every frame, so any rotation applied by others is overwritten.
    transform().setEulerAngles(angle);
}

void Rotate::describe(core::TypeBuilder<Rotate>& t) { t.field("angle", &Rotate::angle); }

SNACKBOX_REGISTER(Rotate, "Rotate");
