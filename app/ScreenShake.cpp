/*
 * Turns haptic requests into a decaying wobble: start() picks a strength and length, and
 * advance(), called once a frame, counts the time down and returns the offset. Both share the
 * remaining time, so a new request either replaces the running shake or is dropped.
 */
#include "app/ScreenShake.h"

#include <algorithm>
#include <cmath>

#include "core/EngineHost.h"
#include "core/Settings.h"

namespace app {

ScreenShake::ScreenShake(core::EngineHost& engine)
    : engine_(engine), haptics_(engine.findService<core::HapticsService>()) {
    if (haptics_) subscription_ = haptics_->subscribe([this](core::HapticKind kind) { start(kind); });
}

// The subscribed callback holds `this`, so it must be gone before the object is.
ScreenShake::~ScreenShake() {
    if (haptics_) haptics_->unsubscribe(subscription_);
}

void ScreenShake::start(core::HapticKind kind) {
    if (engine_.settings().getInt("ReducedMotion", 0) != 0) return;
    // Amplitudes in reference pixels; a stronger request is not cut short by a weaker one.
    float amplitude = 3, duration = 0.12f;
    switch (kind) {
        case core::HapticKind::Pop:
            amplitude = 3;
            duration = 0.1f;
            break;
        case core::HapticKind::Light:
            amplitude = 2;
            duration = 0.08f;
            break;
        case core::HapticKind::Vibrate:
            amplitude = 6;
            duration = 0.3f;
            break;
        case core::HapticKind::Success:
            amplitude = 5;
            duration = 0.25f;
            break;
    }
    // Compares with the strength left now: a Vibrate (6 over 0.3 s) with 0.1 s to go is down to 2,
    // so a Pop (3) takes over. The first test also keeps the initial zero duration_ out of the
    // division.
    if (remaining_ > 0 && amplitude_ * remaining_ / duration_ > amplitude) return;
    amplitude_ = amplitude;
    duration_ = remaining_ = duration;
}

glm::vec2 ScreenShake::advance(float seconds, float pixelsPerReferencePixel) {
    if (remaining_ <= 0) return {0, 0};
    remaining_ = std::max(0.0f, remaining_ - seconds);
    phase_ += seconds * 90;
    float strength = amplitude_ * pixelsPerReferencePixel * (remaining_ / duration_);
    // The 1.3 puts the two axes out of step, so the path is no plain circle.
    return {std::sin(phase_) * strength, std::cos(phase_ * 1.3f) * strength};
}

}  // namespace app
