#pragma once
// Skip the level by watching a rewarded video: shows the skip button while a
// video is ready during play, and moves the sandwich games to their next level
// when it is pressed.
#include "core/Game.h"

class SkipLevelOnVideo : public core::Component {
public:
    core::Ref<core::GameObject> skipButton;
    // Set by the games' UI flow while the level is played; the poll ends at the
    // first check that finds it false.
    bool gameStart = false;

    void onStarted() override;
    // The skip button's click.
    void WatchVideoToSkipLevel();

    static void describe(core::TypeBuilder<SkipLevelOnVideo>& t);

private:
    core::Sequence CheckIfAdAvailable();
};
