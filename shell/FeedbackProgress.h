#pragma once
// A level's progress bar: the image's fill follows how far the runner has come
// from where it started toward the finish, easing toward it each frame so it
// fills smoothly. A scene of several level layouts lists one runner and one
// finish per layout (or one runner beside each level's finish); the bar
// follows the first pair whose runner and finish are both active. It
// reads the positions and writes only its own image.
#include <vector>

#include "core/Game.h"

class FeedbackProgress : public core::Component {
public:
    std::vector<core::Ref<core::Transform>> runners;
    std::vector<core::Ref<core::Transform>> finishes;  // the finish of each runner's layout
    float smoothing = 6;                               // per second: how fast the fill closes on the progress

    // 0 where the runner started, 1 at its finish, never outside; 0 with no active pair.
    float progress() const;

    void onStarted() override;
    void onFrame() override;

    static void describe(core::TypeBuilder<FeedbackProgress>& t);

private:
    bool playing(int pair) const;
    int followed_ = -1;  // index of the runner whose start is known
    core::Vec3 start_{0, 0, 0};
};
