#pragma once
// Skip the level by watching a rewarded video, for the scenes that move on
// through the coffee runner's next-level control: shows the skip button while
// a video is ready during play, and advances the level when it is pressed.
#include "core/Game.h"

namespace SandwichStack {

class SkipLevelOnVideo : public core::Component {
public:
    core::Ref<core::GameObject> skipButton;
    // Set by the UI flow while the level is played; the poll ends at the first
    // check that finds it false.
    bool gameStart = false;

    void onStarted() override;
    // The skip button's click.
    void WatchVideoToSkipLevel();

    static void describe(core::TypeBuilder<SkipLevelOnVideo>& t);

private:
    core::Sequence CheckIfAdAvailable();
};

}  // namespace SandwichStack
