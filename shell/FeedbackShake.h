#pragma once
// A short shake of the camera it sits on, through the camera's drawn view
// only: what the rules read of the camera (its transform, screen points,
// rays) stays put. Started by shell::shakeCamera; a weaker shake does not cut
// a stronger one short.
#include "core/Game.h"

class FeedbackShake : public core::Component {
public:
    void Shake(float degrees, float seconds);
    bool shaking() const { return remaining_ > 0; }

    void onFrame() override;
    void onDisabled() override;

    static void describe(core::TypeBuilder<FeedbackShake>& t);

private:
    void setShake(core::Vec3 degrees);
    float strength() const { return duration_ > 0 ? amplitude_ * remaining_ / duration_ : 0; }
    float remaining_ = 0, duration_ = 0, amplitude_ = 0, phase_ = 0;
};
