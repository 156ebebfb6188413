/*
 * Draws a damped squash, and a flight from an offset when flyTime is set, by giving the mesh
 * renderers at and below the object one shared matrix per frame. Play restarts the clock, onFrame
 * builds the matrix from the object's current transform, and applyTo hands it down the hierarchy.
 */
#include "shell/FeedbackSquash.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "core/Registration.h"

void FeedbackSquash::Play() {
    elapsed_ = 0;
    playing_ = true;
    setEnabled(true);
}

void FeedbackSquash::onFrame() {
    if (!playing_) return;
    elapsed_ += core::frameTime();
    float u = duration > 0 ? std::min(1.0f, elapsed_ / duration) : 1;
    // Squash and flight share one clock, and the longer of the two decides when the look goes back
    // to the identity.
    if (u >= 1 && elapsed_ >= flyTime) {
        playing_ = false;
        apply(core::Mat4(1));
        return;
    }
    // Down first, then a smaller stretch up, dying away.
    float k = amount * std::sin(u * 2 * std::numbers::pi_v<float>) * (1 - u) * (1 - u);
    // A positive k lowers the height and widens the sides by half as much: 0.2 gives 1.1, 0.8,
    // 1.1. A negative k stretches.
    core::Mat4 squash = glm::scale(core::Mat4(1), {1 + k * 0.5f, 1 - k, 1 + k * 0.5f});
    const core::Transform& t = transform();
    core::Mat4 frame = glm::translate(core::Mat4(1), t.position()) * glm::mat4_cast(t.rotation());
    // Read right to left: into the object's own axes, scaled there, and back to the world. The
    // children therefore squash about this object's origin, not each about its own.
    core::Mat4 adjust = frame * squash * glm::inverse(frame);
    if (flyTime > 0 && elapsed_ < flyTime) {
        // Squared below, so the look covers most of the way early: at half of flyTime only a
        // quarter of flyFrom is left.
        float left = 1 - elapsed_ / flyTime;
        adjust = glm::translate(core::Mat4(1), flyFrom * (left * left)) * adjust;
    }
    apply(adjust);
}

// Without the reset, switching the component off midway would leave the look bent or away from its
// place.
void FeedbackSquash::onDisabled() {
    playing_ = false;
    apply(core::Mat4(1));
}

void FeedbackSquash::apply(const core::Mat4& adjust) { applyTo(gameObject(), adjust); }

void FeedbackSquash::applyTo(core::GameObject& o, const core::Mat4& adjust) {
    for (auto& c : o.components())
        if (auto* renderer = dynamic_cast<core::MeshRenderer*>(c.get())) renderer->drawAdjust = adjust;
    for (int i = 0; i < o.transform().childCount(); ++i) applyTo(o.transform().child(i).gameObject(), adjust);
}

void FeedbackSquash::describe(core::TypeBuilder<FeedbackSquash>& t) {
    t.field("amount", &FeedbackSquash::amount)
        .field("duration", &FeedbackSquash::duration)
        .field("flyFrom", &FeedbackSquash::flyFrom)
        .field("flyTime", &FeedbackSquash::flyTime)
        .op("Play", &FeedbackSquash::Play);
}

SNACKBOX_REGISTER(FeedbackSquash, "FeedbackSquash");
