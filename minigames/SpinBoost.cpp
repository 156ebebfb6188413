#include "minigames/SpinBoost.h"

#include <algorithm>

#include "shell/Feedback.h"

void SpinBoost::onPointerPressed() {
    left_ = std::max(boostTime, 1e-3f);
    shell::playSound("toys_spin");
    shell::squash(gameObject(), 0.15f);
}

void SpinBoost::onFrame() {
    if (left_ <= 0) return;
    float dt = std::min(core::frameTime(), left_);
    spinner->angle.y += extraSpeed * (left_ / std::max(boostTime, 1e-3f)) * dt;
    left_ -= dt;
}

void SpinBoost::describe(core::TypeBuilder<SpinBoost>& t) {
    t.field("spinner", &SpinBoost::spinner)
        .field("extraSpeed", &SpinBoost::extraSpeed)
        .field("boostTime", &SpinBoost::boostTime);
}

SNACKBOX_REGISTER(SpinBoost, "SpinBoost");
