#pragma once
// A press on the spinner spins it faster: each press adds `tapSpeed` degrees
// per second on top of its own steady rate, and the extra fades by half every
// `halfLife` seconds of game time, so quick taps build up speed. It turns the
// spinner's own angle, which the spinner writes every frame.
#include "core/Game.h"
#include "minigames/Rotate.h"

class SpinBoost : public core::Component {
public:
    core::Ref<Rotate> spinner;
    float tapSpeed = 240;  // degrees per second, added by each press
    float halfLife = 0.8f;

    void onPointerPressed() override;
    void onFrame() override;
    // Extra degrees per second now, over the spinner's own rate.
    float extraSpeed() const { return extra_; }
    // Degrees per second the spinner turns at now.
    float speed() const { return Rotate::kDegreesPerSecond + extra_; }
    static void describe(core::TypeBuilder<SpinBoost>& t);

private:
    float extra_ = 0;
};
