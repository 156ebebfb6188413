/*
 * Adds a fading wobble to the camera on the same object. Shake sets the strength and the time, and
 * onFrame counts the time down and writes angles scaled by what is left.
 */
#include "shell/FeedbackShake.h"

#include <algorithm>
#include <cmath>

#include "core/Registration.h"

void FeedbackShake::Shake(float degrees, float seconds) {
    if (seconds <= 0 || degrees <= 0) return;
    // Compares with what is left of the running shake: 2 degrees, half spent, counts as 1, so a
    // new 1.5 replaces it and a 0.5 is dropped.
    if (strength() > degrees) return;
    amplitude_ = degrees;
    duration_ = remaining_ = seconds;
}

void FeedbackShake::onFrame() {
    if (remaining_ <= 0) return;
    float dt = core::frameTime();
    // Stopping at exactly 0 makes the last frame's strength 0, which leaves the view straight.
    remaining_ = std::max(0.0f, remaining_ - dt);
    phase_ += dt * 55;
    float s = strength();
    // Two unrelated rates, so the picture wobbles rather than swings in a line.
    setShake({std::sin(phase_) * s, std::cos(phase_ * 1.37f) * s, std::sin(phase_ * 0.71f) * s * 0.5f});
}

void FeedbackShake::onDisabled() {
    remaining_ = 0;
    setShake({0, 0, 0});
}

void FeedbackShake::setShake(core::Vec3 degrees) {
    if (auto* camera = getComponent<core::Camera>()) camera->drawShake = degrees;
}

void FeedbackShake::describe(core::TypeBuilder<FeedbackShake>&) {}

SNACKBOX_REGISTER(FeedbackShake, "FeedbackShake");
