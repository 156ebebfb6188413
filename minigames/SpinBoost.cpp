/*
 * Keeps an extra spin speed that presses raise and frames let decay, adding the resulting turn to
 * the Rotate component's angle.
 */
#include "minigames/SpinBoost.h"

#include <algorithm>
#include <cmath>

#include "core/Registration.h"
#include "shell/Feedback.h"

void SpinBoost::onPointerPressed() {
    extra_ += tapSpeed;
    shell::playSound("toys_spin");
    shell::squash(gameObject(), 0.15f);
}

void SpinBoost::onFrame() {
    if (extra_ <= 0) return;
    float dt = core::frameTime();
    float rate = std::log(2.0f) / std::max(halfLife, 1e-3f);
    float fade = std::exp(-rate * dt);
    // The angle the fading extra turns through in this frame, exactly.
    spinner->angle.y += extra_ * (1 - fade) / rate;
    extra_ *= fade;
    // An exponential never reaches zero by itself; the cut-off ends it, so extraSpeed() returns to
    // exactly 0 and onFrame goes idle.
    if (extra_ < 0.5f) extra_ = 0;
}

void SpinBoost::describe(core::TypeBuilder<SpinBoost>& t) {
    t.field("spinner", &SpinBoost::spinner)
        .field("tapSpeed", &SpinBoost::tapSpeed)
        .field("halfLife", &SpinBoost::halfLife);
}

SNACKBOX_REGISTER(SpinBoost, "SpinBoost");
