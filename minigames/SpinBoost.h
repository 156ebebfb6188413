#pragma once
// A press on the spinner spins it faster for a moment: extra turn on top of
// its own steady rate, fading out over `boostTime` seconds of game time.
// It turns the spinner's own angle, which the spinner writes every frame.
#include "core/Game.h"
#include "minigames/Rotate.h"

class SpinBoost : public core::Component {
public:
    core::Ref<Rotate> spinner;
    float extraSpeed = 720;  // degrees per second at the press
    float boostTime = 1.5f;

    void onPointerPressed() override;
    void onFrame() override;
    float boostLeft() const { return left_; }
    static void describe(core::TypeBuilder<SpinBoost>& t);

private:
    float left_ = 0;
};
