/*
 * Starts the shared button poll with the scene and, on a click, requests the video and then calls
 * "Next" on the UI managers of both sandwich games by registered name.
 */
#include "shell/SkipLevelOnVideo.h"

#include "core/Registration.h"

#include "shell/SceneCalls.h"
#include "shell/SkipLevelSteps.h"

void SkipLevelOnVideo::onStarted() { startSequence(CheckIfAdAvailable(), "CheckIfAdAvailable"); }

// Passed by reference, so a later change to gameStart reaches the running poll.
core::Sequence SkipLevelOnVideo::CheckIfAdAvailable() { return shell::pollSkipButton(gameStart, skipButton); }

void SkipLevelOnVideo::WatchVideoToSkipLevel() {
    if (!shell::requestSkipVideo()) return;
    // The level counts as skipped once the video is requested; nobody waits for its end.
    shell::callFirstInScene("SandwichStack.UIManager", "Next");
    // Called whatever the first call returned; a type the scene lacks just yields false.
    shell::callFirstInScene("Sandwich.UIManager", "Next");
}

void SkipLevelOnVideo::describe(core::TypeBuilder<SkipLevelOnVideo>& t) {
    t.field("skipButton", &SkipLevelOnVideo::skipButton)
        .field("gameStart", &SkipLevelOnVideo::gameStart)
        .op("WatchVideoToSkipLevel", &SkipLevelOnVideo::WatchVideoToSkipLevel);
}

SNACKBOX_REGISTER(SkipLevelOnVideo, "SkipLevelOnVideo");
