#pragma once
// A level's progress bar: the image's fill follows how far the runner has come
// from where it started toward the finish, easing toward it each frame so it
// fills smoothly. It reads the two positions and writes only its own image.
#include "core/Game.h"

class FeedbackProgress : public core::Component {
public:
    core::Ref<core::Transform> runner;
    core::Ref<core::Transform> finish;
    float smoothing = 6;  // per second: how fast the fill closes on the progress

    // 0 at the runner's starting place, 1 at the finish, never outside.
    float progress() const;

    void onStarted() override;
    void onFrame() override;

    static void describe(core::TypeBuilder<FeedbackProgress>& t);

private:
    core::Vec3 start_{0, 0, 0};
};
